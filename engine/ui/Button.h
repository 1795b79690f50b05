#pragma once
// A control that raises onClick when a pointer press and release both land on it
// while it is interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Button : public Selectable, public events::IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(events::PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace engine::ui
