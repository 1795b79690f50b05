/*
 * Registers the colour set as an asset type and looks colours up without adding missing names.
 */
#include "engine/render/Material.h"

namespace engine {

ENGINE_REGISTER(Material, Asset, "Material")

Color Material::GetColor(const std::string& property) const {
    auto it = colors.find(property);
    return it == colors.end() ? Color::white() : it->second;
}

}  // namespace engine
