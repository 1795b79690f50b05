/*
 * Casts rays against the live box colliders of the current world and sorts the hits by distance.
 * Both Raycast forms go through RaycastAll, so they share its filters and tie order, and they test
 * every candidate even when only the nearest hit is wanted.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/physics/Contacts.h"

namespace engine {

Transform* RaycastHit::transform() const { return gameObject ? gameObject->transform() : nullptr; }

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    EnsureContactsTracked();
    std::vector<RaycastHit> hits;
    Vector3 direction = ray.direction.Normalized();
    // Written as a negated comparison so that a NaN distance is turned away along with negative
    // ones.
    if (direction == Vector3::zero() || !(maxDistance >= 0)) return hits;
    for (Collider* c : colliders::Live(World::Current(), layerMask)) {
        if (c->is2D()) continue;
        auto* box = dynamic_cast<BoxCollider*>(c);
        if (!box) continue;
        // The direction has unit length, so t is a world distance and can be compared with
        // maxDistance whatever the box's scale.
        auto t = geometry::RayEntersBox(box->transform()->localToWorldMatrix(), box->center(), box->size(),
                                        ray.origin, direction);
        if (!t || *t > maxDistance) continue;
        GameObject* g = c->gameObject();
        hits.push_back({c, g, g->tag(), ray.origin + direction * *t, *t});
    }
    // Live() lists colliders in creation order, so a stable sort keeps ties in that order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    // On a miss the caller's hit keeps its old contents.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask);
}

void Physics::EnsureContactsTracked() { contacts::EnsureHooked(); }

}  // namespace engine
