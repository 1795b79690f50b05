#pragma once
// A control that flips on and off when clicked, showing its on-graphic while on; in
// a group, turning one on turns the others off.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public events::IPointerClickHandler {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };

    // Shown while on.
    Ref<Graphic> graphic;
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return on; }
    void SetIsOn(bool value);
    // Without raising onValueChanged.
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* group() const { return toggleGroup.get(); }
    void SetGroup(ToggleGroup* value);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(events::PointerEventData& eventData) override;

    std::string toggleTransitionName() const;
    void SetToggleTransitionName(const std::string& name);
    static void Reflect(TypeBuilder<Toggle>& t);

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool on = true;
    Ref<ToggleGroup> toggleGroup;
};

}  // namespace engine::ui
