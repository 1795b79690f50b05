/*
 * Measures the curve once as a table of cumulative distances, then turns a fraction of the total
 * length into a position by looking it up. The constructor walks the segments in even parameter
 * steps through SegmentPoint, and Evaluate searches the table and calls the same SegmentPoint, so
 * measured and returned points lie on one curve.
 */
#include "engine/tween/Path.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kCurveSamples = 16;

Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}
}  // namespace

PathCurve::PathCurve(std::vector<Vector3> pts, PathType pathType) : points(std::move(pts)), type(pathType) {
    if (points.size() < 2) return;
    samplesPerSegment = type == PathType::Linear ? 1 : kCurveSamples;
    const std::size_t segments = points.size() - 1;
    distances.reserve(segments * samplesPerSegment + 1);
    distances.push_back(0);
    Vector3 previous = points.front();
    for (std::size_t s = 0; s < segments; ++s)
        for (int k = 1; k <= samplesPerSegment; ++k) {
            Vector3 p = SegmentPoint(s, static_cast<float>(k) / samplesPerSegment);
            total += Vector3::Distance(previous, p);
            distances.push_back(total);
            previous = p;
        }
}

Vector3 PathCurve::SegmentPoint(std::size_t s, float u) const {
    const Vector3 p1 = points[s];
    const Vector3 p2 = points[s + 1];
    if (type == PathType::Linear) return Vector3::Lerp(p1, p2, u);
    // Past either end the missing neighbour is extrapolated: first points at 0 and 1 on an axis
    // give a p0 of -1.
    const Vector3 p0 = s > 0 ? points[s - 1] : p1 * 2 - p2;
    const Vector3 p3 = s + 2 < points.size() ? points[s + 2] : p2 * 2 - p1;
    if (u <= 0) return p1;
    if (u >= 1) return p2;
    return CatmullRom(p0, p1, p2, p3, u);
}

Vector3 PathCurve::Evaluate(float fraction) const {
    if (points.empty()) return {};
    if (points.size() == 1 || fraction <= 0) return points.front();
    if (fraction >= 1) return points.back();
    if (total <= 0) return points.front();
    const float wanted = fraction * total;
    // The sample span that holds the wanted distance, then the even split inside it.
    auto it = std::upper_bound(distances.begin(), distances.end(), wanted);
    std::size_t k = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - distances.begin())) - 1;
    // Rounding can bring wanted up to the total, where the search returns the end; the clamp keeps
    // k + 1 inside the table.
    k = std::min(k, distances.size() - 2);
    const float span = distances[k + 1] - distances[k];
    const float within = span > 0 ? (wanted - distances[k]) / span : 0;
    // With 16 samples per segment, k = 35 and within = 0.5 give segment 2 and u = 3.5 / 16 =
    // 0.21875.
    const std::size_t segment = k / samplesPerSegment;
    const float u = (static_cast<float>(k % samplesPerSegment) + within) / samplesPerSegment;
    return SegmentPoint(segment, u);
}

}  // namespace engine
