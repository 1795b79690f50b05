#pragma once
// Procedural sprite pictures: a recipe (a kind and its parameters, from a sprite
// collection file) compiled once into a painter that fills an image on first use.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Image.h"

namespace engine::render {

using Painter = std::function<void(Image&)>;

class SpriteRecipes {
public:
    // The painter for a recipe, or empty with the reason in error (unknown kind,
    // bad colour, wrong parameter type).
    static Painter Compile(const nlohmann::json& recipe, std::string& error);
    // "#rgb", "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] with channels 0..1.
    static bool ParseColor(const nlohmann::json& value, Color& out);
};

}  // namespace engine::render
