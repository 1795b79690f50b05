#include "engine/ui/Toggle.h"

#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/ui/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

namespace {
const char* const kToggleTransitionNames[] = {"None", "Fade"};
}  // namespace

void Toggle::SetIsOn(bool value) { Set(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    if (on == value) return;
    const bool was = on;
    on = value;
    ToggleGroup* g = toggleGroup.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // A group that may not be all off keeps this one on when no other is.
        if (on || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            on = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowGraphic();
    // A group that refused the change reports none.
    if (notify && on != was) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* value) {
    if (toggleGroup && isActiveAndEnabled()) toggleGroup->UnregisterToggle(this);
    toggleGroup = value;
    if (value && isActiveAndEnabled()) {
        value->RegisterToggle(this);
        if (on) value->NotifyToggleOn(this);
    }
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->tint.a = on ? 1.0f : 0.0f;
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (toggleGroup) {
        toggleGroup->RegisterToggle(this);
        if (on && toggleGroup->isActiveAndEnabled()) toggleGroup->NotifyToggleOn(this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (toggleGroup) toggleGroup->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::OnPointerClick(events::PointerEventData& eventData) {
    if (eventData.button != events::PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!on);
}

std::string Toggle::toggleTransitionName() const { return NameOf(kToggleTransitionNames, toggleTransition); }

void Toggle::SetToggleTransitionName(const std::string& name) {
    SetByName(kToggleTransitionNames, name, toggleTransition, "toggle transition");
}

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    t.Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Field("graphic", &Toggle::graphic)
        .Property("toggleTransition", &Toggle::toggleTransitionName, &Toggle::SetToggleTransitionName)
        .Property(
            "group", [](const Toggle& t) { return t.toggleGroup; },
            [](Toggle& t, const Ref<ToggleGroup>& g) { t.SetGroup(g.get()); })
        .Property(
            "onValueChanged", [](const Toggle& t) { return t.onValueChanged.persistentCalls; },
            [](Toggle& t, const std::vector<PersistentCall>& calls) { t.onValueChanged.persistentCalls = calls; });
}

ENGINE_REGISTER_FULL(Toggle, Selectable, "Toggle", "engine.ui.Toggle")

}  // namespace engine::ui
