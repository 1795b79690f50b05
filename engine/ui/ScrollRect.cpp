/*
 * Scrolls a content rectangle behind a view. Dragging places the content from the pointer's travel
 * since the drag began, and LateUpdate then moves it on by spring or inertia and reports changes.
 * Both rely on viewBounds and contentBounds, held in the view's local space, so UpdateBounds has
 * to run before CalculateOffset. Apart from that, ClipOf and ShowsPoint let elements below ask
 * what the views above leave visible.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/EnumNames.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

const char* const kMovementNames[] = {"Unrestricted", "Elastic", "Clamped"};

// Axis 0 is x and any other value is y. Returning a reference lets the loops over both axes write
// through it.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }

float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The pull grows ever more slowly and stays below the view's size. Stretching 100 past the
    // edge of a 200 view gives 0.55 * 100 / 200 = 0.275, then (1 - 1 / 1.275) * 200, about 43. The
    // sign of the stretch is kept.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward target over about smoothTime seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * deltaTime;
    speed = (speed - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // A step that would pass the target stops on it, which makes the speed zero. The division
    // needs a deltaTime above zero; LateUpdate calls this only inside its dt > 0 branch.
    if ((target - current > 0) == (output > target)) {
        output = target;
        speed = (output - target) / deltaTime;
    }
    return output;
}

// The scroll rects on the object's ancestors (not on the object itself).
template <typename F>
void ForScrollRectsAbove(const GameObject* object, F&& visit) {
    // Starts at the parent and goes outwards, so nested scroll rects are visited innermost first.
    for (const Transform* t = object->transform()->parent(); t; t = t->parent())
        for (ScrollRect* s : t->gameObject()->GetComponents<ScrollRect>())
            if (s->isActiveAndEnabled()) visit(*s);
}

}  // namespace

// Cuts clip down to the overlap of the views above. A clip from 0 to 800, an inner view from 100
// to 300 and an outer one from 200 to 600 leave 200 to 300. On false, clip may hold a partly
// narrowed rectangle and should not be used.
bool ScrollRect::ClipOf(const GameObject* object, const Matrix4& toScreen, Rect& clip) {
    bool visible = true;
    ForScrollRectsAbove(object, [&](ScrollRect& s) {
        RectTransform* view = s.viewRect();
        if (!view || !visible) return;
        Vector3 corners[4];
        view->GetWorldCorners(corners);
        // The box starts inside out, so the first corner sets all four sides. A rotated view is
        // clipped by its upright bounding box on screen.
        float x0 = std::numeric_limits<float>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
        for (const Vector3& c : corners) {
            Vector3 p = toScreen.MultiplyPoint(c);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        x0 = std::max(x0, clip.x), y0 = std::max(y0, clip.y);
        x1 = std::min(x1, clip.x + clip.width), y1 = std::min(y1, clip.y + clip.height);
        // Views that merely touch leave no area and count as hidden.
        if (x1 <= x0 || y1 <= y0)
            visible = false;
        else
            clip = {x0, y0, x1 - x0, y1 - y0};
    });
    return visible;
}

// Tests the point against each view's real outline, not the upright box that ClipOf uses. With no
// scroll rect above, the point counts as shown.
bool ScrollRect::ShowsPoint(const GameObject* object, Vector2 screenPoint, const Camera* camera) {
    bool inside = true;
    ForScrollRectsAbove(object, [&](ScrollRect& s) {
        RectTransform* view = s.viewRect();
        if (inside && view) inside = view->ContainsScreenPoint(screenPoint, camera);
    });
    return inside;
}

RectTransform* ScrollRect::viewRect() const {
    // The object's own rectangle stands in when no viewport is set; that too can be missing, so
    // callers check for null.
    if (viewport) return viewport.get();
    return GetComponent<RectTransform>();
}

Bounds ScrollRect::ContentBoundsInView() const {
    RectTransform* view = viewRect();
    if (!content || !view) return {};
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Matrix4 toView = view->transform()->worldToLocalMatrix();
    Vector3 first = toView.MultiplyPoint(corners[0]);
    // Grown from the first corner, so the view's origin is not drawn into the box by accident.
    Bounds b(first, {0, 0, 0});
    for (int i = 1; i < 4; ++i) b.Encapsulate(toView.MultiplyPoint(corners[i]));
    return b;
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    if (!view) return;
    Rect r = view->rect();
    viewBounds = Bounds({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0}, {r.width, r.height, 0});
    contentBounds = ContentBoundsInView();
    if (!content) return;
    // Content smaller than the view behaves as if as large, kept at its pivot's side.
    Vector3 size = contentBounds.size(), centre = contentBounds.center;
    Vector2 pivot = content->pivot();
    // For a view from -50 to 50 and content from -50 to 10 with pivot x 0, the excess is 40: the
    // centre moves from -20 to 0 and the width becomes 100. The content then fits exactly and
    // needs no correction.
    Vector3 excess = viewBounds.size() - size;
    if (excess.x > 0) {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds.size().x;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds.size().y;
    }
    contentBounds = Bounds(centre, size);
}

// The correction that brings content, once moved by delta, back over the view. With a view from 0
// to 100 and content from 0 to 300, a delta of 20 opens a gap on the left and gives -20. Axes that
// do not scroll get zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector3 lo = contentBounds.min(), hi = contentBounds.max();
    Vector3 vlo = viewBounds.min(), vhi = viewBounds.max();
    if (horizontal) {
        float minX = lo.x + delta.x, maxX = hi.x + delta.x;
        // One side is enough to test: UpdateBounds makes the content at least as large as the
        // view, so gaps do not open at both ends together.
        if (minX > vlo.x)
            offset.x = vlo.x - minX;
        else if (maxX < vhi.x)
            offset.x = vhi.x - maxX;
    }
    if (vertical) {
        float minY = lo.y + delta.y, maxY = hi.y + delta.y;
        if (maxY < vhi.y)
            offset.y = vhi.y - maxY;
        else if (minY > vlo.y)
            offset.y = vlo.y - minY;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    if (!content) return;
    // Every move by drag, spring or inertia passes here, so an axis switched off keeps its present
    // position.
    Vector2 now = content->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (!(position == now)) {
        content->SetAnchoredPosition(position);
        // The stored bounds describe the old place after a move, so they are measured again for
        // whoever reads them next.
        UpdateBounds();
    }
}

// 0 shows the content's left or bottom end, 1 its right or top end. A view from 0 to 100 over
// content from -50 to 250 hides 200, so x is 50 / 200 = 0.25. It reads the bounds as last
// measured.
Vector2 ScrollRect::normalizedPosition() const {
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float contentSize = At(contentBounds.size(), axis), viewSize = At(viewBounds.size(), axis);
        float contentMin = At(contentBounds.min(), axis), viewMin = At(viewBounds.min(), axis);
        float hidden = contentSize - viewSize;
        // With nothing hidden the division would fail, so the answer is just one end or the other.
        At(out, axis) =
            std::fabs(hidden) < 1e-4f ? (viewMin > contentMin ? 1.0f : 0.0f) : (viewMin - contentMin) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    if (!content) return;
    UpdateBounds();
    Vector3 local = content->localPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = At(contentBounds.size(), axis) - At(viewBounds.size(), axis);
        // The reverse of normalizedPosition: with 200 hidden and the view starting at 0, a value
        // of 1 wants the content to start at -200. Content now at -50 is shifted by -150.
        float wantedMin = At(viewBounds.min(), axis) - At(value, axis) * hidden;
        float shift = wantedMin - At(contentBounds.min(), axis);
        if (std::fabs(shift) > 0.01f) (axis == 0 ? local.x : local.y) += shift;
    }
    content->SetLocalPosition(local);
    // Leftover speed would carry the content away from the requested place.
    velocity = {};
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(events::PointerEventData& eventData) {
    if (eventData.button != events::PointerEventData::InputButton::Left) return;
    // Pressing on coasting content stops it, before any drag begins.
    velocity = {};
}

void ScrollRect::OnBeginDrag(events::PointerEventData& eventData) {
    if (eventData.button != events::PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    // A failed conversion leaves its output untouched, so the start is cleared first and no point
    // from an earlier drag remains.
    pointerStartLocalCursor = {};
    if (RectTransform* view = viewRect())
        view->ScreenPointToLocalPoint(eventData.position, eventData.pressEventCamera(), pointerStartLocalCursor);
    contentStartPosition = content->anchoredPosition();
    dragging = true;
}

void ScrollRect::OnEndDrag(events::PointerEventData& eventData) {
    if (eventData.button != events::PointerEventData::InputButton::Left) return;
    dragging = false;
}

void ScrollRect::OnDrag(events::PointerEventData& eventData) {
    if (!dragging || eventData.button != events::PointerEventData::InputButton::Left || !isActiveAndEnabled() ||
        !content)
        return;
    RectTransform* view = viewRect();
    Vector2 cursor;
    // A pointer that does not meet the view's plane leaves the content where it is.
    if (!view || !view->ScreenPointToLocalPoint(eventData.position, eventData.pressEventCamera(), cursor)) return;
    UpdateBounds();
    // Measured from the start of the drag, not from the last event, so resistance and rounding do
    // not add up over many events.
    Vector2 position = contentStartPosition + (cursor - pointerStartLocalCursor);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // The full correction puts the content at the edge, which is where Clamped stops. Elastic then
    // gives part of the stretch back: 100 past the edge of a 200 view ends up about 43 past it.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

// The first LateUpdate after enabling then just records the state and raises no event.
void ScrollRect::OnEnable() { hasPrevData = false; }

void ScrollRect::OnDisable() {
    dragging = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (dt > 0) {
        // While the pointer drags, OnDrag alone places the content; spring and inertia wait until
        // it is released.
        if (!dragging && (!(offset == Vector2{}) || !(velocity == Vector2{}))) {
            Vector2 position = content->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                float& speed = At(velocity, axis);
                if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                    float now = At(position, axis);
                    // The spring starts from the speed the content already has, so a fling past
                    // the edge slows down and returns without a jolt.
                    At(position, axis) = SmoothDamp(now, now + At(offset, axis), speed, elasticity, dt);
                    // Ends the slow tail below one unit per second, so the content comes to rest.
                    if (std::fabs(speed) < 1) speed = 0;
                } else if (inertia) {
                    // decelerationRate is the share of speed left after one second. At 0.25, a
                    // speed of 400 falls to 200 after half a second and 100 after a whole one,
                    // whatever the frame rate.
                    speed *= std::pow(decelerationRate, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    At(position, axis) += speed * dt;
                } else {
                    speed = 0;
                }
            }
            // Coasting may have passed the edge in this step, so the new position is corrected
            // before it is applied.
            if (movementType == MovementType::Clamped)
                position += CalculateOffset(position - content->anchoredPosition());
            SetContentAnchoredPosition(position);
        }
        if (dragging && inertia) {
            Vector2 moved = (content->anchoredPosition() - prevPosition) / dt;
            // Blends towards the speed of the latest frame to even out jitter: a 0.02 second frame
            // counts for a fifth, and one of 0.1 seconds or more replaces the old speed. This is
            // the speed the content coasts with once released.
            velocity = velocity + (moved - velocity) * std::min(1.0f, dt * 10);
        }
    }
    // A resized view or content counts as a change too, since it alters the normalized position
    // even when the content has not moved.
    if (!hasPrevData || !(viewBounds == prevViewBounds) || !(contentBounds == prevContentBounds) ||
        !(content->anchoredPosition() == prevPosition)) {
        bool first = !hasPrevData;
        // Recorded before the event, so if a listener moves the content, the next LateUpdate sees
        // the difference and reports it.
        UpdatePrevData();
        if (!first) onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    prevPosition = content ? content->anchoredPosition() : Vector2{};
    prevViewBounds = viewBounds;
    prevContentBounds = contentBounds;
    hasPrevData = true;
}

std::string ScrollRect::movementTypeName() const { return NameOf(kMovementNames, movementType); }

void ScrollRect::SetMovementTypeName(const std::string& name) {
    SetByName(kMovementNames, name, movementType, "scroll movement type");
}

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    // For onValueChanged, reflection reads and writes just the list of persistent calls.
    t.Field("content", &ScrollRect::content)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Property("movementType", &ScrollRect::movementTypeName, &ScrollRect::SetMovementTypeName)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("viewport", &ScrollRect::viewport)
        .Property(
            "onValueChanged", [](const ScrollRect& s) { return s.onValueChanged.persistentCalls; },
            [](ScrollRect& s, const std::vector<PersistentCall>& calls) { s.onValueChanged.persistentCalls = calls; });
}

ENGINE_REGISTER_FULL(ScrollRect, Behaviour, "ScrollRect", "engine.ui.ScrollRect")

}  // namespace engine::ui
