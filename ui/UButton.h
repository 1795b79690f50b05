#pragma once
// The base of buttons on the engine UI: it listens to its object's event trigger and
// turns the four pointer events into "held" (OnHoverOver) and "let go or left"
// (OnHoverOut). A press shows the held state, sliding off the released one, sliding
// back on while still pressed the held one again; letting go outside does nothing more.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/EventTrigger.h"

class UButton : public engine::Behaviour {
public:
    // The object's event trigger, from the scene data (or the object's own).
    engine::Ref<engine::events::EventTrigger> et;
    bool isIn = false;
    bool isDown = false;

    // A new entry of that event type on the trigger whose callbacks hold the callback.
    void AddEvent(engine::events::EventTriggerType eventType, engine::events::EventTrigger::Callback callback);

    void OnPointerEnter(engine::events::BaseEventData& eventData);
    void OnPointerDown(engine::events::BaseEventData& eventData);
    void OnPointerUp(engine::events::BaseEventData& eventData);
    void OnPointerExit(engine::events::BaseEventData& eventData);

    void Awake() override;

    virtual void Initialize() {}
    virtual void OnHoverOver() = 0;
    virtual void OnHoverOut() = 0;

    static void Reflect(engine::TypeBuilder<UButton>& t) { t.Field("et", &UButton::et); }
};
