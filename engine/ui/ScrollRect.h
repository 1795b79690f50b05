#pragma once
// Moves its content inside its viewport while the pointer drags, horizontally and/or
// vertically. Past the content's ends it stops (clamped), gives and springs back
// (elastic) or goes on (unrestricted); after a release it glides on and slows down
// (inertia). onValueChanged reports the scroll position (0..1 per axis) whenever the
// content or the view moved.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Camera;
class GameObject;
}  // namespace engine

namespace engine::ui {

class RectTransform;

class ScrollRect : public Behaviour,
                   public events::IInitializePotentialDragHandler,
                   public events::IBeginDragHandler,
                   public events::IEndDragHandler,
                   public events::IDragHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the content takes to spring back (elastic).
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of the velocity left after one second of gliding.
    float decelerationRate = 0.135f;
    // None: the scroll rect's own rectangle.
    Ref<RectTransform> viewport;
    UIEvent<Vector2> onValueChanged;
    // Content units per second.
    Vector2 velocity;

    // Narrows clip (screen pixels) to the views of the scroll rects above the object, as
    // toScreen shows them; false when nothing of it is left.
    static bool ClipOf(const GameObject* object, const Matrix4& toScreen, Rect& clip);
    // The screen point lies inside the view of every scroll rect above the object.
    static bool ShowsPoint(const GameObject* object, Vector2 screenPoint, const Camera* camera);

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging; }

    void OnInitializePotentialDrag(events::PointerEventData& eventData) override;
    void OnBeginDrag(events::PointerEventData& eventData) override;
    void OnEndDrag(events::PointerEventData& eventData) override;
    void OnDrag(events::PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    std::string movementTypeName() const;
    void SetMovementTypeName(const std::string& name);
    static void Reflect(TypeBuilder<ScrollRect>& t);

protected:
    RectTransform* viewRect() const;
    void SetContentAnchoredPosition(Vector2 position);
    void UpdateBounds();
    // How far the content must move to come back inside its limits after moving by delta.
    Vector2 CalculateOffset(Vector2 delta) const;

private:
    Bounds ContentBoundsInView() const;
    void UpdatePrevData();

    Bounds viewBounds, contentBounds;
    Bounds prevViewBounds, prevContentBounds;
    Vector2 prevPosition;
    bool hasPrevData = false;
    Vector2 pointerStartLocalCursor;
    Vector2 contentStartPosition;
    bool dragging = false;
};

}  // namespace engine::ui
