/*
 * Applies a theme entry in a fixed order: visibility, then colour through the virtual Color, then
 * position. OnEnable registers the component, and the registry calls Change on it if a theme name
 * is set.
 */
#include "ui/ZVThemeBase.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "ui/ZVTheme.h"

ENGINE_REGISTER(ZVThemeBase, engine::Behaviour, "ZVThemeBase")

engine::Color ZVThemeBase::ColorOf(const engine::Renderer* renderer) {
    return renderer ? renderer->color : engine::Color{0, 0, 0, 0};
}

void ZVThemeBase::Paint(engine::Renderer* renderer, engine::Color color) {
    if (renderer) renderer->color = color;
}

// Change adds offsets to this position, so overriding classes must still call this Awake.
void ZVThemeBase::Awake() { orgPos = transform()->localPosition(); }

void ZVThemeBase::OnEnable() { ZVTheme::Instance()->Register(this); }

void ZVThemeBase::OnDestroy() { ZVTheme::Instance()->Unregister(this); }

std::shared_ptr<ThemeItem> ZVThemeBase::GetThemeItem(const std::string& name) const {
    // OfKind can leave empty slots in the list, hence the null test.
    for (const auto& item : ThemeItems())
        if (item && item->themeName == name) return item;
    return nullptr;
}

bool ZVThemeBase::Change(const std::string& name) {
    // Stored even when no entry matches, so ResetTheme can try this name again.
    themeName = name;
    const std::shared_ptr<ThemeItem> item = GetThemeItem(name);
    if (!item) return false;
    gameObject()->SetActive(item->enabled);
    if (!gameObject()->activeSelf()) return false;
    Color(item->color);
    // orgPos (10, 5, 2) with offset (3, -1) gives (13, 4, 2); z keeps its authored value.
    if (useOffset) transform()->SetLocalPosition(orgPos + engine::Vector3{item->offset.x, item->offset.y, 0});
    return true;
}

void ZVThemeBase::ResetTheme() {
    if (themeName.empty()) {
        engine::Log::Info("ThemeName is null.");
        return;
    }
    Change(themeName);
}

void ZVThemeBase::Reflect(engine::TypeBuilder<ZVThemeBase>& t) {
    t.Field("useOffset", &ZVThemeBase::useOffset);
}
