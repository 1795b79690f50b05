#pragma once
// The theme registry, a settings object loaded by name ("ZVThemeSettings"): the
// themes, the current theme's name and the themed components that are live. Setting
// another theme name re-applies every registered component in registration order; a
// component that registers takes the current theme at once.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/res/Asset.h"
#include "ui/ThemeItem.h"

class ZVThemeBase;

class ZVTheme : public engine::Asset {
public:
    static constexpr const char* themeSettingsAssetName = "ZVThemeSettings";

    std::string currentThemeName;
    // Weak handles: a component destroyed without leaving reads as none.
    std::vector<engine::Ref<ZVThemeBase>> themeItems;
    std::vector<ThemeInfo> themeInfos;

    // The shared registry: the settings resource, or an empty one without it.
    static ZVTheme* Instance();

    const std::string& ThemeName() const { return currentThemeName; }
    // Another name is stored and applied; the same name does nothing.
    void ThemeName(const std::string& name);
    void Change(const std::string& name);
    void Register(ZVThemeBase* component);
    void Unregister(ZVThemeBase* component);
    bool ContainsTheme(const std::string& name) const;
    // The counterpart in theme name of collection current (by its place in the first
    // theme that has it); current itself when there is none.
    std::string GetCollection(const std::string& name, const std::string& current) const;

    // Picks the first theme when none is set.
    void OnLoaded() override;

    static void Reflect(engine::TypeBuilder<ZVTheme>& t);
};
