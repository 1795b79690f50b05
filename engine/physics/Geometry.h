#pragma once
// Shape tests shared by the queries and the contact pass. Internal to physics/.
#include <array>
#include <optional>

#include "engine/math/Math.h"

namespace engine::geometry {

struct Circle {
    Vector2 center;
    float radius = 0;
};

// A box as its transform maps it: possibly turned, scaled or sheared.
struct Box {
    std::array<Vector3, 8> corners;
    std::array<Vector3, 3> axes;  // the transform's images of the local x, y and z directions
};

// Circles must overlap; touching is not enough.
bool Overlaps(const Circle& a, const Circle& b);
// The box is taken through its footprint on the xy plane.
bool Overlaps(const Circle& circle, const Box& box);
// Full 3D test; boxes that only touch count as overlapping, so flat boxes side by
// side on one plane can meet.
bool Overlaps(const Box& a, const Box& b);

// Distance along unitDirection at which the ray enters the local box
// [center - size/2, center + size/2] mapped by toWorld; none when it misses,
// when the box lies behind, when the origin is inside, or when toWorld is singular.
std::optional<float> RayEntersBox(const Matrix4& toWorld, Vector3 center, Vector3 size, Vector3 origin,
                                  Vector3 unitDirection);

bool IsSingular(const Matrix4& m);

}  // namespace engine::geometry
