/*
 * Finds the pairs of colliders that began to touch since the last fixed step and tells the
 * behaviours on both objects. EnsureHooked installs one Tracker per engine, and its hook runs
 * Step. Step takes a shape of each live collider, sweeps them along x, and compares the pairs
 * found with those of the step before. Handlers run only after the tracker is up to date, through
 * Ref handles, since they may change the scene.
 */
#include "engine/physics/Contacts.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/physics/Physics.h"

namespace engine::contacts {

namespace {

using PairKey = std::pair<int, int>;  // instance ids, lower first

struct Entry {
    Collider* collider;
    colliders::Shape shape;
};

// touching is the only state that carries meaning from one step to the next. The other vectors are
// refilled by each Step, so the raw pointers left in them are not read again.
struct Tracker {
    std::vector<PairKey> touching;  // sorted
    // Kept from step to step so that a step allocates nothing once they have grown.
    std::vector<Collider*> live;
    std::vector<Entry> shapes;
    std::vector<const Entry*> entries;
    std::vector<PairKey> now;
};

// One tracker per engine; the hook owns it, so it dies with its engine.
struct Installed {
    Engine* engine;
    std::weak_ptr<Tracker> alive;
};

std::vector<Installed>& InstalledTrackers() {
    static std::vector<Installed> list;
    return list;
}

struct Began {
    Ref<Collider> first;
    Ref<Collider> second;
};

// Runs one direction of a contact: the behaviours on mine's object hear about other. The receivers
// are copied into handles first, because a handler may add or remove components, and both
// colliders are checked again before each call, because an earlier receiver may have ended the
// contact.
void Tell(const Ref<Collider>& mine, const Ref<Collider>& other) {
    if (!mine || !other || !mine->IsLive() || !other->IsLive()) return;
    std::vector<Ref<Behaviour>> receivers;
    for (Behaviour* b : mine->gameObject()->GetComponents<Behaviour>()) receivers.emplace_back(b);
    for (auto& b : receivers) {
        if (!mine || !other || !mine->IsLive() || !other->IsLive()) return;
        if (!b || b->IsDestroying()) continue;
        b->OnContactBegin(mine.get(), other.get());
    }
}

void Step(World& world, Tracker& tracker) {
    colliders::Live(&world, kAllLayers, tracker.live);
    auto& shapes = tracker.shapes;
    shapes.clear();
    for (Collider* c : tracker.live) shapes.push_back({c, colliders::ShapeOf(*c)});
    // Sweep along x: only entries whose x ranges overlap are looked at closer.
    auto& entries = tracker.entries;
    entries.clear();
    // The addresses are taken only after shapes is complete; growing it later would leave these
    // pointers dangling. Sorting pointers also spares moving whole shapes.
    for (const auto& e : shapes) entries.push_back(&e);
    std::sort(entries.begin(), entries.end(),
              [](const Entry* a, const Entry* b) { return a->shape.min.x < b->shape.min.x; });

    auto& now = tracker.now;
    now.clear();
    std::vector<std::pair<PairKey, std::pair<Collider*, Collider*>>> fresh;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& a = *entries[i];
        // Entries are sorted by min.x, so the first one that starts beyond a's right edge ends the
        // search for a. If a spans 0 to 2 and the next start at 1, 2 and 2.5, the first two are
        // tested and the third stops the loop.
        for (size_t j = i + 1; j < entries.size() && entries[j]->shape.min.x <= a.shape.max.x; ++j) {
            const Entry& b = *entries[j];
            // Colliders on the same object are not a contact with each other.
            if (a.collider->gameObject() == b.collider->gameObject()) continue;
            if (b.shape.min.y > a.shape.max.y || a.shape.min.y > b.shape.max.y) continue;
            // Only two boxes meet in 3D; a circle takes part through the xy plane.
            bool bothBoxes = !a.shape.isCircle && !b.shape.isCircle;
            if (bothBoxes && (b.shape.min.z > a.shape.max.z || a.shape.min.z > b.shape.max.z)) continue;
            if (!colliders::Overlap(a.shape, b.shape)) continue;
            Collider* lo = a.collider;
            Collider* hi = b.collider;
            // The sweep order changes as things move; ordering by id gives a pair the same key in
            // each step.
            if (lo->GetInstanceID() > hi->GetInstanceID()) std::swap(lo, hi);
            PairKey key{lo->GetInstanceID(), hi->GetInstanceID()};
            now.push_back(key);
            // touching still holds the previous step's pairs here, sorted as binary_search
            // requires. A pair that parts, or whose collider stops being live, drops out of the
            // list and counts as new when it touches again.
            if (!std::binary_search(tracker.touching.begin(), tracker.touching.end(), key))
                fresh.push_back({key, {lo, hi}});
        }
    }
    std::sort(now.begin(), now.end());
    tracker.touching.swap(now);

    // Ordering by id makes the order of callbacks independent of where the colliders stand.
    std::sort(fresh.begin(), fresh.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Began> began;
    began.reserve(fresh.size());
    // The handles are all made before the first handler runs, while the raw pointers are still
    // good.
    for (auto& [key, pair] : fresh) began.push_back({pair.first, pair.second});
    // Handlers may move, deactivate or destroy anything; the handles tell who is left.
    for (auto& b : began) {
        Tell(b.first, b.second);
        Tell(b.second, b.first);
    }
}

}  // namespace

void EnsureHooked() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    auto& list = InstalledTrackers();
    // Expired entries go first: a new engine could be created at the address of a dead one and
    // would then be taken for already hooked.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Installed& i) { return i.alive.expired(); }),
               list.end());
    for (const auto& i : list)
        if (i.engine == engine) return;
    auto tracker = std::make_shared<Tracker>();
    list.push_back({engine, tracker});
    // The lambda's copy is the tracker's lasting owner, as the list holds only a weak pointer.
    engine->AddHook(Engine::Phase::FixedStep, [engine, tracker] { Step(engine->world(), *tracker); });
}

}  // namespace engine::contacts
