#pragma once
// A control's event (a click, a toggle's new state, an input field's text): listeners
// added in code, then the calls the scene file binds (a target object and a message
// name), each sent the event's value as its argument.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/ValueCodec.h"

namespace engine::ui {

struct PersistentCall {
    Ref<Object> target;  // an object, or a component of the object to send to
    std::string method;
};

template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) { return listeners.Add(std::move(listener)); }
    void RemoveListener(int id) { listeners.Remove(id); }
    void RemoveAllListeners() { listeners.Clear(); }

    void Invoke(Args... args) {
        listeners.Invoke(args...);
        Value argument = MessageArgument(args...);
        for (const PersistentCall& call : persistentCalls) {
            GameObject* object = dynamic_cast<GameObject*>(call.target.get());
            if (auto* c = dynamic_cast<Component*>(call.target.get())) object = c->gameObject();
            if (object && !call.method.empty()) object->SendMessage(call.method, argument, true);
        }
    }

    std::vector<PersistentCall> persistentCalls;

private:
    static Value MessageArgument() { return {}; }
    template <typename A>
    static Value MessageArgument(const A& a) {
        return ValueCodec<std::decay_t<A>>::To(a);
    }

    Event<Args...> listeners;
};

}  // namespace engine::ui

namespace engine {

template <>
struct ValueCodec<ui::PersistentCall> {
    static constexpr bool isReference = true;
    static Value To(const ui::PersistentCall& c) {
        return ValueMap{{"target", c.target ? Value(c.target.get()) : Value()}, {"method", c.method}};
    }
    static bool From(const Value& v, ui::PersistentCall& out) {
        const ValueMap* m = v.AsMap();
        if (!m) return false;
        out.target = m->count("target") ? m->at("target").AsObject() : nullptr;
        out.method = m->count("method") ? m->at("method").GetString() : "";
        return true;
    }
};

}  // namespace engine
