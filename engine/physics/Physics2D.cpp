/*
 * Walks the live colliders of the current world and picks the shape test from each collider's
 * concrete type; a collider of neither type is passed over.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/ColliderRegistry.h"

namespace engine {

std::vector<Collider*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    Physics::EnsureContactsTracked();
    std::vector<Collider*> out;
    geometry::Circle query{center, radius};
    for (Collider* c : colliders::Live(World::Current(), layerMask)) {
        if (auto* circle = dynamic_cast<CircleCollider*>(c)) {
            // Query and collider of radius 1 with centers 2 apart do not meet: 4 is not below
            // about 3.9992, the square of the slightly reduced radius sum.
            if (geometry::Overlaps(query, colliders::CircleOf(*circle))) out.push_back(c);
        } else if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            if (geometry::Overlaps(query, colliders::BoxOf(*box))) out.push_back(c);
        }
    }
    return out;
}

Collider* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    auto all = OverlapCircleAll(center, radius, layerMask);
    // First in creation order, which need not be the nearest to center.
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
