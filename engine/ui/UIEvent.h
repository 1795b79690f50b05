#pragma once
// A control's event (a click, a toggle's new state, an input field's text): listeners
// added in code, then the calls the scene file binds (a target object and a message
// name), each sent the event's value as its argument.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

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

    int AddListener(Listener listener) {
        listeners.push_back({++lastId, std::move(listener)});
        return lastId;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners.size()); }

    void Invoke(Args... args) {
        auto copy = listeners;
        for (auto& [id, listener] : copy)
            if (listener) listener(args...);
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

    std::vector<std::pair<int, Listener>> listeners;
    int lastId = 0;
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
