/*
 * Awake captures the object's position and scale, then RecalcLayout picks a camera and a design
 * aspect and hands both to Layout. Layout touches no object: it computes a placement from its
 * arguments, and RecalcLayout writes that to the transform if it is marked as changed. Positions
 * are worked out from the captured one, so repeating the layout doesn't add up the shifts.
 */
#include "ui/GUIAnchor2.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "ui/OrientationObserver.h"

ENGINE_REGISTER(GUIAnchor2, engine::Behaviour, "GUIAnchor2")

namespace {

std::string Shortest(float value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating zero, so the end pointer gives the length.
    return std::string(buf, r.ptr);
}

}  // namespace

std::string GUIAnchor2::Range::ToString() const { return "min(" + Shortest(min) + "), max(" + Shortest(max) + ")"; }

// The members of range and anchor are exposed one by one as flat properties through getters and
// setters.
void GUIAnchor2::Reflect(engine::TypeBuilder<GUIAnchor2>& t) {
    t.Field("viewCamera", &GUIAnchor2::viewCamera)
        .Property("rangeMin", [](const GUIAnchor2& a) { return a.range.min; }, [](GUIAnchor2& a, float v) { a.range.min = v; })
        .Property("rangeMax", [](const GUIAnchor2& a) { return a.range.max; }, [](GUIAnchor2& a, float v) { a.range.max = v; })
        .Property("left", [](const GUIAnchor2& a) { return a.anchor.left; }, [](GUIAnchor2& a, bool v) { a.anchor.left = v; })
        .Property("right", [](const GUIAnchor2& a) { return a.anchor.right; }, [](GUIAnchor2& a, bool v) { a.anchor.right = v; })
        .Property("top", [](const GUIAnchor2& a) { return a.anchor.top; }, [](GUIAnchor2& a, bool v) { a.anchor.top = v; })
        .Property("bottom", [](const GUIAnchor2& a) { return a.anchor.bottom; }, [](GUIAnchor2& a, bool v) { a.anchor.bottom = v; })
        .Field("scale", &GUIAnchor2::scale)
        .Field("rate", &GUIAnchor2::rate);
}

GUIAnchor2::Placement GUIAnchor2::Layout(const Anchor& anchor, eScaleType scale, float rate, const Range& range,
                                         float designAspect, const View& view, engine::Vector3 p, engine::Vector3 s,
                                         engine::Vector3 currentScale) {
    Placement out{p, currentScale, false};
    const float A = designAspect;
    float ca = view.aspect;
    if (ca <= 0) return out;
    // Brings the view to the design's orientation: a view of 0.5 against a design of 1.5 counts as
    // 2.
    if ((ca < 1 && A > 1) || (ca > 1 && A < 1)) ca = 1 / ca;
    // Both limits are exclusive, so with the default range an aspect of exactly 2 is left alone.
    if (ca == A || ca <= range.min || ca >= range.max) return out;
    out.changed = true;
    const float o = view.orthographicSize;
    const float r = rate;

    // Half the view's width is o times the aspect, so a side edge moves by o * (A - ca). With o 5,
    // A 1.5, ca 1.2 and rate 1, a left anchor moves the object 1.5 to the right and a right anchor
    // 1.5 to the left. Anchored on both sides, its distance from the camera is scaled instead.
    if (anchor.left && anchor.right)
        out.position = {r * ((p.x - view.position.x) * ca / A) + view.position.x, p.y, p.z};
    else if (anchor.left)
        out.position = {p.x + r * o * (A - ca), p.y, p.z};
    else if (anchor.right)
        out.position = {p.x - r * o * (A - ca), p.y, p.z};
    if (scale == eScaleType::ALL)
        out.localScale = out.localScale * (r * ca / A);
    else if (scale == eScaleType::HORIZON)
        out.localScale = {s.x * r * ca / A, s.y, s.z};

    // A view narrower than the design also gets the vertical rules. Keeping the design's width
    // takes a half height of o * A / ca: with the numbers above 6.25 instead of 5, so a top anchor
    // rises by 1.25. These positions start from p again, so a vertical anchor replaces the
    // sideways shift.
    if (ca < A) {
        if (anchor.top && anchor.bottom)
            out.position = {p.x, r * (A * (p.y - view.position.y) / ca) + view.position.y, p.z};
        else if (anchor.top)
            out.position = {p.x, p.y + (A / ca - 1) * o * r, p.z};
        else if (anchor.bottom)
            out.position = {p.x, p.y - (A / ca - 1) * o * r, p.z};
        if (scale == eScaleType::ORTH_ALL)
            out.localScale = out.localScale * (A * r / ca);
        else if (scale == eScaleType::ORTH_HORIZON)
            out.localScale = {s.x, s.y * A * r / ca, s.z};
    }
    return out;
}

void GUIAnchor2::Awake() {
    position = transform()->position();
    localScale = transform()->localScale();
    RecalcLayout();
}

void GUIAnchor2::RecalcLayout() {
    engine::Camera* camera = viewCamera.get();
    if (!camera) {
        // Anchoring to both sides of an axis measures from the camera's position, so there the
        // fallback to the main camera is worth a warning.
        if ((anchor.left && anchor.right) || (anchor.top && anchor.bottom)) engine::Log::Warning("Invalid Camera !!!");
        camera = engine::Camera::main();
    }
    if (!camera) return;
    _aspect = DesignAspect(OrientationObserver::IsPortraitScreen(OrientationObserver::screen()));
    const View view{camera->transform()->position(), camera->aspect(), camera->orthographicSize};
    const Placement placed =
        Layout(anchor, scale, rate, range, _aspect, view, position, localScale, transform()->localScale());
    if (!placed.changed) return;
    transform()->SetPosition(placed.position);
    transform()->SetLocalScale(placed.localScale);
}
