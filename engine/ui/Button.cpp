/*
 * Turns a left click into onClick, provided the button is active, enabled and interactable, and
 * exposes the event's persistent calls as a reflected property.
 */
#include "engine/ui/Button.h"

#include "engine/core/TypeRegistry.h"

namespace engine::ui {

void Button::OnPointerClick(events::PointerEventData& eventData) {
    if (eventData.button != events::PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Property(
        "onClick", [](const Button& b) { return b.onClick.persistentCalls; },
        [](Button& b, const std::vector<PersistentCall>& calls) { b.onClick.persistentCalls = calls; });
}

ENGINE_REGISTER_FULL(Button, Selectable, "Button", "engine.ui.Button")

}  // namespace engine::ui
