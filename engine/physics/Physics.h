#pragma once
// Ray casts against the 3D colliders (boxes) of the current world, and the
// contact-begin callbacks computed after each fixed step. No dynamics.
#include <limits>
#include <string>
#include <vector>

#include "engine/math/Ray.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    std::string tag;
    Vector3 point;
    float distance = 0;
    Transform* transform() const;
};

// A layer mask has bit n set for layer n (GameObject::layer()).
constexpr int kAllLayers = -1;
bool IsInLayerMask(int layer, int layerMask);

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Every collider the ray enters within maxDistance, nearest first (ties in
    // creation order). A ray that starts inside a box does not hit that box.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kAllLayers);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers);

    // Contacts are tracked from the first collider or query on; this makes sure
    // the current engine computes them.
    static void EnsureContactsTracked();
};

}  // namespace engine
