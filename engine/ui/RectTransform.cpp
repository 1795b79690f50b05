/*
 * Lays out rectangles on demand. Anchors, size delta and pivot are the inputs; ApplyLayout derives
 * the size and writes the Transform's local position, remembering what it wrote so that a later
 * outside move can be told apart. Refresh works from the ancestors down to one rectangle, while
 * RefreshTree does that once and then carries the result down to the descendants. Setters refresh
 * before changing an input, because an outside move must be measured against the old layout.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

float Cross2(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

RectTransform* RectTransform::Of(GameObject* object) {
    if (!object) return nullptr;
    if (auto* r = object->GetComponent<RectTransform>()) return r;
    return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform() ? transform()->parent() : nullptr;
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

// The point at the pivot's fraction of the box between the anchors. For a parent from -100 to 100
// with anchors 0 and 1, a pivot of 0.5 gives 0 and a pivot of 0 gives -100.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    Vector2 aMin{parent.x + minAnchor.x * parent.width, parent.y + minAnchor.y * parent.height};
    Vector2 aMax{parent.x + maxAnchor.x * parent.width, parent.y + maxAnchor.y * parent.height};
    return aMin + Mul(aMax - aMin, pivotPoint);
}

void RectTransform::Refresh() const {
    if (!transform()) return;
    // A canvas that drives its own rectangle ends the climb; its ancestors' layout is not
    // consulted here.
    if (auto* canvas = gameObject()->GetComponent<Canvas>(); canvas && canvas->DrivesItsRect()) {
        canvas->PlaceRoot(const_cast<RectTransform&>(*this));
        return;
    }
    if (RectTransform* parent = parentRect()) {
        // The parent must be current first, since its size feeds this layout. LocalRect then reads
        // that size without starting a second climb, as rect() would.
        parent->Refresh();
        Rect parentLocal = parent->LocalRect();
        ApplyLayout(&parentLocal);
    } else {
        ApplyLayout(nullptr);
    }
}

// Uses the size of the last layout as it stands. A size of 200 by 100 with pivot (0.5, 0) gives x
// from -100 to 100 and y from 0 to 100.
Rect RectTransform::LocalRect() const {
    return {-pivotPoint.x * currentSize.x, -pivotPoint.y * currentSize.y, currentSize.x, currentSize.y};
}

void RectTransform::RefreshTree() const {
    Refresh();
    LayOutChildren();
}

void RectTransform::LayOutChildren() const {
    Rect here = LocalRect();
    for (Transform* child : transform()->Children()) {
        auto* rect = child->gameObject()->GetComponent<RectTransform>();
        // A child without a layout rectangle ends the walk on its branch, so rectangles further
        // below it are not visited.
        if (!rect) continue;
        if (auto* canvas = child->gameObject()->GetComponent<Canvas>(); canvas && canvas->DrivesItsRect())
            rect->Refresh();
        else
            rect->ApplyLayout(&here);
        rect->LayOutChildren();
    }
}

void RectTransform::ApplyLayout(const Rect* parent) const {
    Transform* t = transform();
    Vector3 lp = t->localPosition();
    // With no parent rectangle the anchors have nothing to measure, so the size is the size delta
    // itself and the Transform's position is taken as the anchored position.
    if (!parent) {
        currentSize = delta;
        anchored = {lp.x, lp.y};
        applied = lp;
        hasApplied = true;
        return;
    }
    // In a parent 400 wide, anchors at 0.25 and 0.75 span 200; a size delta of -20 then makes the
    // width 180.
    Vector2 span{(maxAnchor.x - minAnchor.x) * parent->width, (maxAnchor.y - minAnchor.y) * parent->height};
    currentSize = span + delta;
    // If the last layout wrote x = 10 and a tween has since set 25, then with a reference of 0 the
    // anchored x becomes 25 and the tween's position survives. Without that check the layout would
    // pull it back to 10.
    Vector2 reference = AnchorReference(*parent);
    // Someone moved the Transform since the last layout: that position is the truth now.
    if (hasApplied && (lp.x != applied.x || lp.y != applied.y)) anchored = {lp.x - reference.x, lp.y - reference.y};
    // Layout owns x and y; z is passed through as found.
    Vector3 next{reference.x + anchored.x, reference.y + anchored.y, lp.z};
    if (!(next == lp)) t->SetLocalPosition(next);
    applied = next;
    hasApplied = true;
}

void RectTransform::DriveAsRoot(Vector2 rootSize) {
    currentSize = rootSize;
    delta = rootSize;
    pivotPoint = {0.5f, 0.5f};
    // The Transform has to be placed before this call, because its position is recorded here as
    // the one last applied.
    applied = transform()->localPosition();
    anchored = {applied.x, applied.y};
    hasApplied = true;
}

Vector2 RectTransform::anchoredPosition() const {
    Refresh();
    return anchored;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Refresh();
    minAnchor = v;
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Refresh();
    maxAnchor = v;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Refresh();
    anchored = v;
    // Under a parent rectangle the next Refresh moves the Transform. Without one, ApplyLayout
    // reads the position back from the Transform, so the new value has to be written there now or
    // it would be lost.
    if (!parentRect() && transform()) {
        Vector3 lp = transform()->localPosition();
        transform()->SetLocalPosition({v.x, v.y, lp.z});
    }
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Refresh();
    delta = v;
}

void RectTransform::SetPivot(Vector2 v) {
    Refresh();
    // The anchored position is kept. Where the anchors meet, a width of 100 that ran from -50 to
    // 50 around the pivot at 0.5 runs from 0 to 100 once the pivot is 0.
    pivotPoint = v;
}

Vector2 RectTransform::offsetMin() const {
    Vector2 a = anchoredPosition();
    // An anchored x of 10 with a size delta of 100 and pivot 0.5 gives -40 here and 60 in
    // offsetMax.
    return a - Mul(delta, pivotPoint);
}

Vector2 RectTransform::offsetMax() const {
    Vector2 a = anchoredPosition();
    return a + Mul(delta, Vector2{1 - pivotPoint.x, 1 - pivotPoint.y});
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    // The opposite corner stays put. Moving the minimum from -40 to -20 cuts the delta from 100 to
    // 80 and shifts the anchored x from 10 to 20, so the maximum is still 20 + 40 = 60.
    delta -= offset;
    anchored += Mul(offset, Vector2{1 - pivotPoint.x, 1 - pivotPoint.y});
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    delta += offset;
    anchored += Mul(offset, pivotPoint);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    Refresh();
    // Inverts the size formula of ApplyLayout: a width of 180 in a parent 400 wide with anchors
    // 0.25 and 0.75 needs a delta of 180 - 200 = -20. Without a parent the delta is the whole
    // size.
    Vector2 parentSize = parentRect() ? parentRect()->currentSize : Vector2{0, 0};
    if (axis == Axis::Horizontal)
        delta.x = value - parentSize.x * (maxAnchor.x - minAnchor.x);
    else
        delta.y = value - parentSize.y * (maxAnchor.y - minAnchor.y);
}

Vector2 RectTransform::size() const {
    Refresh();
    return currentSize;
}

Rect RectTransform::rect() const {
    Refresh();
    return LocalRect();
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    Rect r = rect();
    corners[0] = {r.x, r.y, 0};
    corners[1] = {r.x, r.y + r.height, 0};
    corners[2] = {r.x + r.width, r.y + r.height, 0};
    corners[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    GetLocalCorners(corners);
    Matrix4 m = transform()->localToWorldMatrix();
    for (auto& c : corners) c = m.MultiplyPoint(c);
}

Vector3 RectTransform::localPosition() const {
    Refresh();
    return transform()->localPosition();
}

void RectTransform::SetLocalPosition(Vector3 p) {
    // The first pass settles any pending layout, so the second recognises p as an outside move and
    // takes it into the anchored position. On a rectangle not yet laid out, a single pass
    // afterwards would overwrite p.
    Refresh();
    transform()->SetLocalPosition(p);
    Refresh();
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, const Camera* cam, Vector2& local) const {
    Refresh();
    // Without a camera the ray starts at the screen point and runs straight along z.
    Vector3 origin{screenPoint.x, screenPoint.y, -1};
    Vector3 direction{0, 0, 1};
    if (cam) {
        Ray ray = cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
        origin = ray.origin;
        direction = ray.direction;
    }
    Transform* t = transform();
    Vector3 normal = Vector3::Cross(t->TransformDirection({1, 0, 0}), t->TransformDirection({0, 1, 0}));
    float facing = Vector3::Dot(direction, normal);
    // A plane seen edge-on has no single meeting point. On a false return local keeps the value
    // the caller gave it.
    if (std::fabs(facing) < 1e-12f) return false;
    float along = Vector3::Dot(t->position() - origin, normal) / facing;
    Vector3 hit = origin + direction * along;
    Vector3 p = t->InverseTransformPoint(hit);
    // Rejects results that are not finite numbers, such as a collapsed transform can give.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 point, const Camera* cam) const {
    Vector3 world[4];
    GetWorldCorners(world);
    Vector2 quad[4];
    for (int i = 0; i < 4; ++i) {
        Vector3 s = cam ? cam->WorldToScreenPoint(world[i]) : world[i];
        quad[i] = {s.x, s.y};
    }
    // Inside a convex quad: on the same side of all four edges (either winding).
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        float side = Cross2(quad[(i + 1) % 4] - quad[i], point - quad[i]);
        if (side > 0) anyPositive = true;
        if (side < 0) anyNegative = true;
    }
    // The cross product of the diagonals is twice the quad's area. A quad collapsed to a point or
    // line has no reliable inside, so it contains nothing; points exactly on an edge of a proper
    // quad count as inside.
    float area = Cross2(quad[2] - quad[0], quad[3] - quad[1]);
    return std::fabs(area) > 1e-12f && !(anyPositive && anyNegative);
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
}

ENGINE_REGISTER_FULL(RectTransform, Component, "RectTransform", "engine.ui.RectTransform")

}  // namespace engine::ui
