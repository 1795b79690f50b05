/*
 * Builds game objects, tracks whether they are active, passes messages to their components, and
 * finds, destroys and clones them. An object owns its components, while its world, when it has
 * one, owns the object and is told of added components and activation changes. The active state
 * depends on the whole parent chain and is cached against one change counter shared by all
 * objects. Cloning takes two passes inside the world's construct bracket: CloneTree first makes
 * the objects and components, then Instantiate copies the reflected fields and redirects
 * references into the new tree.
 */
#include "engine/core/GameObject.h"

#include <unordered_map>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

// With a world, ownership of this passes to it inside the constructor, so the object must come
// from new and the caller must not delete it. Without a given or current world nothing adopts it,
// and ownership stays with the caller. The transform goes in first, and the destructor relies on
// it being at index 0.
GameObject::GameObject(const std::string& name, World* world) : objectName(name) {
    ownerWorld = world ? world : World::Current();
    auto t = std::make_unique<Transform>();
    t->owner = this;
    transformComponent = t.get();
    components.push_back(std::move(t));
    if (ownerWorld) {
        sceneName = ownerWorld->activeScene();
        ownerWorld->Adopt(std::unique_ptr<GameObject>(this));
        ownerWorld->AddRoot(this);
    }
}

GameObject::~GameObject() {
    // Handles must read as null before the components go, so that code run by their destructors
    // cannot reach a half-destroyed object through a Ref. The loop then frees components in
    // reverse order of adding.
    Invalidate();
    // Components go before the object; the transform last.
    while (components.size() > 1) components.pop_back();
    components.clear();
}

namespace {
// Counts changes of active flags and parents; starts above the 0 of a fresh object.
std::uint64_t hierarchyChanges = 1;
}  // namespace

// One step of the counter outdates the kept answer of every object at once, so no walk over
// descendants is needed. Any code that changes an active flag or a parent must call this before
// asking again.
void GameObject::HierarchyChanged() { ++hierarchyChanges; }

// The kept answer holds only while its stamp equals the counter. A fresh object has stamp 0 and
// the counter starts at 1, so the first call computes. An active object takes its parent's answer,
// and the recursion fills the cache of the ancestors it visits.
bool GameObject::activeInHierarchy() const {
    if (activeKeptAt == hierarchyChanges) return activeKept;
    bool active = isActiveSelf;
    if (active)
        if (Transform* p = transformComponent->parent()) active = p->gameObject()->activeInHierarchy();
    activeKept = active;
    activeKeptAt = hierarchyChanges;
    return active;
}

