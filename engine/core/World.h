#pragma once
// The object tree of a run: root objects by scene file, behaviours in creation
// order, the routine scheduler, deferred destroys and scene-file loading.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/Scheduler.h"

namespace engine {

class World {
public:
    // isAssetWorld: holds templates; nothing in it awakes, updates or runs.
    explicit World(bool isAssetWorld = false);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    static void SetCurrent(World* world);
    // The world that holds loaded templates.
    static World* Assets();

    bool isAssetWorld() const { return assetWorld; }
    // Unique for the run, unlike the address: a new world may reuse an old one's memory.
    int serial() const { return serialNumber; }
    Scheduler& scheduler() { return routines; }

    const std::vector<GameObject*>& Roots() const { return roots; }
    std::vector<GameObject*> RootsOfScene(const std::string& scene) const;
    // Every object of the world, depth first from the roots.
    std::vector<GameObject*> AllObjects(bool includeInactive = true) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto* g : AllObjects(includeInactive)) {
            if (!includeInactive && !g->activeInHierarchy()) continue;
            if (g->IsDestroying()) continue;
            if (auto* t = g->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* g : AllObjects(includeInactive)) {
            if (!includeInactive && !g->activeInHierarchy()) continue;
            if (g->IsDestroying()) continue;
            for (auto* t : g->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }

    // Active and enabled behaviours in creation order, kept as objects are created,
    // activated, deactivated and destroyed, so a frame never searches the tree for them.
    // A walk over a list may add and remove entries as it goes: one added behind the
    // walk's position is still reached, one added before it waits for the next walk.
    class Listing {
    public:
        void Insert(std::uint64_t key, Behaviour* b);
        void Erase(std::uint64_t key);
        void Clear();
        bool empty() const { return entries.size() == removed.size(); }
        std::size_t size() const { return entries.size() - removed.size(); }
        template <typename F>
        void ForEach(F&& f) const {
            for (const auto& [key, b] : entries)
                if (b) f(b);
        }
        // Visits each listed behaviour created at or before last; visit may change the list
        // and destroy what it visits. afterward runs next for those still listed.
        template <typename F, typename G>
        void Walk(std::uint64_t last, F&& visit, G&& afterward);

    private:
        std::map<std::uint64_t, Behaviour*> entries;  // null while a walk runs over a removed one
        std::vector<std::uint64_t> removed;            // keys to erase once the walk is over
        bool walking = false;
    };
    const Listing& Cameras() const { return cameras; }
    const Listing& Renderers() const { return renderers; }
    const Listing& Canvases() const { return canvases; }
    // Depth-first position of the transform among every object of the world (the tree
    // order of drawing ties); recounted only after the tree changed shape.
    int TreeIndex(const Transform* t);
    void MarkStructureChanged() { ++structureChanges; }

    // Scene files.
    const std::string& activeScene() const { return activeSceneName; }
    void SetActiveScene(const std::string& name) { activeSceneName = name; }
    void MarkKeepAcrossLoads(GameObject* object);
    bool IsKeptAcrossLoads(const GameObject* object) const;
    // Destroys every root that is not kept across loads (immediately).
    void UnloadAllScenes();
    void UnloadScene(const std::string& scene);

    // While a tree is being built (scene load, Instantiate), Awake and OnEnable wait
    // until the whole tree stands and its fields are set.
    void BeginConstruct();
    void EndConstruct();

    void Destroy(Object* target, float delaySeconds = 0);
    void DestroyImmediate(Object* target);

    // Frame phases.
    void RunFixedUpdates();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void ProcessDestroys();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    // Engine internals.
    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);
    void Adopt(std::unique_ptr<GameObject> object);
    void OnComponentAdded(Component* c);
    void OnActivated(GameObject* object);
    void OnDeactivated(GameObject* object);
    // A behaviour became active and enabled (its OnEnable is due), or stopped being.
    void List(Behaviour* b);
    void Unlist(Behaviour* b);
    // Destroys everything now (world teardown and tests).
    void Clear();

private:
    void ActivateComponent(Component* c);
    void DestroyObjectNow(GameObject* object);
    void DestroyComponentNow(Component* c);
    void CollectTree(GameObject* object, std::vector<GameObject*>& out) const;
    // Calls one per-frame callback on the started behaviours of a list, in creation
    // order; the list may change under it. Behaviours made during the pass wait.
    void RunListed(Listing& list, unsigned emptyBit, void (Behaviour::*callback)());
    void CountDestroyedBehaviour();

    bool assetWorld;
    int serialNumber;
    std::vector<GameObject*> roots;
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> owned;
    std::vector<Ref<Behaviour>> behaviours;
    std::uint64_t nextSequence = 1;
    Listing starters, updaters, lateUpdaters, fixedUpdaters, cameras, renderers, canvases;
    std::uint64_t structureChanges = 1, orderedAt = 0;
    std::size_t destroyedBehaviours = 0;
    std::vector<Ref<Object>> destroyQueue;
    struct Timed {
        Ref<Object> target;
        double at;
    };
    std::vector<Timed> timedDestroys;
    std::vector<Ref<Component>> constructPending;
    std::vector<GameObject*> keptAcrossLoads;
    int constructDepth = 0;
    std::string activeSceneName;
    Scheduler routines;
};

template <typename F, typename G>
void World::Listing::Walk(std::uint64_t last, F&& visit, G&& afterward) {
    if (walking) return;  // no walk inside a walk of the same list
    walking = true;
    // Map iterators survive insertions, and removals wait: the walk can go on.
    for (auto it = entries.begin(); it != entries.end() && it->first <= last; ++it) {
        Behaviour* b = it->second;
        if (!b) continue;
        visit(it->first, b);
        // Destroying a behaviour takes it off its lists, so a listed one is alive.
        if (it->second == b) afterward(it->first, b);
    }
    walking = false;
    for (std::uint64_t key : removed)
        if (auto it = entries.find(key); it != entries.end() && !it->second) entries.erase(it);
    removed.clear();
}

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current() ? World::Current()->FindObjectOfType<T>(includeInactive) : nullptr;
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current() ? World::Current()->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine
