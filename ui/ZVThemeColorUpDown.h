#pragma once
// A themed button: themes also give its press feedback (the colour on press on the
// same object) its up and down colours, which it then takes up at once.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "ui/ZVThemeBase.h"

class UIColorUpDown;

class ZVThemeColorUpDown : public ZVThemeBase {
public:
    std::vector<std::shared_ptr<ThemeItemColorUpDown>> themeItems;
    engine::Ref<UIColorUpDown> colorUpDown;

    ThemeItemList ThemeItems() const override { return AsPlain(themeItems); }
    void ThemeItems(const ThemeItemList& items) override { themeItems = OfKind<ThemeItemColorUpDown>(items); }
    bool Change(const std::string& name) override;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<ZVThemeColorUpDown>& t);
};
