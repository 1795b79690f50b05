#pragma once
// Turns a plain four-vertex sprite into a nine-slice that keeps its borders' size on
// screen however far its object is scaled: on the first frame the quad is rebuilt as
// a 4 x 4 grid whose border rows and columns are divided by the object's scale, so
// only the middle stretches. `uvRate` first cuts a part out of the sprite's texture.
// The expansion runs once and does not follow later changes of scale or sprite.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace engine {
class SpriteRenderer;
}

class SpriteExpand : public engine::Behaviour {
public:
    // The border lines as fractions of the sprite: left = x, right = 1 - (x + width),
    // bottom = y, top = 1 - (y + height).
    engine::Rect marginRate{0.1f, 0.1f, 0.8f, 0.8f};
    // The part of the sprite's texture that is used.
    engine::Rect uvRate{0, 0, 1, 1};
    engine::Ref<engine::SpriteRenderer> sprite;
    bool flipTextureY = false;  // the sprite is stored rotated in its atlas

    // The grid for a quad (lower-left, lower-right, upper-left, upper-right) under a
    // scale (its magnitude; not 0): 16 vertices row by row from the bottom and 54 indices. Borders that would
    // cross in the middle meet there instead.
    static engine::Mesh Expand(const std::array<engine::Vector3, 4>& vertices, const std::array<engine::Vector2, 4>& uvs,
                               engine::Rect marginRate, engine::Rect uvRate, engine::Vector2 scale, bool flipTextureY,
                               engine::Color color);

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<SpriteExpand>& t);

private:
    std::array<engine::Vector3, 4> sourceVertices{};
    std::array<engine::Vector2, 4> sourceUvs{};
};