void GameObject::SetActive(bool value) {
    if (isActiveSelf == value) return;
    // Read before the flag changes. Under an inactive parent both readings are false, so switching
    // the flag there tells the world nothing.
    bool wasActive = activeInHierarchy();
    isActiveSelf = value;
    HierarchyChanged();
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

void GameObject::PropagateActivation(bool becameActive) {
    if (!ownerWorld || ownerWorld->isAssetWorld()) return;
    if (becameActive) ownerWorld->OnActivated(this);
    else ownerWorld->OnDeactivated(this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    Component* raw = c.get();
    // The owner must be set before the world hears of the component, since its callbacks reach the
    // object through gameObject().
    raw->owner = this;
    components.push_back(std::move(c));
    if (ownerWorld) ownerWorld->OnComponentAdded(raw);
    return raw;
}

Component* GameObject::AddComponent(const std::string& typeName) {
    const TypeInfo* info = TypeRegistry::Find(typeName);
    // Transform is registered but refused here, because the constructor already gave the object
    // its only one.
    if (!info || !info->factory || typeName == "Transform") {
        Log::Error("AddComponent: unknown component type '" + typeName + "' on " + objectName);
        return nullptr;
    }
    std::unique_ptr<Object> made = info->factory();
    auto* comp = dynamic_cast<Component*>(made.get());
    if (!comp) {
        Log::Error("AddComponent: '" + typeName + "' is not a component");
        return nullptr;
    }
    // Released only after the cast succeeded; until then made still owns the object and frees it
    // on the error path.
    made.release();
    return AttachComponent(std::unique_ptr<Component>(comp));
}

Component* GameObject::GetComponent(const std::string& typeName) const {
    const TypeInfo* wanted = TypeRegistry::Find(typeName);
    if (!wanted) return nullptr;
    for (auto& c : components) {
        const TypeInfo* t = TypeRegistry::Of(*c);
        if (t && t->IsA(wanted)) return c.get();
    }
    return nullptr;
}

bool GameObject::SendMessage(const std::string& method, const Value& arg, bool requireReceiver) {
    bool handled = false;
    if (activeInHierarchy() && !destroying) {
        // Handlers may add or destroy components, so the loop runs over weak handles taken
        // beforehand. A component added meanwhile misses this message, and one already destroyed
        // is skipped. Disabled behaviours receive it too, as only the object's own state is
        // tested.
        std::vector<Ref<Component>> receivers;
        for (auto& c : components) receivers.emplace_back(c.get());
        for (auto& r : receivers) {
            Component* c = r.get();
            if (!c) continue;
            const TypeInfo* t = TypeRegistry::Of(*c);
            const MessageInfo* m = t ? t->FindMessage(method) : nullptr;
            if (!m) continue;
            handled = true;
            std::optional<Routine> routine = m->invoke(*c, arg);
            // The handler may have destroyed its own component, so r is tested again. The
            // coroutine takes the message name, which lets StopCoroutine(method) find it.
            if (routine && r) {
                if (auto* b = dynamic_cast<Behaviour*>(r.get())) b->StartCoroutine(std::move(*routine), method);
            }
        }
    }
    if (!handled && requireReceiver) Log::Error("SendMessage " + method + " has no receiver! (" + objectName + ")");
    return handled;
}

// Targets are gathered before any handler runs, so handlers can change the tree freely. Activity
// is tested at delivery, so an object switched off by an earlier handler is passed over.
bool GameObject::BroadcastMessage(const std::string& method, const Value& arg, bool requireReceiver) {
    std::vector<Ref<GameObject>> targets;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        targets.emplace_back(g);
        auto& kids = g->transform()->Children();
        // Pushing children in reverse puts the first one on top of the stack. For A with children
        // B and C, where B has child D, the order is A, B, D, C.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    bool handled = false;
    for (auto& t : targets)
        if (t && t->activeInHierarchy()) handled |= t->SendMessage(method, arg, false);
    if (!handled && requireReceiver) Log::Error("BroadcastMessage " + method + " has no receiver! (" + objectName + ")");
    return handled;
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
    World* w = World::Current();
    if (!w) return nullptr;
    auto slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        std::string rootName = nameOrPath.substr(0, slash);
        std::string rest = nameOrPath.substr(slash + 1);
        for (auto* r : w->Roots()) {
            // For "A/B/C" the root name is "A" and the rest "B/C". Several roots may share a name,
            // so a failed search under one goes on to the next.
            if (r->name() != rootName || r->IsDestroying()) continue;
            Transform* t = r->transform()->Find(rest);
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
        return nullptr;
    }
    for (auto* g : w->AllObjects(false))
        if (g->name() == nameOrPath && !g->IsDestroying()) return g;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    World* w = World::Current();
    if (!w) return nullptr;
    for (auto* g : w->AllObjects(false))
        if (g->CompareTag(tag) && !g->IsDestroying()) return g;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    if (World* w = World::Current())
        for (auto* g : w->AllObjects(false))
            if (g->CompareTag(tag) && !g->IsDestroying()) out.push_back(g);
    return out;
}

void Destroy(Object* target) {
    if (!target) return;
    if (auto* g = dynamic_cast<GameObject*>(target)) {
        if (g->world()) g->world()->Destroy(g);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->gameObject() && c->gameObject()->world()) c->gameObject()->world()->Destroy(c);
    }
}

void Destroy(Object* target, float delaySeconds) {
    if (!target) return;
    World* w = nullptr;
    if (auto* g = dynamic_cast<GameObject*>(target)) w = g->world();
    else if (auto* c = dynamic_cast<Component*>(target)) w = c->gameObject() ? c->gameObject()->world() : nullptr;
    if (w) w->Destroy(target, delaySeconds);
}

void DestroyImmediate(Object* target) {
    if (!target) return;
    World* w = nullptr;
    if (auto* g = dynamic_cast<GameObject*>(target)) w = g->world();
    else if (auto* c = dynamic_cast<Component*>(target)) w = c->gameObject() ? c->gameObject()->world() : nullptr;
    if (w) w->DestroyImmediate(target);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object && object->world()) object->world()->MarkKeepAcrossLoads(object);
}

