/*
 * Registers the type; the inherited Change does all the theming.
 */
#include "ui/ZVThemeDefault.h"

ENGINE_REGISTER(ZVThemeDefault, ZVThemeBase, "ZVThemeDefault")

void ZVThemeDefault::Reflect(engine::TypeBuilder<ZVThemeDefault>& t) { t.Field("themeItems", &ZVThemeDefault::themeItems); }
