#pragma once
// A themed sprite: themes also set its colour and, unless dontChangeSprite, show a
// sprite of the entry's collection (the entry's sprite, or the one shown now by name).
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "ui/ZVThemeBase.h"

namespace engine {
class SpriteRenderer;
}

class ZVThemeSprite : public ZVThemeBase {
public:
    std::vector<std::shared_ptr<ThemeItemSprite>> themeItems;
    bool dontChangeSprite = false;
    engine::Ref<engine::SpriteRenderer> sprite;

    ThemeItemList ThemeItems() const override { return AsPlain(themeItems); }
    void ThemeItems(const ThemeItemList& items) override { themeItems = OfKind<ThemeItemSprite>(items); }
    engine::Color Color() const override;
    void Color(engine::Color color) override;
    bool Change(const std::string& name) override;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<ZVThemeSprite>& t);
};
