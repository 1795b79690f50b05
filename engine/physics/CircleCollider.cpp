/*
 * Places a circle in the world from its object's transform, and registers radius and offset as
 * properties.
 */
#include "engine/physics/CircleCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Vector3 CircleCollider::worldCenter() const { return transform()->TransformPoint({localOffset.x, localOffset.y, 0}); }

float CircleCollider::worldRadius() const {
    // The absolute values keep a mirrored object's radius positive: radius 0.5 under scale (2, -3,
    // 1) gives 0.5 * 3 = 1.5.
    Vector3 s = transform()->lossyScale();
    return localRadius * std::max(std::fabs(s.x), std::fabs(s.y));
}

Bounds CircleCollider::bounds() const {
    float r = worldRadius();
    // The size is the full diameter in x and y, with no depth.
    return {worldCenter(), {2 * r, 2 * r, 0}};
}

namespace {
struct CircleColliderReflect {
    static void Reflect(TypeBuilder<CircleCollider>& t) {
        t.Property("radius", &CircleCollider::radius, &CircleCollider::SetRadius);
        t.Property("offset", &CircleCollider::offset, &CircleCollider::SetOffset);
    }
};
const Registrar<CircleCollider, Collider, CircleColliderReflect> circleColliderType{"CircleCollider"};
}  // namespace

}  // namespace engine
