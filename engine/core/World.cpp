/*
 * Keeps a world's game objects alive, decides when their behaviours get their lifecycle callbacks,
 * and takes them apart again. Objects come in through Adopt and AddRoot; OnComponentAdded numbers
 * their behaviours, and ActivateComponent awakes, lists and enables them. The Run methods walk the
 * resulting lists by that number. Destroy marks and queues, while ProcessDestroys does the work
 * through DestroyObjectNow and DestroyComponentNow. Callbacks can change the tree under the
 * caller, so the activation and teardown loops hold Ref handles and test them again before use. An
 * asset world keeps the same tree but lists no behaviours.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Not an owner: the destructor sets it back to null when the world it points to goes away.
World* currentWorld = nullptr;

template <typename T>
void CompactRefs(std::vector<Ref<T>>& list) {
    // remove_if keeps the surviving handles in their old order, so the behaviours list stays in
    // creation order.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}
}  // namespace

World::World(bool isAssetWorld) : assetWorld(isAssetWorld) {
    // One counter serves ordinary and asset worlds alike; the first world built gets 1.
    static int nextSerial = 1;
    serialNumber = nextSerial++;
    // An ordinary world takes the current slot if it is free. One made while another is current
    // has to be selected through SetCurrent.
    if (!assetWorld && !currentWorld) currentWorld = this;
}

World::~World() {
    // Clear comes before the slot is emptied, so OnDisable and OnDestroy handlers of the current
    // world still reach it through Current().
    Clear();
    if (currentWorld == this) currentWorld = nullptr;
}

World* World::Current() { return currentWorld; }
void World::SetCurrent(World* world) { currentWorld = world; }

World* World::Assets() {
    static World* assets = new World(true);  // lives for the run
    return assets;
}

std::vector<GameObject*> World::RootsOfScene(const std::string& scene) const {
    std::vector<GameObject*> out;
    for (auto* r : roots)
        if (r->scene() == scene) out.push_back(r);
    return out;
}

// Appends the object first, then its descendants, parent before child. DestroyObjectNow relies on
// this: it takes the first entry as the top of the tree.
void World::CollectTree(GameObject* object, std::vector<GameObject*>& out) const {
    out.push_back(object);
    for (auto* c : object->transform()->Children()) CollectTree(c->gameObject(), out);
}

std::vector<GameObject*> World::AllObjects(bool includeInactive) const {
    std::vector<GameObject*> out;
    std::vector<GameObject*> all;
    for (auto* r : roots) CollectTree(r, all);
    if (includeInactive) return all;
    for (auto* g : all)
        if (g->activeInHierarchy()) out.push_back(g);
    return out;
}

// Accepts roots alone, since the kept list holds root pointers and IsKeptAcrossLoads compares
// against the root. A child gets a warning and nothing changes.
void World::MarkKeepAcrossLoads(GameObject* object) {
    GameObject* root = object->transform()->root()->gameObject();
    if (root != object) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + object->name());
        return;
    }
    if (!IsKeptAcrossLoads(root)) keptAcrossLoads.push_back(root);
    // Replaces the scene name as well, so the object no longer belongs to the scene file it came
    // from.
    root->sceneName = "DontDestroyOnLoad";
}

// Climbs to the root first, so a child of a kept root counts as kept too.
bool World::IsKeptAcrossLoads(const GameObject* object) const {
    const GameObject* root = object->transform()->root()->gameObject();
    return std::find(keptAcrossLoads.begin(), keptAcrossLoads.end(), root) != keptAcrossLoads.end();
}

void World::UnloadAllScenes() {
    // DestroyObjectNow removes the root from roots, so the loop walks a copy.
    auto copy = roots;
    for (auto* r : copy)
        if (!IsKeptAcrossLoads(r)) DestroyObjectNow(r);
}

void World::UnloadScene(const std::string& scene) {
    auto copy = roots;
    for (auto* r : copy)
        if (r->scene() == scene && !IsKeptAcrossLoads(r)) DestroyObjectNow(r);
}

void World::BeginConstruct() { ++constructDepth; }

void World::EndConstruct() {
    // Constructs nest: with depth 2 the first EndConstruct leaves 1 and returns, and the second
    // reaches 0 and activates. A call without a matching BeginConstruct is ignored.
    if (constructDepth == 0 || --constructDepth > 0) return;
    // Taken out before any callback runs, because an Awake may build another tree and fill
    // constructPending again.
    auto pending = std::move(constructPending);
    constructPending.clear();
    // The cameras of a tree are known to every Awake of the same tree, as a search of a
    // built scene would find them.
    for (auto& c : pending)
        if (auto* b = dynamic_cast<Behaviour*>(c.get());
            b && b->kind == Behaviour::Registry::Camera && b->isEnabled && b->gameObject()->activeInHierarchy())
            List(b);
    // A component may be queued twice, by OnComponentAdded and by OnActivated. The hasAwoken and
    // enableCalled flags in ActivateComponent keep the second entry from repeating its callbacks.
    for (auto& c : pending)
        if (c && c->gameObject()->activeInHierarchy()) ActivateComponent(c.get());
}

void World::Destroy(Object* target, float delaySeconds) {
    if (!target) return;
    // A delayed target is not marked as destroying yet; that happens when its time comes and
    // ProcessDestroys calls Destroy again without a delay.
    if (delaySeconds > 0) {
        timedDestroys.push_back({Ref<Object>(target), Time::timeAsDouble() + delaySeconds});
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(target)) {
        std::vector<GameObject*> tree;
        CollectTree(g, tree);
        // Marks the whole tree at once, so FindObjectOfType and FindObjectsOfType pass over it
        // although it stands until the queue is processed.
        for (auto* o : tree) o->destroying = true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying the transform component is not allowed: " + c->name());
            return;
        }
        c->destroying = true;
    }
    destroyQueue.emplace_back(target);
}

// Runs the teardown before returning, callbacks included, instead of waiting for ProcessDestroys.
// A null target fails both casts and nothing happens.
void World::DestroyImmediate(Object* target) {
    if (auto* g = dynamic_cast<GameObject*>(target)) DestroyObjectNow(g);
    else if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying the transform component is not allowed: " + c->name());
            return;
        }
        DestroyComponentNow(c);
    }
}

void World::ProcessDestroys() {
    // Due timers move to destroyQueue first, so they are carried out in this same call. Destroy
    // without a delay runs no callback and adds no timer, which keeps timedDestroys unchanged
    // during the loop.
    if (!timedDestroys.empty()) {
        double now = Time::timeAsDouble();
        std::vector<Timed> keep;
        for (auto& t : timedDestroys) {
            if (!t.target) continue;
            // The small margin absorbs rounding in the sum: a delay of 2 requested at time 10 is
            // stored as 12 and fires once the clock is within 1e-9 of 12.
            if (now + 1e-9 >= t.at) Destroy(t.target.get());
            else keep.push_back(t);
        }
        timedDestroys = std::move(keep);
    }
    // Destroying may queue more destroys (OnDestroy handlers); run until quiet.
    while (!destroyQueue.empty()) {
        // Each round works on its own batch, so handlers can append to destroyQueue without
        // disturbing the loop. A target queued twice is skipped once its handle is empty.
        auto queue = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto& r : queue) {
            Object* o = r.get();
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o)) DestroyObjectNow(g);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
        }
    }
}

void World::DestroyObjectNow(GameObject* object) {
    // Membership in owned is tested by address before the object is touched, so a pointer this
    // world no longer owns is turned away without being read.
    if (!object || !owned.count(object)) return;
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    // Handles beside the raw pointers show, after the callbacks, which objects still exist.
    std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
    for (auto* o : tree) o->destroying = true;
    if (!assetWorld) {
        // Read before any handler runs, since handlers may change the active state.
        bool wasActive = object->activeInHierarchy();
        std::vector<Ref<Behaviour>> behavioursOfTree;
        for (auto* o : tree)
            for (auto& c : o->components)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) behavioursOfTree.emplace_back(b);
        // The first pass silences the tree: routines stop, behaviours leave the frame lists and
        // OnDisable runs. OnDestroy waits for the second pass, so no OnDestroy of this tree runs
        // ahead of a sibling's OnDisable.
        for (auto& b : behavioursOfTree) {
            if (!b) continue;
            routines.StopAll(b.get());
            Unlist(b.get());
            CountDestroyedBehaviour();
            if (wasActive && b->enableCalled) {
                b->enableCalled = false;
                b->OnDisable();
            }
        }
        // A behaviour that never awoke gets no OnDestroy.
        for (auto& b : behavioursOfTree)
            if (b && b->hasAwoken) b->OnDestroy();
    }
    // Handlers above may have destroyed parts of the tree already.
    GameObject* root = refs.front().get();
    if (!root) return;
    // Detaches the top object alone; its descendants keep their links and go with it. A child
    // leaves its parent's list, a root leaves roots, and both paths mark the structure as changed
    // for TreeIndex.
    if (Transform* p = root->transform()->parent()) {
        auto& siblings = p->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), root->transform()), siblings.end());
        root->transform()->parentTransform = nullptr;
        GameObject::HierarchyChanged();
        root->transform()->MarkMoved();
        MarkStructureChanged();
    } else {
        RemoveRoot(root);
    }
    keptAcrossLoads.erase(std::remove(keptAcrossLoads.begin(), keptAcrossLoads.end(), root), keptAcrossLoads.end());
    // Everything in the tree is invalidated before the first object is released, so no destructor
    // runs while part of the tree is still unmarked.
    for (auto& r : refs) {
        GameObject* o = r.get();
        if (!o) continue;
        for (auto& c : o->components) c->Invalidate();
        o->Invalidate();
    }
    for (auto& r : refs) (void)r;
    for (auto* o : tree) {
        auto it = owned.find(o);
        if (it != owned.end()) {
            // The map entry goes before the object does: holder frees it at the end of this block,
            // when owned is consistent again. Objects a handler already destroyed are not found
            // and are skipped.
            auto holder = std::move(it->second);
            owned.erase(it);
        }
    }
}

void World::DestroyComponentNow(Component* c) {
    GameObject* owner = c->gameObject();
    if (!owner) return;
    Ref<Component> ref(c);
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !assetWorld) {
        routines.StopAll(b);
        Unlist(b);
        if (b->enableCalled) {
            b->enableCalled = false;
            b->OnDisable();
        }
        // OnDisable may have destroyed the component, so the handle is tested again before
        // OnDestroy and once more before the owner's list is touched.
        if (ref && b->hasAwoken) b->OnDestroy();
        CountDestroyedBehaviour();
    }
    if (!ref) return;
    // Searched after the callbacks, since they may have added or removed components and moved the
    // position.
    auto& list = owner->components;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            auto holder = std::move(*it);
            list.erase(it);
            break;
        }
}

void World::AddRoot(GameObject* object) {
    // Adding a root twice leaves one entry, in its first position.
    if (std::find(roots.begin(), roots.end(), object) == roots.end()) roots.push_back(object);
    MarkStructureChanged();
}

void World::RemoveRoot(GameObject* object) {
    roots.erase(std::remove(roots.begin(), roots.end(), object), roots.end());
    MarkStructureChanged();
}

// Takes ownership; the raw pointer is the key by which DestroyObjectNow later finds and releases
// the object.
void World::Adopt(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    owned[raw] = std::move(object);
}

void World::OnComponentAdded(Component* c) {
    if (assetWorld) return;
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    behaviours.emplace_back(b);
    // The number orders the callbacks and serves as the key in the listings. It is handed out once
    // and not reused, even after the behaviour is gone.
    b->sequence = nextSequence++;
    if (constructDepth > 0) {
        // Queued whether or not the object is active; EndConstruct checks that when the tree is
        // complete.
        constructPending.emplace_back(c);
        return;
    }
    if (c->gameObject()->activeInHierarchy()) ActivateComponent(c);
}

void World::ActivateComponent(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    Ref<Behaviour> ref(b);
    if (!b->hasAwoken) {
        // Set before the call, so an Awake that leads back here does not run a second time.
        b->hasAwoken = true;
        b->Awake();
    }
    // Awake may have destroyed, disabled or deactivated its own behaviour, so the conditions are
    // read afresh. A disabled behaviour on an active object is awoken but not enabled.
    if (ref && b->isEnabled && !b->enableCalled && b->gameObject()->activeInHierarchy()) {
        b->enableCalled = true;
        // Listed ahead of OnEnable, so the handler already finds itself in the listings.
        List(b);
        b->OnEnable();
    } else if (ref && b->isListed && !b->enableCalled) {
        Unlist(b);  // a camera listed ahead whose tree was switched off by an Awake
    }
}

void World::OnActivated(GameObject* object) {
    if (constructDepth > 0) {
        // Components of a tree under construction activate at EndConstruct.
        std::vector<GameObject*> tree;
        CollectTree(object, tree);
        for (auto* o : tree)
            for (auto& c : o->components)
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->hasAwoken) constructPending.emplace_back(b);
        return;
    }
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    // Handles are gathered before the first callback, because an Awake may add components or
    // destroy ones further down the list.
    std::vector<Ref<Component>> comps;
    for (auto* o : tree)
        if (o->activeInHierarchy())
            for (auto& c : o->components) comps.emplace_back(c.get());
    for (auto& c : comps)
        if (c && c->gameObject()->activeInHierarchy()) ActivateComponent(c.get());
}

// Stops the routines of the entire tree, including those of behaviours that were not enabled.
void World::OnDeactivated(GameObject* object) {
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    std::vector<Ref<Behaviour>> list;
    for (auto* o : tree)
        for (auto& c : o->components)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(b);
    for (auto& b : list) {
        if (!b) continue;
        routines.StopAll(b.get());
        if (b->enableCalled) {
            // Cleared before OnDisable, so a handler that deactivates the object again does not
            // trigger it twice.
            b->enableCalled = false;
            Unlist(b.get());
            b->OnDisable();
        }
    }
}

// Writing to an existing key revives an entry that Erase emptied during a walk; the cleanup at the
// end of Walk leaves it in place because it is no longer null.
void World::Listing::Insert(std::uint64_t key, Behaviour* b) { entries[key] = b; }

void World::Listing::Erase(std::uint64_t key) {
    auto it = entries.find(key);
    if (it == entries.end() || !it->second) return;
    if (!walking) {
        entries.erase(it);
        return;
    }
    // Erasing the node would break the iterator of a walk standing on it, so the entry is emptied
    // here and dropped when the walk ends.
    it->second = nullptr;
    removed.push_back(key);
}

void World::Listing::Clear() {
    entries.clear();
    removed.clear();
}

void World::List(Behaviour* b) {
    if (assetWorld || b->isListed) return;
    b->isListed = true;
    // Keyed by creation, not by enabling: behaviour 3 enabled after behaviour 7 still runs ahead
    // of it.
    const std::uint64_t key = b->sequence;
    // A behaviour disabled before its Start comes back to starters when enabled again; one that
    // has started does not.
    if (!b->hasStarted) starters.Insert(key, b);
    if (!(b->emptyCallbacks & Behaviour::kUpdate)) updaters.Insert(key, b);
    if (!(b->emptyCallbacks & Behaviour::kLateUpdate)) lateUpdaters.Insert(key, b);
    if (!(b->emptyCallbacks & Behaviour::kFixedUpdate)) fixedUpdaters.Insert(key, b);
    if (b->kind == Behaviour::Registry::Camera) cameras.Insert(key, b);
    else if (b->kind == Behaviour::Registry::Renderer) renderers.Insert(key, b);
    else if (b->kind == Behaviour::Registry::Canvas) canvases.Insert(key, b);
}

void World::Unlist(Behaviour* b) {
    if (!b->isListed) return;
    b->isListed = false;
    const std::uint64_t key = b->sequence;
    // Erase ignores missing keys, so there is no need to know which lists held the behaviour.
    for (Listing* list : {&starters, &updaters, &lateUpdaters, &fixedUpdaters, &cameras, &renderers, &canvases}) list->Erase(key);
}

int World::TreeIndex(const Transform* t) {
    // The counters start at 1 and 0, so the first call numbers the tree. Later calls reuse the
    // result until MarkStructureChanged raises structureChanges.
    if (orderedAt != structureChanges) {
        int next = 0;
        std::vector<Transform*> stack;
        // Pushed in reverse so that the first root is popped first. With roots A and D, and B and
        // C under A, the numbers are A 0, B 1, C 2, D 3.
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back((*it)->transform());
        while (!stack.empty()) {
            Transform* current = stack.back();
            stack.pop_back();
            current->treeIndex = next++;
            const auto& kids = current->children;
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
        }
        orderedAt = structureChanges;
    }
    return t->treeIndex;
}

void World::RunListed(Listing& list, unsigned emptyBit, void (Behaviour::*callback)()) {
    list.Walk(
        nextSequence - 1,
        [callback](std::uint64_t, Behaviour* b) {
            if (b->hasStarted) (b->*callback)();
        },
        [&list, emptyBit](std::uint64_t key, Behaviour* b) {
            // Looks at the bit after the visit: a behaviour whose callback is marked empty by then
            // leaves this list, and List will not put it back.
            if (b->emptyCallbacks & emptyBit) list.Erase(key);
        });
}

void World::RunFixedUpdates() { RunListed(fixedUpdaters, Behaviour::kFixedUpdate, &Behaviour::FixedUpdate); }

void World::RunStarts() {
    if (starters.empty()) return;
    // Behaviours made during a Start begin on the next frame.
    starters.Walk(
        nextSequence - 1,
        [this](std::uint64_t key, Behaviour* b) {
            // Removed and flagged before Start runs, so a Start that disables and enables its own
            // behaviour does not queue it again. From here on RunListed calls it too.
            starters.Erase(key);
            if (b->hasStarted) return;
            b->hasStarted = true;
            b->Start();
        },
        [](std::uint64_t, Behaviour*) {});
}

void World::RunUpdates() { RunListed(updaters, Behaviour::kUpdate, &Behaviour::Update); }

void World::CountDestroyedBehaviour() {
    // Destroyed behaviours leave empty handles behind; drop them once they dominate.
    if (++destroyedBehaviours > 64 && destroyedBehaviours * 2 > behaviours.size()) {
        CompactRefs(behaviours);
        destroyedBehaviours = 0;
    }
}

void World::RunLateUpdates() { RunListed(lateUpdaters, Behaviour::kLateUpdate, &Behaviour::LateUpdate); }

void World::BroadcastApplicationPause(bool paused) {
    // Handlers may create behaviours and grow the list, so a copy is walked and newcomers are not
    // told.
    auto list = behaviours;
    for (auto& r : list)
        if (r && r->isActiveAndEnabled()) r->OnApplicationPause(paused);
}

void World::BroadcastApplicationQuit() {
    auto list = behaviours;
    // Disabled and inactive behaviours hear about the quit as well, provided they have awoken.
    for (auto& r : list)
        if (r && r->hasAwoken) r->OnApplicationQuit();
}

void World::Clear() {
    routines.StopEverything();
    keptAcrossLoads.clear();
    auto copy = roots;
    // A root that an earlier handler destroyed is no longer in owned, and DestroyObjectNow returns
    // for it.
    for (auto* r : copy) DestroyObjectNow(r);
    roots.clear();
    // Releases objects that handlers created during the loop above; these do not pass through
    // DestroyObjectNow.
    owned.clear();
    behaviours.clear();
    for (Listing* list : {&starters, &updaters, &lateUpdaters, &fixedUpdaters, &cameras, &renderers, &canvases}) list->Clear();
    destroyedBehaviours = 0;
    destroyQueue.clear();
    timedDestroys.clear();
    constructPending.clear();
}

}  // namespace engine
