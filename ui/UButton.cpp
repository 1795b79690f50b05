#include "ui/UButton.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

ENGINE_REGISTER(UButton, engine::Behaviour, "UButton")

using engine::events::EventTriggerType;

void UButton::Awake() {
    if (!et) et = GetComponent<engine::events::EventTrigger>();
    if (!et) {
        // Without a trigger the button would never hear the pointer: give it one.
        engine::Log::Warning("UButton on '" + name() + "' has no event trigger; adding one");
        et = gameObject()->AddComponent<engine::events::EventTrigger>();
    }
    engine::Ref<UButton> self(this);
    AddEvent(EventTriggerType::PointerEnter, [self](engine::events::BaseEventData& e) {
        if (self) self->OnPointerEnter(e);
    });
    AddEvent(EventTriggerType::PointerDown, [self](engine::events::BaseEventData& e) {
        if (self) self->OnPointerDown(e);
    });
    AddEvent(EventTriggerType::PointerUp, [self](engine::events::BaseEventData& e) {
        if (self) self->OnPointerUp(e);
    });
    AddEvent(EventTriggerType::PointerExit, [self](engine::events::BaseEventData& e) {
        if (self) self->OnPointerExit(e);
    });
    Initialize();
}

void UButton::AddEvent(EventTriggerType eventType, engine::events::EventTrigger::Callback callback) {
    engine::events::EventTrigger::Entry entry;
    entry.eventID = eventType;
    entry.callback.push_back(std::move(callback));
    et->triggers.push_back(std::move(entry));
}

void UButton::OnPointerEnter(engine::events::BaseEventData&) {
    isIn = true;
    if (isDown) OnHoverOver();
}

void UButton::OnPointerDown(engine::events::BaseEventData&) {
    isDown = true;
    OnHoverOver();
}

void UButton::OnPointerUp(engine::events::BaseEventData&) {
    isDown = false;
    if (isIn) OnHoverOut();
}

void UButton::OnPointerExit(engine::events::BaseEventData&) {
    isIn = false;
    if (isDown) OnHoverOut();
}
