#include "engine/ui/Selectable.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EnumNames.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace {

const char* const kTransitionNames[] = {"None", "ColorTint"};

Vector2 ScreenCentre(const Selectable& s) {
    Vector3 p = s.transform()->position();
    if (auto* canvas = s.gameObject()->GetComponentInParent<Canvas>()) p = canvas->WorldToScreenPoint(p);
    return {p.x, p.y};
}

}  // namespace

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(gameObject()); }

void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (!value) {
        auto* system = events::EventSystem::current();
        if (system && system->currentSelectedGameObject() == gameObject()) system->SetSelectedGameObject(nullptr);
    }
    UpdateState();
}

void Selectable::Select() {
    auto* system = events::EventSystem::current();
    if (system && !system->alreadySelecting()) system->SetSelectedGameObject(gameObject());
}

Selectable::SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown) return SelectionState::Pressed;
    if (hasSelection) return SelectionState::Selected;
    if (isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateState() {
    if (transition != Transition::ColorTint || !targetGraphic) return;
    switch (CurrentState()) {
        case SelectionState::Normal:
            targetGraphic->tint = normalColor;
            break;
        case SelectionState::Highlighted:
            targetGraphic->tint = highlightedColor;
            break;
        case SelectionState::Pressed:
            targetGraphic->tint = pressedColor;
            break;
        case SelectionState::Selected:
            targetGraphic->tint = selectedColor;
            break;
        case SelectionState::Disabled:
            targetGraphic->tint = disabledColor;
            break;
    }
}

Selectable* Selectable::FindSelectable(Vector2 direction) const {
    Vector2 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0 || !World::Current()) return nullptr;
    Vector2 from = ScreenCentre(*this);
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (Selectable* other : World::Current()->FindObjectsOfType<Selectable>()) {
        if (other == this || !other->isActiveAndEnabled() || !other->IsInteractable()) continue;
        Vector2 to = ScreenCentre(*other) - from;
        float along = Vector2::Dot(dir, to);
        if (along <= 0) continue;
        // Straight ahead and near wins over far or off to the side.
        float score = along / to.SqrMagnitude();
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { UpdateState(); }

void Selectable::OnDisable() {
    isPointerInside = isPointerDown = hasSelection = false;
    UpdateState();
}

void Selectable::OnPointerDown(events::PointerEventData& eventData) {
    if (eventData.button != events::PointerEventData::InputButton::Left) return;
    if (IsInteractable()) Select();
    isPointerDown = true;
    UpdateState();
}

void Selectable::OnPointerUp(events::PointerEventData& eventData) {
    if (eventData.button != events::PointerEventData::InputButton::Left) return;
    isPointerDown = false;
    UpdateState();
}

void Selectable::OnPointerEnter(events::PointerEventData&) {
    isPointerInside = true;
    UpdateState();
}

void Selectable::OnPointerExit(events::PointerEventData&) {
    isPointerInside = false;
    UpdateState();
}

void Selectable::OnSelect(events::BaseEventData&) {
    hasSelection = true;
    UpdateState();
}

void Selectable::OnDeselect(events::BaseEventData&) {
    hasSelection = false;
    UpdateState();
}

void Selectable::OnMove(events::AxisEventData& eventData) {
    Vector2 direction;
    switch (eventData.moveDir) {
        case events::MoveDirection::Left:
            direction = {-1, 0};
            break;
        case events::MoveDirection::Right:
            direction = {1, 0};
            break;
        case events::MoveDirection::Up:
            direction = {0, 1};
            break;
        case events::MoveDirection::Down:
            direction = {0, -1};
            break;
        case events::MoveDirection::None:
            return;
    }
    if (Selectable* next = FindSelectable(direction)) {
        next->Select();
        eventData.Use();
    }
}

std::string Selectable::transitionName() const { return NameOf(kTransitionNames, transition); }

void Selectable::SetTransitionName(const std::string& name) {
    SetByName(kTransitionNames, name, transition, "selectable transition");
}

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Property(
         "interactable", [](const Selectable& s) { return s.interactable; }, &Selectable::SetInteractable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Property("transition", &Selectable::transitionName, &Selectable::SetTransitionName)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("selectedColor", &Selectable::selectedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

ENGINE_REGISTER_FULL(Selectable, Behaviour, "Selectable", "engine.ui.Selectable")

}  // namespace engine::ui
