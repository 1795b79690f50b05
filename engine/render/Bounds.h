/*
 * Keeps an axis-aligned box as its center and half size and works out its corners on demand.
 * Growing a box goes through those two corners and back again, so rounding can creep in when
 * points are added one by one.
 */
#pragma once
// An axis-aligned box in world space: what a renderer covers.
#include <algorithm>

#include "engine/math/Math.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // Expects lo <= hi on each axis; swapped corners would give negative extents. Corners 2 and 10
    // give center 6 and half size 4.
    void SetMinMax(Vector3 lo, Vector3 hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    void Encapsulate(Vector3 p) {
        Vector3 lo = min(), hi = max();
        SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                  {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
    }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.min());
        Encapsulate(b.max());
    }
    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // The ends are inclusive, so boxes that only share a face or a corner intersect.
    bool Intersects(const Bounds& b) const {
        Vector3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    constexpr bool operator==(const Bounds&) const = default;

    // The box around the given points.
    template <typename It>
    static Bounds Around(It first, It last) {
        Bounds b;
        if (first == last) return b;
        // The box moves onto the first point before it grows; otherwise the default box's own
        // center would stay inside the result.
        b.center = *first;
        for (; first != last; ++first) b.Encapsulate(*first);
        return b;
    }
};

}  // namespace engine
