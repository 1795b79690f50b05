#pragma once
// Every collider in existence, in creation order. Internal to physics/.
#include <vector>

#include "engine/physics/Geometry.h"

namespace engine {

class Collider;
class World;

namespace colliders {

const std::vector<Collider*>& All();
// Live colliders of the world whose object's layer is in the mask, in creation order.
std::vector<Collider*> Live(const World* world, int layerMask);
// The same into out (emptied first), for a pass that runs every step.
void Live(const World* world, int layerMask, std::vector<Collider*>& out);

geometry::Box BoxOf(const class BoxCollider& box);
geometry::Circle CircleOf(const class CircleCollider& circle);

// A collider's shape taken once, for passes that test it many times.
struct Shape {
    bool isCircle = false;
    geometry::Circle circle;
    geometry::Box box;
    Vector3 min, max;  // world bounds; circles have no depth
};
Shape ShapeOf(const Collider& collider);
// 2D whenever a circle takes part, 3D for two boxes.
bool Overlap(const Shape& a, const Shape& b);

}  // namespace colliders
}  // namespace engine
