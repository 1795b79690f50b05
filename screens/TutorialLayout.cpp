/*
 * Finds room for a tutorial's box and arrow by testing rectangles, upright or turned, against the
 * view and what must stay clear. BoxY tries heights and Arrow tries directions, each nearest
 * first, and both ask an IsFree overload about every try. The view, shown and targets have to be
 * filled in before. The box comes first, since Arrow takes its rectangle as one more thing to
 * avoid.
 */
#include "screens/TutorialLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "screens/TutorialPopupHandler.h"

using engine::Rect;
using engine::Vector2;

namespace {

constexpr float kStep = 0.05f;

// The smaller turn between two angles in degrees.
float AngleBetween(float a, float b) {
    // For 315 and 45 the difference is 270, so the smaller turn is 360 - 270 = 90.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360 - d);
}

Rect Grown(const Rect& r, float gap) { return {r.x - gap, r.y - gap, r.width + 2 * gap, r.height + 2 * gap}; }

// u and v are the half width and half height turned by the angle, and the corners are the centre
// plus or minus each. At 90 degrees a half size of (1, 2) gives u = (0, 1) and v = (-2, 0).
std::array<Vector2, 4> Corners(const TutorialLayout::TurnedBox& b) {
    const float a = b.angle * engine::Deg2Rad;
    const Vector2 u{std::cos(a) * b.half.x, std::sin(a) * b.half.x}, v{-std::sin(a) * b.half.y, std::cos(a) * b.half.y};
    return {Vector2{b.centre.x + u.x + v.x, b.centre.y + u.y + v.y}, Vector2{b.centre.x + u.x - v.x, b.centre.y + u.y - v.y},
            Vector2{b.centre.x - u.x - v.x, b.centre.y - u.y - v.y}, Vector2{b.centre.x - u.x + v.x, b.centre.y - u.y + v.y}};
}

}  // namespace

// A separating axis test: two convex shapes are apart exactly when they are apart along the
// direction of one of their sides. Two of those are x and y, the other two belong to the turned
// box. Shapes that only touch count as apart.
bool TutorialLayout::TurnedBox::Overlaps(const Rect& r, float gap) const {
    const Rect g = Grown(r, gap);
    const auto corners = Corners(*this);
    // Separated along x or y: every corner of the turned box on one side of the rectangle.
    const auto allOf = [&corners](auto side) { return std::all_of(corners.begin(), corners.end(), side); };
    if (allOf([&g](Vector2 p) { return p.x <= g.x; }) || allOf([&g](Vector2 p) { return p.x >= g.x + g.width; }) ||
        allOf([&g](Vector2 p) { return p.y <= g.y; }) || allOf([&g](Vector2 p) { return p.y >= g.y + g.height; }))
        return false;
    // Separated along the turned box's own axes: the rectangle's corners beyond its half size.
    const float a = angle * engine::Deg2Rad;
    const std::array<Vector2, 4> rect{Vector2{g.x, g.y}, Vector2{g.x + g.width, g.y}, Vector2{g.x + g.width, g.y + g.height},
                                      Vector2{g.x, g.y + g.height}};
    for (const auto& [axis, reach] : {std::pair{Vector2{std::cos(a), std::sin(a)}, half.x},
                                      std::pair{Vector2{-std::sin(a), std::cos(a)}, half.y}}) {
        float low = 1e30f, high = -1e30f;
        for (Vector2 p : rect) {
            // The corner's distance from the centre along this axis, on which the box spans -reach
            // to reach. With a reach of 0.5, corners between 0.7 and 2 lie beyond it.
            const float t = (p.x - centre.x) * axis.x + (p.y - centre.y) * axis.y;
            low = std::min(low, t);
            high = std::max(high, t);
        }
        if (low >= reach || high <= -reach) return false;
    }
    return true;
}

// The rectangle is convex, so when the four corners are inside the whole box is.
bool TutorialLayout::TurnedBox::Inside(const Rect& r, float gap) const {
    const auto corners = Corners(*this);
    return std::all_of(corners.begin(), corners.end(), [&](Vector2 p) {
        return p.x >= r.x + gap && p.x <= r.x + r.width - gap && p.y >= r.y + gap && p.y <= r.y + r.height - gap;
    });
}

