#pragma once
// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
#include <vector>

#include "engine/core/Component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace engine::ui {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> Toggles() const;
    void SetAllTogglesOff();

    void OnEnable() override;

    static void Reflect(TypeBuilder<ToggleGroup>& t);

private:
    // Without allowSwitchOff, the first toggle goes on when none is.
    void EnsureValidState();
    std::vector<Ref<Toggle>> toggles;
};

}  // namespace engine::ui
