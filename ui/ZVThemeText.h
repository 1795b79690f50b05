#pragma once
// A themed plain text (a text mesh, or a text of the engine's UI layer): themes also
// set its colour.
#include "engine/core/GameObject.h"
#include "ui/ZVThemeBase.h"

namespace engine {
class Renderer;
}

class ZVThemeText : public ZVThemeBase {
public:
    ThemeItemList themeItems;
    engine::Ref<engine::Renderer> textMesh;

    ThemeItemList ThemeItems() const override { return themeItems; }
    void ThemeItems(const ThemeItemList& items) override { themeItems = items; }
    engine::Color Color() const override;
    void Color(engine::Color color) override;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<ZVThemeText>& t);
};
