#pragma once
// Queries in the world xy plane over every collider: circles as they are, boxes
// through their footprint on the plane.
#include <vector>

#include "engine/physics/Physics.h"

namespace engine {

class Physics2D {
public:
    // Colliders that overlap the circle (touching edges do not count), in creation order.
    static std::vector<Collider*> OverlapCircleAll(Vector2 center, float radius, int layerMask = kAllLayers);
    static Collider* OverlapCircle(Vector2 center, float radius, int layerMask = kAllLayers);
};

}  // namespace engine
