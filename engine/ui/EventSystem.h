#pragma once
// The engine UI's event system: once a frame, after the behaviours' starts and before
// their updates, it finds what the pointer is over on the canvases and delivers pointer
// enter, exit, down, up and click, the drag events (a drag begins once the pointer has
// moved the drag threshold from the press) and arrow-key moves to the selected object.
// One event system is current: the first enabled one. Without one, nothing on the
// canvases takes input (elements can still be sent events directly).
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

namespace engine {
template <typename T>
class TypeBuilder;
class GameObject;
}  // namespace engine

namespace engine::events {

class EventSystem : public Behaviour {
public:
    // Pixels the pointer must move from the press before a drag begins.
    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;

    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected.get(); }
    bool alreadySelecting() const { return selecting; }
    // Deselects the old object and selects the new one (none: nothing selected).
    void SetSelectedGameObject(GameObject* object);
    void SetSelectedGameObject(GameObject* object, BaseEventData& eventData);

    // The UI elements under a screen point, the one on top first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The pointer is over a UI element.
    bool IsPointerOverGameObject() const;
    // The pointer's record as this frame left it.
    const PointerEventData& pointer() const { return mouse; }

    void OnEnable() override;
    void OnDisable() override;

    // Engine only: the current event system's frame, run by its engine hook.
    static void StepCurrent();

    static void Reflect(TypeBuilder<EventSystem>& t);

private:
    void Process();
    void ProcessPress(bool pressed, bool released);
    void ProcessMove();
    void ProcessDrag();
    void ProcessNavigation();
    void HandlePointerExitAndEnter(GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* pressed);

    Ref<GameObject> selected;
    bool selecting = false;
    PointerEventData mouse{this};
    bool hasPosition = false;
};

}  // namespace engine::events
