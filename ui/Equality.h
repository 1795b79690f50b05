#pragma once
// Closeness as the widgets compare colours and vectors: equal when the squared
// distance over the components is below 1e-10.
#include "engine/math/Math.h"

inline bool SameColor(engine::Color a, engine::Color b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al < 1e-10f;
}

inline bool SameVector(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}
