#pragma once
// The base of the controls (button, toggle, input field): whether it takes input,
// the graphic it tints by state (normal, highlighted, pressed, selected, disabled),
// selection by the event system on press, and navigation between controls by
// arrow-key moves.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace engine::ui {

class Graphic;

class Selectable : public Behaviour,
                   public events::IPointerDownHandler,
                   public events::IPointerUpHandler,
                   public events::IPointerEnterHandler,
                   public events::IPointerExitHandler,
                   public events::ISelectHandler,
                   public events::IDeselectHandler,
                   public events::IMoveHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable, and every canvas group above allows it.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    // Makes this the event system's selected object.
    void Select();
    SelectionState CurrentState() const;
    // The nearest enabled, interactable control in the direction (screen space); none when none lies that way.
    Selectable* FindSelectable(Vector2 direction) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(events::PointerEventData& eventData) override;
    void OnPointerUp(events::PointerEventData& eventData) override;
    void OnPointerEnter(events::PointerEventData& eventData) override;
    void OnPointerExit(events::PointerEventData& eventData) override;
    void OnSelect(events::BaseEventData& eventData) override;
    void OnDeselect(events::BaseEventData& eventData) override;
    void OnMove(events::AxisEventData& eventData) override;

    std::string transitionName() const;
    void SetTransitionName(const std::string& name);
    static void Reflect(TypeBuilder<Selectable>& t);

protected:
    void UpdateState();

private:
    bool isPointerInside = false;
    bool isPointerDown = false;
    bool hasSelection = false;
};

}  // namespace engine::ui
