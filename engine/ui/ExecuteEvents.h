#pragma once
// Delivers one event to the handlers of one kind: on an object itself (Execute), or
// on the first object up from it that has such a handler (ExecuteHierarchy). Only
// enabled handlers on active objects take events; a handler that destroys another
// during the delivery is skipped once gone.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventInterfaces.h"

namespace engine::events::ExecuteEvents {

// The components of the object that take events of kind H, in component order.
template <typename H>
std::vector<Ref<Component>> Handlers(const GameObject* target) {
    std::vector<Ref<Component>> out;
    if (!target || !target->activeInHierarchy() || target->IsDestroying()) return out;
    for (const auto& c : target->Components()) {
        if (!dynamic_cast<H*>(c.get()) || c->IsDestroying()) continue;
        if (c->IsBehaviour() && !static_cast<const Behaviour*>(c.get())->isActiveAndEnabled()) continue;
        out.emplace_back(c.get());
    }
    return out;
}

template <typename H>
bool CanHandle(const GameObject* target) {
    return !Handlers<H>(target).empty();
}

// Calls method on every handler of kind H on target; true when there was one.
template <typename H, typename D>
bool Execute(GameObject* target, D& eventData, void (H::*method)(D&)) {
    auto handlers = Handlers<H>(target);
    for (auto& ref : handlers)
        if (Component* c = ref.get()) (dynamic_cast<H*>(c)->*method)(eventData);
    return !handlers.empty();
}

// The object itself or its nearest ancestor with a handler of kind H; none when none has.
template <typename H>
GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* g = root; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
        if (CanHandle<H>(g)) return g;
    return nullptr;
}

// Execute on the first object from root upwards that handles H; that object, or none.
template <typename H, typename D>
GameObject* ExecuteHierarchy(GameObject* root, D& eventData, void (H::*method)(D&)) {
    GameObject* handler = GetEventHandler<H>(root);
    if (handler) Execute(handler, eventData, method);
    return handler;
}

}  // namespace engine::events::ExecuteEvents
