/*
 * Passes each kind of UI event on to stored functions, so a reaction can be attached without
 * writing a handler class. Every handler override does one thing, calling Execute with the
 * matching kind and the event's record, and Execute picks the callbacks out of triggers.
 */
#pragma once
// Takes every event of the event system on its object and calls the callbacks of the
// entries listed for that event's kind, in list order.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace engine::events {

// The numbers skip 7 and 8, so a name list indexed by value, as NameOf takes, would not line up
// after Drop.
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
};

// Implements the interfaces whatever triggers holds, so a lookup by interface can settle on this
// object, and not go on to a parent, even when no entry wants the event.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler {
public:
    using Callback = std::function<void(BaseEventData&)>;
    struct Entry {
        // An entry whose kind is left alone answers clicks.
        EventTriggerType eventID = EventTriggerType::PointerClick;
        std::vector<Callback> callback;
    };

    std::vector<Entry> triggers;

    // Callbacks get the base type: one that needs the pointer's position must cast to
    // PointerEventData, one for Move to AxisEventData. It is the sender's own record, so a Use()
    // on it shows outside.
    void OnPointerEnter(PointerEventData& e) override { Execute(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Execute(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Execute(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Execute(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Execute(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Execute(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Execute(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Execute(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Execute(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Execute(EventTriggerType::Drop, e); }
    void OnSelect(BaseEventData& e) override { Execute(EventTriggerType::Select, e); }
    void OnDeselect(BaseEventData& e) override { Execute(EventTriggerType::Deselect, e); }
    void OnMove(AxisEventData& e) override { Execute(EventTriggerType::Move, e); }

    static void Reflect(TypeBuilder<EventTrigger>&) {}

private:
    // Runs copies taken beforehand, so a callback removed by an earlier one is still called for
    // this event.
    void Execute(EventTriggerType id, BaseEventData& eventData);
};

}  // namespace engine::events
