#include "engine/ui/EventTrigger.h"

#include "engine/core/TypeRegistry.h"

namespace engine::events {

void EventTrigger::Execute(EventTriggerType id, BaseEventData& eventData) {
    // A callback may add entries; the ones there when the event came are called.
    std::vector<Callback> due;
    for (const Entry& entry : triggers)
        if (entry.eventID == id)
            for (const Callback& c : entry.callback) due.push_back(c);
    for (auto& c : due)
        if (c) c(eventData);
}

ENGINE_REGISTER_FULL(EventTrigger, Behaviour, "EventTrigger", "engine.events.EventTrigger")

}  // namespace engine::events
