/*
 * Turns a local box into world space by its eight corners, from which the axis-aligned bounds are
 * built, and registers centre and size as properties.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

std::array<Vector3, 8> BoxCollider::WorldCorners() const {
    Matrix4 m = transform()->localToWorldMatrix();
    Vector3 h = localSize * 0.5f;
    std::array<Vector3, 8> out;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks a side of one axis: i = 5 (binary 101) gives +x, -y, +z.
        Vector3 local{localCenter.x + (i & 1 ? h.x : -h.x), localCenter.y + (i & 2 ? h.y : -h.y),
                      localCenter.z + (i & 4 ? h.z : -h.z)};
        out[i] = m.MultiplyPoint(local);
    }
    return out;
}

Bounds BoxCollider::bounds() const {
    auto corners = WorldCorners();
    // Starts as a point on the box, so the world origin is not drawn into the bounds.
    Bounds b(corners[0], {0, 0, 0});
    for (const auto& c : corners) b.Encapsulate(c);
    return b;
}

namespace {
struct BoxColliderReflect {
    static void Reflect(TypeBuilder<BoxCollider>& t) {
        t.Property("center", &BoxCollider::center, &BoxCollider::SetCenter);
        t.Property("size", &BoxCollider::size, &BoxCollider::SetSize);
    }
};
const Registrar<BoxCollider, Collider, BoxColliderReflect> boxColliderType{"BoxCollider"};
}  // namespace

}  // namespace engine
