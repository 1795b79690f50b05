/*
 * Keeps the list of registered toggles and switches the surplus ones off when told that one turned
 * on, or when the group is enabled. The methods that change toggles loop over the separate list
 * Toggles() builds, so a listener that registers or unregisters a toggle midway does not
 * invalidate the loop.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    for (auto& t : toggles)
        if (t.get() == toggle) return;
    toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // References that have gone empty are swept out in the same pass.
    std::erase_if(toggles, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles)
        if (t) out.push_back(t.get());
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    for (Toggle* t : Toggles())
        if (t != toggle) t->Set(false, sendCallback);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Toggles())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    // Switching off is allowed for the length of the loop, then the group's own setting returns.
    bool allowed = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : Toggles()) t->SetIsOn(false);
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    std::vector<Toggle*> all = Toggles();
    if (!allowSwitchOff && !AnyTogglesOn() && !all.empty()) all.front()->SetIsOn(true);
    // Read again because the line above may have turned one on. With B, C and D on, registered in
    // that order, B stays on and the others go off.
    std::vector<Toggle*> on = ActiveToggles();
    for (std::size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

void ToggleGroup::OnEnable() { EnsureValidState(); }

void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& t) { t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

ENGINE_REGISTER_FULL(ToggleGroup, Behaviour, "ToggleGroup", "engine.ui.ToggleGroup")

}  // namespace engine::ui
