/*
 * Extends the base Change, which handles visibility and position, by copying the entry's two
 * colours to the UIColorUpDown found in Awake. The base colour step has no effect here, since
 * Color is not overridden.
 */
#include "ui/ZVThemeColorUpDown.h"

#include "ui/UIColorUpDown.h"

ENGINE_REGISTER(ZVThemeColorUpDown, ZVThemeBase, "ZVThemeColorUpDown")

void ZVThemeColorUpDown::Awake() {
    ZVThemeBase::Awake();
    colorUpDown = GetComponent<UIColorUpDown>();
}

bool ZVThemeColorUpDown::Change(const std::string& name) {
    if (!ZVThemeBase::Change(name)) return false;
    auto item = std::dynamic_pointer_cast<ThemeItemColorUpDown>(GetThemeItem(name));
    if (!item) return false;
    if (UIColorUpDown* feedback = colorUpDown.get()) {
        feedback->upColor = item->color;
        feedback->downColor = item->downColor;
        // Sent after both colours are set, so a receiver reads the new pair.
        feedback->SendMessage("OnChangeTheme", {}, false);
    }
    return true;
}

void ZVThemeColorUpDown::Reflect(engine::TypeBuilder<ZVThemeColorUpDown>& t) {
    t.Field("themeItems", &ZVThemeColorUpDown::themeItems);
}