Rect TutorialLayout::Around(Vector2 centre, Vector2 size) {
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

// They must come closer than gap on both axes. With a ending at x = 1, b starting at 1.05 and a
// gap of 0.1, x counts as overlapping; at exactly the gap it doesn't.
bool TutorialLayout::Overlaps(const Rect& a, const Rect& b, float gap) {
    return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
           b.y < a.y + a.height + gap;
}

bool TutorialLayout::Inside(const Rect& inner, const Rect& outer, float gap) {
    return inner.x >= outer.x + gap && inner.y >= outer.y + gap && inner.x + inner.width <= outer.x + outer.width - gap &&
           inner.y + inner.height <= outer.y + outer.height - gap;
}

bool TutorialLayout::IsFree(const Rect& box) const {
    const auto covers = [&box](const Rect& k) { return Overlaps(box, k, kMargin); };
    return Inside(box, view, kMargin) && std::none_of(shown.begin(), shown.end(), covers) &&
           std::none_of(targets.begin(), targets.end(), covers);
}

// Unlike the check for the message box, this one leaves out the targets, because the arrow has to
// reach towards them.
bool TutorialLayout::IsFree(const TurnedBox& sweep, const std::optional<Rect>& box) const {
    const auto covers = [&sweep](const Rect& k) { return sweep.Overlaps(k, kMargin); };
    return sweep.Inside(view, kMargin) && std::none_of(shown.begin(), shown.end(), covers) && !(box && covers(*box));
}

float TutorialLayout::BoxY(Vector2 size, float preferred) const {
    if (IsFree(Around({0, preferred}, size))) return preferred;
    // The range of centre heights that keep the box in the view. For a view from -5 to 5 and a box
    // 2 high it is -3.9 to 3.9.
    const float lowest = view.y + size.y / 2 + kMargin, highest = view.y + view.height - size.y / 2 - kMargin;
    // Goes on while either side can still be in range, so a preferred height outside the view
    // works its way back in. At equal distance the upper height wins.
    for (float d = kStep; preferred - d >= lowest || preferred + d <= highest; d += kStep)
        for (float y : {preferred + d, preferred - d})
            if (y >= lowest && y <= highest && IsFree(Around({0, y}, size))) return y;
    return preferred;
}

TutorialLayout::TurnedBox TutorialLayout::ArrowSweep(Vector2 target, Vector2 pictureSize, float angle) {
    const float a = angle * engine::Deg2Rad;
    // The picture's middle travels between the two distances, so the sweep is centred halfway, at
    // 2, and half the travel, 0.5, is added to its half length. A picture 1 high thus covers 1 to
    // 3 from the target.
    const float middle = (kArrowFar + kArrowNear) / 2;
    // (0, -middle) turned by the angle.
    const Vector2 centre{target.x + middle * std::sin(a), target.y - middle * std::cos(a)};
    return {centre, {pictureSize.x / 2, pictureSize.y / 2 + (kArrowFar - kArrowNear) / 2}, angle};
}

ArrowDirection TutorialLayout::Arrow(Vector2 target, Vector2 pictureSize, ArrowDirection preferred,
                                     const std::optional<Rect>& box) const {
    const std::optional<float> own = TutorialPopupHandler::ArrowAngle(preferred);
    // None has no angle and so nothing to search.
    if (!own) return preferred;
    std::vector<std::pair<float, ArrowDirection>> order;
    for (ArrowDirection d : {ArrowDirection::Up, ArrowDirection::Down, ArrowDirection::RightUp, ArrowDirection::RightDown,
                             ArrowDirection::Left, ArrowDirection::LeftUp, ArrowDirection::LeftDown})
        order.emplace_back(d == preferred ? -1.0f : AngleBetween(*TutorialPopupHandler::ArrowAngle(d), *own), d);
    std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [turn, direction] : order)
        if (IsFree(ArrowSweep(target, pictureSize, *TutorialPopupHandler::ArrowAngle(direction)), box)) return direction;
    return preferred;
}
