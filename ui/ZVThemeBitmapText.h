/*
 * Holds its entries as plain theme items, so the list passes in and out without conversion. The
 * Color overrides are the hook through which the base Change reaches the text mesh.
 */
#pragma once
// A themed bitmap-font text: themes also set its colour.
#include "engine/core/GameObject.h"
#include "ui/ZVThemeBase.h"

namespace engine {
class TextMesh;
}

class ZVThemeBitmapText : public ZVThemeBase {
public:
    ThemeItemList themeItems;
    engine::Ref<engine::TextMesh> textMesh;

    ThemeItemList ThemeItems() const override { return themeItems; }
    void ThemeItems(const ThemeItemList& items) override { themeItems = items; }
    engine::Color Color() const override;
    void Color(engine::Color color) override;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<ZVThemeBitmapText>& t);
};