namespace {

using CloneMap = std::unordered_map<const Object*, Object*>;

// Replaces references to cloned objects by their clones, also inside nested arrays and maps. A
// reference to something outside the copied tree is not in the map and keeps its target.
Value Remap(const Value& v, const CloneMap& map) {
    if (v.IsObject()) {
        auto it = map.find(v.AsObject());
        return it == map.end() ? v : Value(it->second);
    }
    if (auto* a = v.AsArray()) {
        ValueArray out;
        out.reserve(a->size());
        for (auto& e : *a) out.push_back(Remap(e, map));
        return out;
    }
    if (auto* m = v.AsMap()) {
        ValueMap out;
        for (auto& [k, e] : *m) out[k] = Remap(e, map);
        return out;
    }
    return v;
}

// Makes the copy of src and its descendants and records each source and clone in map. Component
// fields are left for later, because a field may refer to an object further on in the tree that
// has no clone yet.
GameObject* CloneTree(const GameObject* src, Transform* parent, World* world, CloneMap& map,
                      std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto* clone = new GameObject(src->name(), world);
    clone->SetTag(src->tag());
    clone->SetLayer(src->layer());
    clone->SetActive(src->activeSelf());
    Transform* st = src->transform();
    Transform* ct = clone->transform();
    if (parent) ct->SetParent(parent, false);
    ct->SetLocalPosition(st->localPosition());
    ct->SetLocalEulerAngles(st->localEulerAngles());
    ct->SetLocalScale(st->localScale());
    map[src] = clone;
    map[st] = ct;
    for (auto& c : src->Components()) {
        if (c.get() == st) continue;
        const TypeInfo* info = TypeRegistry::Of(*c);
        if (!info || !info->factory) {
            Log::Error("Instantiate: component of an unregistered type on " + src->name() + " is not copied");
            continue;
        }
        std::unique_ptr<Object> made = info->factory();
        auto* comp = dynamic_cast<Component*>(made.release());
        if (!comp) continue;
        clone->AttachComponent(std::unique_ptr<Component>(comp));
        map[c.get()] = comp;
        pairs.emplace_back(c.get(), comp);
    }
    for (auto* child : st->Children()) CloneTree(child->gameObject(), ct, world, map, pairs);
    return clone;
}

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    World* world = World::Current();
    if (!original || !world) {
        Log::Error("Instantiate: the object to copy is null");
        return nullptr;
    }
    // The checks above return before this, so every BeginConstruct meets its EndConstruct. The
    // copy is made in the current world, whichever world the original belongs to.
    world->BeginConstruct();
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject* clone = CloneTree(original, parent, world, map, pairs);
    for (auto& [src, dst] : pairs) {
        // No null check is needed: CloneTree adds a pair only after finding type info for the
        // source component.
        const TypeInfo* info = TypeRegistry::Of(*src);
        for (const FieldInfo* f : info->AllFields()) {
            Value v = f->get(*src);
            if (f->isReference) v = Remap(v, map);
            f->set(*dst, v);
        }
    }
    clone->SetName(original->name() + "(Clone)");
    world->EndConstruct();
    return clone;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Vector3 euler, Transform* parent) {
    GameObject* clone = nullptr;
    World* world = World::Current();
    if (!world) return nullptr;
    // Place before Awake runs, as a clone made at a position would be.
    world->BeginConstruct();
    // This opens and closes a construct bracket of its own inside the outer one, which must stay
    // open until the position and angles are set.
    clone = Instantiate(original, parent);
    if (clone) {
        clone->transform()->SetPosition(position);
        clone->transform()->SetEulerAngles(euler);
    }
    world->EndConstruct();
    return clone;
}

}  // namespace engine
