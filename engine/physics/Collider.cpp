/*
 * Keeps the list of existing colliders and reduces them to plain shapes for overlap tests.
 * Constructors and destructors maintain the list, Live filters it by world, state and layer, and
 * ShapeOf and Overlap do the geometry on what remains. The lists hold raw pointers that own
 * nothing, so a result is good only until a collider in it is destroyed.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
// A function-local static exists from its first use, so a collider can register whatever the order
// of static initialisation.
std::vector<Collider*>& Registry() {
    static std::vector<Collider*> all;
    return all;
}
}  // namespace

// The derived part is not built yet at this point, so only the address is stored. Live skips a
// collider that has no game object.
Collider::Collider() {
    Registry().push_back(this);
    Physics::EnsureContactsTracked();
}

Collider::~Collider() {
    auto& all = Registry();
    // remove keeps the order of the others, which preserves creation order.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool Collider::IsLive() const {
    const GameObject* g = gameObject();
    return isEnabled && g && !IsDestroying() && !g->IsDestroying() && g->activeInHierarchy();
}

bool IsInLayerMask(int layer, int layerMask) {
    // The range check comes first because a shift by 32 or more, or by a negative count, is
    // undefined. With mask 5 (bits 0 and 2), layer 2 gives 5 >> 2 = 1 and is in; layer 1 gives 2,
    // whose lowest bit is 0, and is out.
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u);
}

namespace colliders {

const std::vector<Collider*>& All() { return Registry(); }

std::vector<Collider*> Live(const World* world, int layerMask) {
    std::vector<Collider*> out;
    Live(world, layerMask, out);
    return out;
}

void Live(const World* world, int layerMask, std::vector<Collider*>& out) {
    // Clearing keeps the capacity, so a caller that reuses the vector soon stops allocating. A
    // null world leaves it empty.
    out.clear();
    if (!world) return;
    for (Collider* c : Registry())
        if (c->gameObject() && c->gameObject()->world() == world && c->IsLive() &&
            IsInLayerMask(c->gameObject()->layer(), layerMask))
            out.push_back(c);
}

// The corners use the same bit order as BoxCollider::WorldCorners; the axes are the local x, y and
// z directions taken through the same matrix.
geometry::Box BoxOf(const BoxCollider& box) {
    Matrix4 m = box.transform()->localToWorldMatrix();
    geometry::Box out;
    Vector3 c = box.center(), h = box.size() * 0.5f;
    for (int i = 0; i < 8; ++i)
        out.corners[i] = m.MultiplyPoint({c.x + (i & 1 ? h.x : -h.x), c.y + (i & 2 ? h.y : -h.y), c.z + (i & 4 ? h.z : -h.z)});
    out.axes = {m.MultiplyVector({1, 0, 0}), m.MultiplyVector({0, 1, 0}), m.MultiplyVector({0, 0, 1})};
    return out;
}

geometry::Circle CircleOf(const CircleCollider& circle) {
    Vector3 c = circle.worldCenter();
    return {{c.x, c.y}, circle.worldRadius()};
}

Shape ShapeOf(const Collider& collider) {
    Shape s;
    if (auto* circle = dynamic_cast<const CircleCollider*>(&collider)) {
        s.isCircle = true;
        Vector3 c = circle->transform()->localToWorldMatrix().MultiplyPoint({circle->offset().x, circle->offset().y, 0});
        s.circle = {{c.x, c.y}, circle->worldRadius()};
        float z = c.z;
        // A circle at (3, 1, 5) with radius 2 gets min (1, -1, 5) and max (5, 3, 5).
        s.min = {s.circle.center.x - s.circle.radius, s.circle.center.y - s.circle.radius, z};
        s.max = {s.circle.center.x + s.circle.radius, s.circle.center.y + s.circle.radius, z};
    } else if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        s.box = BoxOf(*box);
        // Starting from a real corner avoids mixing the default values of min and max into the
        // result.
        s.min = s.max = s.box.corners[0];
        for (const auto& c : s.box.corners) {
            s.min = {std::min(s.min.x, c.x), std::min(s.min.y, c.y), std::min(s.min.z, c.z)};
            s.max = {std::max(s.max.x, c.x), std::max(s.max.y, c.y), std::max(s.max.z, c.z)};
        }
    }
    return s;
}

// In a mixed pair the circle is passed first, whichever side it came from.
bool Overlap(const Shape& a, const Shape& b) {
    if (a.isCircle && b.isCircle) return geometry::Overlaps(a.circle, b.circle);
    if (a.isCircle) return geometry::Overlaps(a.circle, b.box);
    if (b.isCircle) return geometry::Overlaps(b.circle, a.box);
    return geometry::Overlaps(a.box, b.box);
}

}  // namespace colliders

namespace {
struct ColliderReflect {
    static void Reflect(TypeBuilder<Collider>& t) {
        t.Property("enabled", &Collider::enabled, &Collider::SetEnabled);
        t.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
    }
};
const Registrar<Collider, Component, ColliderReflect> colliderType{"Collider"};
}  // namespace

}  // namespace engine
