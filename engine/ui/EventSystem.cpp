/*
 * Turns the polled mouse and arrow keys into handler calls on UI objects. Once a frame the hook
 * steps the first enabled system, which raycasts the canvases, then handles press and release,
 * hover, drag and navigation in that order. The pointer steps share one mouse record: a press
 * stores its position, the pressed object and the drag target, and later steps and frames read
 * them until the release. Handlers get that same record, so the order of assignments around each
 * call decides what they see.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/EngineHook.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::events {

namespace {

// Two presses on the same object closer than this count as one multiple click.
constexpr float kMultiClickSeconds = 0.3f;

std::vector<Ref<EventSystem>>& Enabled() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

EngineHook& FrameHook() {
    static auto* hook = new EngineHook(Engine::Phase::BeforeUpdate, [] { EventSystem::StepCurrent(); });
    return *hook;
}

GameObject* ParentOf(GameObject* g) {
    Transform* p = g ? g->transform()->parent() : nullptr;
    return p ? p->gameObject() : nullptr;
}

// The nearest object on both parent chains, which may be a or b itself; null if either is null or
// they share no root.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = ParentOf(x))
        for (GameObject* y = b; y; y = ParentOf(y))
            if (x == y) return x;
    return nullptr;
}

}  // namespace

BaseEventData::BaseEventData(EventSystem* eventSystem) : system(eventSystem) {}

GameObject* BaseEventData::selectedObject() const {
    EventSystem* s = eventSystem();
    return s ? s->currentSelectedGameObject() : nullptr;
}

MoveDirection AxisEventData::DetermineMoveDirection(Vector2 v) {
    if (v.SqrMagnitude() == 0) return MoveDirection::None;
    // A tie goes to the vertical: (1, 1) gives Up, (-3, 2) gives Left.
    if (std::fabs(v.x) > std::fabs(v.y)) return v.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return v.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

EventSystem* EventSystem::current() {
    auto& systems = Enabled();
    // Empty references go first, so the front one can be used. The list is in enabling order, so
    // disabling the current system hands over to the next.
    std::erase_if(systems, [](const Ref<EventSystem>& s) { return !s; });
    return systems.empty() ? nullptr : systems.front().get();
}

void EventSystem::OnEnable() {
    Enabled().emplace_back(this);
    FrameHook().Ensure();
}

void EventSystem::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<EventSystem>& s) { return !s || s.get() == this; });
}

void EventSystem::StepCurrent() {
    if (EventSystem* system = current()) system->Process();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    BaseEventData data(this);
    SetSelectedGameObject(object, data);
}

void EventSystem::SetSelectedGameObject(GameObject* object, BaseEventData& eventData) {
    if (selecting) {
        Log::Error("Attempting to select " + (object ? object->name() : std::string("nothing")) +
                   " while already selecting an object.");
        return;
    }
    if (object == selected.get()) return;
    // A handler that selects again from inside OnDeselect or OnSelect is refused with the error
    // above, so changes never nest. The new object is stored between the two calls: OnDeselect
    // still sees the old selection, OnSelect the new.
    selecting = true;
    ExecuteEvents::Execute(selected.get(), eventData, &IDeselectHandler::OnDeselect);
    selected = object;
    ExecuteEvents::Execute(object, eventData, &ISelectHandler::OnSelect);
    selecting = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 point) {
    struct Hit {
        RaycastResult result;
        float cameraDepth;
    };
    std::vector<Hit> hits;
    for (ui::Canvas* canvas : ui::Canvas::RootCanvases()) {
        Camera* cam = canvas->EventCamera();
        if (cam && !cam->pixelRect().Contains(point)) continue;
        std::vector<ui::Graphic*> graphics = canvas->GraphicsInDrawOrder();
        // The index counts skipped graphics too, so depth stays the place in the full drawing
        // order.
        for (int i = 0; i < static_cast<int>(graphics.size()); ++i) {
            ui::Graphic* g = graphics[i];
            ui::RectTransform* rect = g->rectTransform();
            if (!g->enabled() || !g->raycastTarget || !rect) continue;
            if (!ui::CanvasGroup::BlocksRaycastsAt(g->gameObject()) || !rect->ContainsScreenPoint(point, cam)) continue;
            // What a scroll rect's view cuts off is not there to touch.
            if (!ui::ScrollRect::ShowsPoint(g->gameObject(), point, cam)) continue;
            Hit hit;
            hit.result.gameObject = g->gameObject();
            hit.result.camera = cam;
            hit.result.worldPosition = g->transform()->position();
            // Measured along the view direction, not straight to the element: 3 to the side and 4
            // ahead gives 4, not 5.
            hit.result.distance =
                cam ? Vector3::Dot(hit.result.worldPosition - cam->transform()->position(), cam->forward()) : 0;
            hit.result.sortingOrder = canvas->sortingOrder;
            hit.result.depth = i;
            // Overlay canvases lie above everything a camera draws.
            hit.cameraDepth = cam ? cam->depth : std::numeric_limits<float>::infinity();
            hits.push_back(hit);
        }
    }
    // Top element first: camera depth, then canvas order, then drawing order, higher first, and
    // last the smaller distance. Two overlay hits have equal infinite depths and so go on to
    // sortingOrder.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
        if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
        if (a.result.depth != b.result.depth) return a.result.depth > b.result.depth;
        return a.result.distance < b.result.distance;
    });
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.result);
    return out;
}

bool EventSystem::IsPointerOverGameObject() const { return mouse.pointerEnter.get() != nullptr; }

void EventSystem::Process() {
    Vector3 p = Input::mousePosition();
    Vector2 position{p.x, p.y};
    // The first frame has no earlier position, and a jump from (0, 0) would count as movement.
    mouse.delta = hasPosition ? position - mouse.position : Vector2{};
    mouse.position = position;
    hasPosition = true;
    mouse.Reset();
    std::vector<RaycastResult> hits = RaycastAll(position);
    mouse.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();

    ProcessPress(Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
    ProcessMove();
    ProcessDrag();
    ProcessNavigation();
}

// The press part runs first and fills what the release part reads, so both in one frame can still
// make a click.
void EventSystem::ProcessPress(bool pressed, bool released) {
    GameObject* over = mouse.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
        mouse.eligibleForClick = true;
        // With no delta, ProcessDrag returns early this frame, so a drag begins on a later one at
        // the soonest.
        mouse.delta = {};
        mouse.dragging = false;
        mouse.useDragThreshold = true;
        mouse.pressPosition = mouse.position;
        mouse.pointerPressRaycast = mouse.pointerCurrentRaycast;
        // Done before OnPointerDown, so an object selected by that handler stays selected.
        DeselectIfSelectionChanged(over);
        if (mouse.pointerEnter.get() != over) HandlePointerExitAndEnter(over);

        GameObject* pressedObject = ExecuteEvents::ExecuteHierarchy(over, mouse, &IPointerDownHandler::OnPointerDown);
        // With no taker of the down event, an object that handles just clicks is still remembered
        // as pressed, or its click could not match on release.
        if (!pressedObject) pressedObject = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        float now = Time::unscaledTime();
        if (pressedObject && pressedObject == mouse.pointerPress.get() && now - mouse.clickTime < kMultiClickSeconds)
            ++mouse.clickCount;
        else
            mouse.clickCount = 1;
        mouse.clickTime = now;
        mouse.pointerPress = pressedObject;
        mouse.rawPointerPress = over;
        mouse.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
        if (mouse.pointerDrag)
            ExecuteEvents::Execute(mouse.pointerDrag.get(), mouse,
                                   &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        ExecuteEvents::Execute(mouse.pointerPress.get(), mouse, &IPointerUpHandler::OnPointerUp);
        // A click needs the handler under the pointer now to be the pressed one: sliding off a
        // button before the release gives OnPointerUp and no click. A drop goes to what lies under
        // the pointer, before the dragged object gets OnEndDrag.
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        if (mouse.pointerPress && mouse.pointerPress.get() == clickHandler && mouse.eligibleForClick)
            ExecuteEvents::Execute(mouse.pointerPress.get(), mouse, &IPointerClickHandler::OnPointerClick);
        else if (mouse.pointerDrag && mouse.dragging)
            ExecuteEvents::ExecuteHierarchy(over, mouse, &IDropHandler::OnDrop);
        mouse.eligibleForClick = false;
        mouse.pointerPress = nullptr;
        mouse.rawPointerPress = nullptr;
        if (mouse.pointerDrag && mouse.dragging)
            ExecuteEvents::Execute(mouse.pointerDrag.get(), mouse, &IEndDragHandler::OnEndDrag);
        mouse.dragging = false;
        mouse.pointerDrag = nullptr;
        if (over != mouse.pointerEnter.get()) {
            // Leaving to nothing first gives shared parents an exit and a new enter too, which a
            // plain move would spare them.
            HandlePointerExitAndEnter(nullptr);
            HandlePointerExitAndEnter(over);
        }
    }
}

void EventSystem::ProcessMove() { HandlePointerExitAndEnter(mouse.pointerCurrentRaycast.gameObject.get()); }

void EventSystem::ProcessDrag() {
    if (!mouse.pointerDrag || !mouse.IsPointerMoving()) return;
    if (!mouse.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold);
        // Squares are compared, which saves a root: with threshold 10, a move of (6, 8) gives 36 +
        // 64 = 100 and just begins the drag.
        bool far = (mouse.pressPosition - mouse.position).SqrMagnitude() >= threshold * threshold;
        // The press turns useDragThreshold on before OnInitializePotentialDrag, so a handler can
        // turn it off there to drag from the first movement.
        if (mouse.useDragThreshold && !far) return;
        ExecuteEvents::Execute(mouse.pointerDrag.get(), mouse, &IBeginDragHandler::OnBeginDrag);
        mouse.dragging = true;
    }
    // A drag takes the press: the pressed control lets go without a click.
    if (mouse.pointerPress && mouse.pointerPress.get() != mouse.pointerDrag.get()) {
        ExecuteEvents::Execute(mouse.pointerPress.get(), mouse, &IPointerUpHandler::OnPointerUp);
        mouse.eligibleForClick = false;
        mouse.pointerPress = nullptr;
        mouse.rawPointerPress = nullptr;
    }
    if (mouse.pointerDrag) ExecuteEvents::Execute(mouse.pointerDrag.get(), mouse, &IDragHandler::OnDrag);
}

void EventSystem::ProcessNavigation() {
    if (!sendNavigationEvents || !selected) return;
    Vector2 move;
    // One move a frame at most: if several keys go down together, left wins over right, then up,
    // then down.
    if (Input::GetKeyDown(KeyCode::LeftArrow))
        move = {-1, 0};
    else if (Input::GetKeyDown(KeyCode::RightArrow))
        move = {1, 0};
    else if (Input::GetKeyDown(KeyCode::UpArrow))
        move = {0, 1};
    else if (Input::GetKeyDown(KeyCode::DownArrow))
        move = {0, -1};
    else
        return;
    AxisEventData data(this);
    data.moveVector = move;
    data.moveDir = AxisEventData::DetermineMoveDirection(move);
    ExecuteEvents::Execute(selected.get(), data, &IMoveHandler::OnMove);
}

// Moves the hover to newEnter, telling just the objects that change. From a button's label to the
// button, the label gets an exit and the button nothing; the other way, the label gets an enter.
// With no old object, the whole chain up to the root is entered.
void EventSystem::HandlePointerExitAndEnter(GameObject* newEnter) {
    if (!newEnter || !mouse.pointerEnter) {
        auto hovered = mouse.hovered;
        for (auto& h : hovered) ExecuteEvents::Execute(h.get(), mouse, &IPointerExitHandler::OnPointerExit);
        mouse.hovered.clear();
        if (!newEnter) {
            mouse.pointerEnter = nullptr;
            return;
        }
    }
    if (mouse.pointerEnter.get() == newEnter) return;
    GameObject* common = CommonRoot(mouse.pointerEnter.get(), newEnter);
    for (GameObject* t = mouse.pointerEnter.get(); t && t != common; t = ParentOf(t)) {
        ExecuteEvents::Execute(t, mouse, &IPointerExitHandler::OnPointerExit);
        std::erase_if(mouse.hovered, [t](const Ref<GameObject>& h) { return !h || h.get() == t; });
    }
    mouse.pointerEnter = newEnter;
    for (GameObject* t = newEnter; t && t != common; t = ParentOf(t)) {
        ExecuteEvents::Execute(t, mouse, &IPointerEnterHandler::OnPointerEnter);
        mouse.hovered.emplace_back(t);
    }
}

// Clears the selection unless the select handler found for the pressed object is the selected one.
// It never selects the pressed object; that is left to handlers.
void EventSystem::DeselectIfSelectionChanged(GameObject* pressed) {
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(pressed);
    if (selectable != selected.get()) SetSelectedGameObject(nullptr);
}

// Selection and pointer state are not registered, just these two settings.
void EventSystem::Reflect(TypeBuilder<EventSystem>& t) {
    t.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
        .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents);
}

ENGINE_REGISTER_FULL(EventSystem, Behaviour, "EventSystem", "engine.events.EventSystem")

}  // namespace engine::events
