/*
 * Keeps the current theme name and passes it to the live themed components. Setting a name stores
 * it and then runs Change over the list, while Register hands the stored name to a newcomer, so
 * both routes end in the component's own Change. GetCollection maps a collection of one theme to
 * another's by position.
 */
#include "ui/ZVTheme.h"

#include <algorithm>
#include <memory>

#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "ui/ZVThemeBase.h"

ENGINE_REGISTER(ZVTheme, engine::Asset, "ZVTheme")

ZVTheme* ZVTheme::Instance() {
    // A handle, so settings dropped from the resource cache are loaded again.
    static engine::Ref<ZVTheme> instance;
    static std::unique_ptr<ZVTheme> empty;
    if (instance) return instance.get();
    if (auto* settings = engine::Resources::Load<ZVTheme>(themeSettingsAssetName)) {
        instance = settings;
        return settings;
    }
    // The empty registry stands in without becoming the instance, so a resources
    // folder that gains the settings later is still read.
    if (!empty) empty = std::make_unique<ZVTheme>();
    return empty.get();
}

void ZVTheme::OnLoaded() {
    // Only the name is set here; components take it when they register.
    if (currentThemeName.empty() && !themeInfos.empty()) currentThemeName = themeInfos.front().themeName;
}

void ZVTheme::ThemeName(const std::string& name) {
    if (name == currentThemeName) return;
    // Stored before the pass, so a component that registers during it already takes the new name.
    currentThemeName = name;
    Change(name);
}

void ZVTheme::Change(const std::string& name) {
    // A component may be destroyed, or others register, while the theme is applied.
    const std::vector<engine::Ref<ZVThemeBase>> items = themeItems;
    for (const auto& item : items)
        if (ZVThemeBase* component = item.get()) component->Change(name);
}

void ZVTheme::Register(ZVThemeBase* component) {
    if (!component) return;
    std::erase_if(themeItems, [](const engine::Ref<ZVThemeBase>& item) { return !item; });
    // OnEnable registers again each time it runs, so a listed component is not added twice, but it
    // still takes the current theme again below.
    const bool listed = std::any_of(themeItems.begin(), themeItems.end(),
                                    [component](const engine::Ref<ZVThemeBase>& item) { return item.get() == component; });
    if (!listed) themeItems.emplace_back(component);
    if (!currentThemeName.empty()) component->Change(currentThemeName);
}

void ZVTheme::Unregister(ZVThemeBase* component) {
    std::erase_if(themeItems, [component](const engine::Ref<ZVThemeBase>& item) { return !item || item.get() == component; });
}

bool ZVTheme::ContainsTheme(const std::string& name) const {
    // Unnamed entries are skipped, so an empty name is never contained.
    return std::any_of(themeInfos.begin(), themeInfos.end(),
                       [&name](const ThemeInfo& info) { return !info.themeName.empty() && info.themeName == name; });
}

std::string ZVTheme::GetCollection(const std::string& name, const std::string& current) const {
    if (themeInfos.empty()) {
        engine::Log::Warning("Can't find theme item.");
        return current;
    }
    for (const ThemeInfo& info : themeInfos) {
        auto at = std::find(info.collections.begin(), info.collections.end(), current);
        if (at == info.collections.end()) continue;
        // With themes A {a1, a2} and B {b1, b2}, current a2 gives k = 1, so name B returns b2. If
        // B held only b1, a2 itself would come back.
        const auto k = static_cast<std::size_t>(at - info.collections.begin());
        for (const ThemeInfo& pair : themeInfos)
            if (pair.themeName == name) return k < pair.collections.size() ? pair.collections[k] : current;
        return current;
    }
    engine::Log::Warning("Can't find pair theme collection.");
    return current;
}

void ZVTheme::Reflect(engine::TypeBuilder<ZVTheme>& t) {
    t.Field("currentThemeName", &ZVTheme::currentThemeName).Field("themeInfos", &ZVTheme::themeInfos);
}
