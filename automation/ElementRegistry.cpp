// The registry of elements handed to the driver and the resolution of element ids.
#include <charconv>
#include <unordered_map>

#include "automation/Element.h"
#include "automation/JobRequest.h"
#include "automation/Sticky.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace HCP {

namespace {

// Dead entries go when an entry is made once the registry has doubled since the last sweep.
std::size_t& SweepAt() {
    // The threshold starts at 64 and is handed out by reference, so RegisterElement can both
    // compare against it and move it after a sweep.
    static std::size_t at = 64;
    return at;
}

// A component counts as dead as soon as its object is being destroyed, even if the component
// itself is not marked yet. Null is dead too.
bool Alive(const engine::Component* c) {
    return c && !c->IsDestroying() && c->gameObject() && !c->gameObject()->IsDestroying();
}

// With no current world the list is empty, so a lookup ends in its ordinary "not found" error
// instead of a null dereference.
std::vector<engine::GameObject*> LoadedObjects() {
    engine::World* world = engine::World::Current();
    return world ? world->AllObjects(true) : std::vector<engine::GameObject*>{};
}

// Takes ids of the form ConstructElementId writes for sticky objects, the sticky id, a colon and a
// component type name. The first live object carrying the sticky id decides, and the component is
// then looked up on that object by type name.
engine::Component* ByStickyId(const std::string& id) {
    const std::string stickyId = ElementId::ObjectPart(id).value_or("");
    Sticky* sticky = nullptr;
    for (engine::GameObject* g : LoadedObjects()) {
        if (g->IsDestroying()) continue;
        for (Sticky* s : g->GetComponents<Sticky>())
            if (s->Id() == stickyId) {
                sticky = s;
                break;
            }
        // The inner break leaves only the loop over one object's stickies; this one ends the
        // search at the first match.
        if (sticky) break;
    }
    if (!sticky) throw CommandError("No element carries the sticky id " + stickyId);
    const std::string typeName = ElementId::ComponentPart(id);
    // Checking the type name first separates a misspelt type from an object that merely lacks the
    // component.
    if (!engine::TypeRegistry::Find(typeName)) throw CommandError("No component type is named " + typeName);
    engine::Component* c = sticky->gameObject()->GetComponent(typeName);
    if (!c) throw CommandError(sticky->name() + " has no " + typeName);
    return c;
}

engine::Component* ByInstanceId(const std::string& id) {
    int number = 0;
    auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    // The whole text must be a number: for "12a" the conversion stops at the "a", end falls short
    // and the id is refused. A value too large for int sets error.
    if (error != std::errc() || end != id.data() + id.size() || id.empty())
        throw CommandError("The element id '" + id + "' is not a number");
    for (engine::GameObject* g : LoadedObjects()) {
        if (g->IsDestroying()) continue;
        for (const auto& c : g->Components())
            if (c->GetInstanceID() == number && Alive(c.get())) return c.get();
    }
    throw CommandError("No loaded element has the id " + id);
}

}  // namespace

JobRequest::TouchedElements& JobRequest::s_touchedElements() {
    static TouchedElements registry;
    return registry;
}

// The component must be non-null and attached to an object, as neither is checked here.
std::string JobRequest::ConstructElementId(const engine::Component* component) {
    if (auto* sticky = component->gameObject()->GetComponent<Sticky>())
        return sticky->Id() + ":" + Element::GetName(component);
    return std::to_string(component->GetInstanceID());
}

void JobRequest::RegisterElement(const std::string& id, engine::Component* component) {
    TouchedElements& registry = s_touchedElements();
    registry[id] = component;
    if (registry.size() < SweepAt()) return;
    // Sweeping comes before the new threshold, which is taken from the survivors: 50 left put the
    // next sweep at 100 entries, 10 left put it at 64.
    std::erase_if(registry, [](const auto& entry) { return !Alive(entry.second.get()); });
    SweepAt() = std::max<std::size_t>(64, registry.size() * 2);
}

engine::Component* JobRequest::GetElementById(const std::string& id) {
    TouchedElements& registry = s_touchedElements();
    if (auto it = registry.find(id); it != registry.end()) {
        if (Alive(it->second.get())) return it->second.get();
        // A sticky may stand on a new object by now (the screen was loaded again). Dead
        // entries stay until the next sweep, so the answer stays the same until then.
        if (!ElementId::IsSticky(id)) throw CommandError("The element " + id + " has been destroyed");
    }
    engine::Component* element = ElementId::IsSticky(id) ? ByStickyId(id) : ByInstanceId(id);
    // Storing the result spares the next lookup the scan and replaces the dead entry of a sticky
    // id.
    RegisterElement(id, element);
    return element;
}

// Counts dead entries that no sweep has removed yet.
std::size_t JobRequest::TouchedElementCount() { return s_touchedElements().size(); }

}  // namespace HCP
