#pragma once
// What the event system hands to a handler: the base record (which event system,
// whether a handler used it), a pointer's record (positions, the objects it pressed,
// entered and drags) and a navigation move's record.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Camera;
}  // namespace engine

namespace engine::events {

class EventSystem;

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem = nullptr);
    virtual ~BaseEventData() = default;

    EventSystem* eventSystem() const { return system.get(); }
    GameObject* selectedObject() const;
    // A handler that uses the event keeps it from going on (a scroll rect taking a drag).
    void Use() { isUsed = true; }
    bool used() const { return isUsed; }
    void Reset() { isUsed = false; }

private:
    Ref<EventSystem> system;
    bool isUsed = false;
};

// One element under a screen point: its object, the camera it is seen through (none
// on an overlay canvas) and where it stands among the others.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Camera> camera;
    Vector3 worldPosition;
    float distance = 0;
    int sortingOrder = 0;  // of its canvas
    int depth = 0;         // drawing order within its canvas: later lies on top
    bool isValid() const { return gameObject.get() != nullptr; }
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    using BaseEventData::BaseEventData;

    int pointerId = -1;
    Vector2 position;       // screen pixels from the bottom-left
    Vector2 delta;          // since the last frame
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;
    float clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;
    InputButton button = InputButton::Left;

    Ref<GameObject> pointerEnter;     // the object the pointer is over
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> rawPointerPress;  // the object under the press, handler or not
    Ref<GameObject> pointerDrag;      // the object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
    // The camera of the press (none on an overlay canvas).
    Camera* pressEventCamera() const { return pointerPressRaycast.camera.get(); }
    Camera* enterEventCamera() const { return pointerCurrentRaycast.camera.get(); }
};

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
    // The direction a vector points most along; None for a zero vector.
    static MoveDirection DetermineMoveDirection(Vector2 v);
};

}  // namespace engine::events
