/*
 * Registers the font asset type and exposes its weight to reflection as "bold".
 */
#include "engine/ui/Font.h"

#include "engine/core/TypeRegistry.h"

namespace engine::ui {

void Font::Reflect(TypeBuilder<Font>& t) { t.Field("bold", &Font::bold); }

ENGINE_REGISTER_FULL(Font, Asset, "Font", "engine.ui.Font")

}  // namespace engine::ui
