#include "engine/physics/Geometry.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace engine::geometry {

namespace {

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Counter-clockwise hull without repeated points; fewer than three points when
// the footprint collapses to a segment or a point.
std::vector<Vector2> Hull(std::vector<Vector2> p) {
    std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    std::vector<Vector2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    return h;
}

float SqrDistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len = ab.SqrMagnitude();
    float t = len > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).SqrMagnitude();
}

void Project(const std::array<Vector3, 8>& corners, Vector3 axis, float& lo, float& hi) {
    lo = std::numeric_limits<float>::infinity();
    hi = -lo;
    for (const auto& c : corners) {
        float d = Vector3::Dot(c, axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// Shapes must reach this far into each other, relative to their size, before
// they count as overlapping: circles laid edge to edge (bubbles on a grid) then
// stay apart instead of flickering in and out of contact with rounding.
constexpr float kMinimumDepth = 1e-4f;

}  // namespace

bool Overlaps(const Circle& a, const Circle& b) {
    float r = (a.radius + b.radius) * (1 - kMinimumDepth);
    return (a.center - b.center).SqrMagnitude() < r * r;
}

bool Overlaps(const Circle& circle, const Box& box) {
    std::vector<Vector2> footprint;
    footprint.reserve(8);
    for (const auto& c : box.corners) footprint.push_back({c.x, c.y});
    auto hull = Hull(std::move(footprint));
    if (hull.size() >= 3) {
        bool inside = true;
        for (size_t i = 0; i < hull.size() && inside; ++i)
            inside = Cross(hull[i], hull[(i + 1) % hull.size()], circle.center) >= 0;
        if (inside) return true;
    }
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < hull.size(); ++i)
        best = std::min(best, SqrDistanceToSegment(circle.center, hull[i], hull[(i + 1) % hull.size()]));
    float r = circle.radius * (1 - kMinimumDepth);
    return best < r * r;
}

bool Overlaps(const Box& a, const Box& b) {
    // Separating axes of two parallelepipeds: the face normals of each and the
    // cross products of their edge directions.
    std::vector<Vector3> axes;
    axes.reserve(15);
    for (const Box* box : {&a, &b}) {
        const auto& e = box->axes;
        axes.push_back(Vector3::Cross(e[1], e[2]));
        axes.push_back(Vector3::Cross(e[2], e[0]));
        axes.push_back(Vector3::Cross(e[0], e[1]));
    }
    for (const auto& ea : a.axes)
        for (const auto& eb : b.axes) axes.push_back(Vector3::Cross(ea, eb));
    for (const auto& axis : axes) {
        if (axis.SqrMagnitude() < 1e-12f) continue;
        float aLo, aHi, bLo, bHi;
        Project(a.corners, axis, aLo, aHi);
        Project(b.corners, axis, bLo, bHi);
        float slack = 1e-6f * std::max({1.0f, std::fabs(aLo), std::fabs(aHi), std::fabs(bLo), std::fabs(bHi)});
        if (aHi + slack < bLo || bHi + slack < aLo) return false;
    }
    return true;
}

bool IsSingular(const Matrix4& m) {
    Vector3 c0{m.m[0], m.m[1], m.m[2]}, c1{m.m[4], m.m[5], m.m[6]}, c2{m.m[8], m.m[9], m.m[10]};
    return std::fabs(Vector3::Dot(c0, Vector3::Cross(c1, c2))) < 1e-12f;
}

std::optional<float> RayEntersBox(const Matrix4& toWorld, Vector3 center, Vector3 size, Vector3 origin,
                                  Vector3 unitDirection) {
    if (IsSingular(toWorld)) return std::nullopt;
    Matrix4 toLocal = toWorld.Inverse();
    // The map is linear, so a distance along the world ray is the same parameter
    // along the mapped local ray.
    Vector3 o = toLocal.MultiplyPoint(origin);
    Vector3 d = toLocal.MultiplyVector(unitDirection);
    Vector3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    const float oa[3] = {o.x, o.y, o.z}, da[3] = {d.x, d.y, d.z};
    const float loa[3] = {lo.x, lo.y, lo.z}, hia[3] = {hi.x, hi.y, hi.z};
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(da[i]) < 1e-12f) {
            if (oa[i] < loa[i] || oa[i] > hia[i]) return std::nullopt;
            continue;
        }
        float t1 = (loa[i] - oa[i]) / da[i], t2 = (hia[i] - oa[i]) / da[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
    }
    if (enter > exit || exit < 0) return std::nullopt;
    if (enter < 0) return std::nullopt;  // the origin is inside
    return enter;
}

}  // namespace engine::geometry
