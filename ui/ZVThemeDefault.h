#pragma once
// A themed object with no colour of its own: themes show, hide and move it.
#include "ui/ZVThemeBase.h"

class ZVThemeDefault : public ZVThemeBase {
public:
    ThemeItemList themeItems;

    ThemeItemList ThemeItems() const override { return themeItems; }
    void ThemeItems(const ThemeItemList& items) override { themeItems = items; }

    static void Reflect(engine::TypeBuilder<ZVThemeDefault>& t);
};
