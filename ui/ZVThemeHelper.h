#pragma once
// The shared theme registry's name and theme check, for callers that need no more.
#include <string>

#include "ui/ZVTheme.h"

class ZVThemeHelper {
public:
    static std::string ThemeName() { return ZVTheme::Instance()->ThemeName(); }
    static void ThemeName(const std::string& name) { ZVTheme::Instance()->ThemeName(name); }
    static bool ContainsTheme(const std::string& name) { return ZVTheme::Instance()->ContainsTheme(name); }
};
