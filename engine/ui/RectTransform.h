#pragma once
// A layout rectangle: an object's place and size inside its parent's rectangle. The
// anchors are fractions of the parent's rectangle; the pivot is a fraction of the
// object's own; the anchored position is the pivot's offset from the anchors'
// reference point; the size delta is the size beyond the anchors' span.
//
// The object's Transform follows: its local position is kept at the pivot's place,
// so drawing, tweens and hit tests see an ordinary transform. A local position
// written to the Transform directly (a tween, a drag) moves the anchored position
// with it. A root canvas drives its own rectangle (the screen, or its camera's view).
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Camera;
class GameObject;
}  // namespace engine

namespace engine::ui {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // The object's layout rectangle, added when it has none.
    static RectTransform* Of(GameObject* object);

    Vector2 anchorMin() const { return minAnchor; }
    Vector2 anchorMax() const { return maxAnchor; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return delta; }
    Vector2 pivot() const { return pivotPoint; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Moves the rectangle so the pivot stays where it is on screen, as a pivot edit does.
    void SetPivot(Vector2 v);

    // The lower-left and upper-right corners' offsets from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local units, measured from the pivot.
    Rect rect() const;
    Vector2 size() const;
    // Bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    // The local position with the layout applied; setting it moves the anchored position.
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);

    // Brings the Transform up to date with this rectangle and its ancestors'.
    void Refresh() const;
    // The same for this rectangle and every one below it (the canvases' pass before drawing).
    void RefreshTree() const;
    // The parent's layout rectangle, or none.
    RectTransform* parentRect() const;

    // Where a screen point (pixels from the bottom-left) meets the rectangle's plane, in
    // its local units; cam is the camera it is seen through (none: world units are pixels).
    bool ScreenPointToLocalPoint(Vector2 screenPoint, const Camera* cam, Vector2& local) const;
    // A screen point is inside the rectangle as the camera shows it.
    bool ContainsScreenPoint(Vector2 screenPoint, const Camera* cam) const;

    // A root canvas sets its rectangle: the size in local units, the Transform placed by the caller.
    void DriveAsRoot(Vector2 size);

    static void Reflect(TypeBuilder<RectTransform>& t);

private:
    void ApplyLayout(const Rect* parent) const;
    void LayOutChildren() const;
    Rect LocalRect() const;
    Vector2 AnchorReference(const Rect& parent) const;

    Vector2 minAnchor{0.5f, 0.5f};
    Vector2 maxAnchor{0.5f, 0.5f};
    mutable Vector2 anchored{0, 0};
    Vector2 delta{100, 100};
    Vector2 pivotPoint{0.5f, 0.5f};
    // The size as the last layout found it, and the local position it wrote.
    mutable Vector2 currentSize{100, 100};
    mutable Vector3 applied;
    mutable bool hasApplied = false;
    bool driven = false;
};

}  // namespace engine::ui
