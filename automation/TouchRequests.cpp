// The commands that touch the screen for the driver: pointer events delivered to an
// element's object through the engine UI's event system, the toolkit's simulated
// click, and the texts of UI labels and input fields.
#include "automation/Requests.h"
#include "automation/Server.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/UIItem.h"

namespace HCP::Requests {

namespace {

using engine::GameObject;
using engine::events::PointerEventData;
namespace ExecuteEvents = engine::events::ExecuteEvents;

std::unique_ptr<JobResponse> Done() { return std::make_unique<Responses::StringResponse>(); }

// Looks the element up anew on each call; a request without an elementId looks up the empty id.
GameObject* TargetOf(const JobRequest& request) {
    return JobRequest::GetElementById(request.Data().Text("elementId").value_or(""))->gameObject();
}

// A pointer record of the current event system at the request's (x, y); the press
// position too when asked, else left at (0, 0).
PointerEventData Pointer(const JobRequest& request, bool withPress) {
    // Each call makes a fresh record, so nothing carries over from a press to its release except
    // what the request itself holds.
    PointerEventData data(engine::events::EventSystem::current());
    data.position = {request.Data().Number("x"), request.Data().Number("y")};
    if (withPress) data.pressPosition = data.position;
    return data;
}

void Click(GameObject* target, const JobRequest& request) {
    PointerEventData data = Pointer(request, true);
    ExecuteEvents::Execute(target, data, &engine::events::IPointerClickHandler::OnPointerClick);
}

}  // namespace

std::unique_ptr<JobResponse> ClickElement::Process() {
    // Held as a Ref, not a plain pointer, so that the test after the click can tell whether the
    // object is still there.
    engine::Ref<GameObject> target = TargetOf(*this);
    Click(target, *this);
    // The click may have taken the object away.
    if (target)
        if (auto* item = target->GetComponent<UIItem>()) item->SimulateClick();
    return Done();
}

// No elementId is read: the click goes to the object carrying the Server, at the request's (x, y).
// With no world or no server nothing is sent, and the answer is the same.
std::unique_ptr<JobResponse> ComplexTapElement::Process() {
    Server* server = nullptr;
    if (engine::World* world = engine::World::Current()) server = world->FindObjectOfType<Server>();
    if (server) Click(server->gameObject(), *this);
    return Done();
}

// Sends the press alone; the release is a separate request, TouchUpElement, and no state is kept
// between the two.
std::unique_ptr<JobResponse> TouchDownElement::Process() {
    PointerEventData data = Pointer(*this, false);
    ExecuteEvents::Execute(TargetOf(*this), data, &engine::events::IPointerDownHandler::OnPointerDown);
    return Done();
}

std::unique_ptr<JobResponse> TouchUpElement::Process() {
    PointerEventData data = Pointer(*this, false);
    ExecuteEvents::Execute(TargetOf(*this), data, &engine::events::IPointerUpHandler::OnPointerUp);
    return Done();
}

std::unique_ptr<JobResponse> TouchMoveElement::Process() {
    // A navigation move, not a drag: its vector is the record's position.
    PointerEventData pointer = Pointer(*this, false);
    // Only the event system and the position are taken from the pointer record, so x 0 and y 1
    // make the move vector (0, 1).
    engine::events::AxisEventData data(pointer.eventSystem());
    data.moveVector = pointer.position;
    data.moveDir = engine::events::AxisEventData::DetermineMoveDirection(pointer.position);
    ExecuteEvents::Execute(TargetOf(*this), data, &engine::events::IMoveHandler::OnMove);
    return Done();
}

// Derives the stage from the clock, not from a count of calls. Pressed at time 10 with duration 2,
// it waits while the time is below 12 and releases on the first call at 12 or later.
TouchLongClickElement::EState TouchLongClickElement::State() const {
    if (!begun) return EState::STAGE_1;
    return engine::Time::time() < m_endTime ? EState::STAGE_2 : EState::STAGE_3;
}

// One long press spans several calls on the same object: the press and the wait return null,
// meaning not finished yet, and only the release returns a response. Even with duration 0 the
// press and the release fall in separate calls.
std::unique_ptr<JobResponse> TouchLongClickElement::Process() {
    switch (State()) {
        case EState::STAGE_1:
            return ProcessDown();
        case EState::STAGE_2:
            return ProcessWait();
        case EState::STAGE_3:
            return ProcessUp();
    }
    return nullptr;
}

std::unique_ptr<JobResponse> TouchLongClickElement::ProcessDown() {
    m_startTime = engine::Time::time();
    // The duration is added as it stands, so it is in the unit of Time::time().
    m_endTime = m_startTime + Data().Number("duration");
    begun = true;
    PointerEventData data = Pointer(*this, true);
    ExecuteEvents::Execute(TargetOf(*this), data, &engine::events::IPointerDownHandler::OnPointerDown);
    return nullptr;
}

std::unique_ptr<JobResponse> TouchLongClickElement::ProcessWait() { return nullptr; }

std::unique_ptr<JobResponse> TouchLongClickElement::ProcessUp() {
    // Puts the object back in its first stage before the element is looked up, so the state is
    // cleared even if that lookup throws. A further call would begin a new press.
    m_startTime = m_endTime = 0;
    begun = false;
    PointerEventData data = Pointer(*this, true);
    // The element is found by its id again, not remembered from the press.
    ExecuteEvents::Execute(TargetOf(*this), data, &engine::events::IPointerUpHandler::OnPointerUp);
    return Done();
}

std::unique_ptr<JobResponse> SetElementText::Process() {
    GameObject* target = TargetOf(*this);
    // A missing text counts as empty: with replace it empties the target, without it the content
    // stays as it was.
    const std::string text = Data().Text("text").value_or("");
    const bool replace = Data().Bool("replace");
    Data().Bool("unicodeKeyboard");
    if (auto* label = target->GetComponent<engine::ui::Text>()) {
        // With "ab" showing and "cd" sent, replace gives "cd", otherwise "abcd". A label wins over
        // an input field when the object has both.
        label->text = replace ? text : label->text + text;
    } else if (auto* field = target->GetComponent<engine::ui::InputField>()) {
        field->SetText(replace ? text : field->text() + text);
    } else {
        // Thrown before anything has been changed.
        throw CommandError(target->name() + " has neither a UI text nor an input field");
    }
    return Done();
}

// Works on labels only: an object with just an input field is refused here, though SetElementText
// accepts one.
std::unique_ptr<JobResponse> ClearElementText::Process() {
    GameObject* target = TargetOf(*this);
    auto* label = target->GetComponent<engine::ui::Text>();
    if (!label) throw CommandError(target->name() + " has no UI text");
    label->text.clear();
    return Done();
}

}  // namespace HCP::Requests
