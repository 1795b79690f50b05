#pragma once
// A curve through points, walked by distance so a path tween keeps an even speed:
// straight segments, or a Catmull-Rom spline that passes through every point.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class PathType {
    Linear,
    CatmullRom,  // uniform; the ends are continued by mirroring their neighbours
};

class PathCurve {
public:
    PathCurve() = default;
    PathCurve(std::vector<Vector3> points, PathType type);

    // The point at a fraction of the length: the first point at 0, the last at 1.
    Vector3 Evaluate(float fraction) const;
    float Length() const { return total; }
    const std::vector<Vector3>& Points() const { return points; }
    bool Empty() const { return points.empty(); }

private:
    Vector3 SegmentPoint(std::size_t segment, float u) const;

    std::vector<Vector3> points;
    PathType type = PathType::CatmullRom;
    // Cumulative length at every sample; samples split each segment evenly.
    std::vector<float> distances;
    int samplesPerSegment = 1;
    float total = 0;
};

}  // namespace engine
