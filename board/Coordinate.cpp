#include "board/Coordinate.h"

#include "board/HexNeighbors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "puzzle/PuzzleCtrl.h"

namespace {

// Odd also for negative rows, where -1 % 2 is -1.
bool IsOdd(int v) { return v % 2 != 0; }

int CurrentWidth() {
    PuzzleCtrl* pc = Coordinate::PC.get();
    return pc && pc->isSpinner ? Coordinate::gridWidth : Coordinate::width;
}

}  // namespace

int Coordinate::RoundToEven(float value) {
    // The tie test is made on the value widened to double, so a float just below .5 stays below.
    const double v = value;
    constexpr int limit = std::numeric_limits<int>::max();
    // Symmetric bounds so that negating the result (rows) never overflows.
    if (std::isnan(v)) return limit;
    if (v >= limit) return limit;
    if (v <= -limit) return -limit;
    // Adding and taking away 1.5 * 2^52 leaves no fraction bits, and the default rounding
    // mode rounds halves to even: exact for every value within the bounds above, and
    // cheaper than a library call on the path's every step.
    constexpr double shift = 6755399441055744.0;
    return static_cast<int>((v + shift) - shift);
}

engine::Vector3 Coordinate::PuzzleToWorld(int x, int y) {
    float px = sizeX * (static_cast<float>(x) - static_cast<float>(width) * 0.5f + 0.5f);
    if (IsOdd(y)) px = px + sizeX * 0.5f;
    const float py = 0.0f - sizeY * static_cast<float>(y);
    return {px, py, 0.0f};
}

Point Coordinate::WorldToPuzzle(const engine::Vector3& position) {
    const int r = RoundToEven(position.y / sizeY);
    const float half = static_cast<float>(width) * 0.5f;
    const float u = IsOdd(r) ? (position.x - sizeX * 0.5f) / sizeX + half : position.x / sizeX + half;
    return {RoundToEven(u - 0.5f), -r};
}

std::vector<Point> Coordinate::GetNeighborPoints(int x, int y) {
    std::vector<Point> points;
    points.reserve(6);
    ForEachHexNeighbor(x, y, CurrentWidth(), [&](int nx, int ny) { points.emplace_back(nx, ny); });
    return points;
}

std::vector<Point> Coordinate::GetNeighbor2Points(const Point& p, int count) {
    std::vector<Point> points = GetNeighborPoints(p);
    std::unordered_set<Point> seen(points.begin(), points.end());
    for (int pass = 1; pass < count; ++pass) {
        // Only the points present when the pass began are expanded in it.
        const std::size_t n = points.size();
        for (std::size_t i = 0; i < n; ++i) {
            for (const Point& q : GetNeighborPoints(points[i]))
                if (seen.insert(q).second) points.push_back(q);
        }
    }
    return points;
}

float Coordinate::GetDistancePointToLine(engine::Vector2 point, engine::Vector2 start, engine::Vector2 end) {
    const engine::Vector2 segment = end - start;
    const float t = engine::Vector2::Dot(point - start, segment) / segment.SqrMagnitude();
    if (t < 0.0f || t > 1.0f) return 999.0f;
    return (start + segment * t - point).Magnitude();
}

engine::Vector3 Coordinate::GetIntersectPoint(engine::Vector2 a1, engine::Vector2 a2, engine::Vector2 b1,
                                              engine::Vector2 b2) {
    const engine::Vector2 dA = a2 - a1;
    const engine::Vector2 dB = b2 - b1;
    const float d = dA.x * dB.y - dA.y * dB.x;
    if (d == 0.0f) return engine::Vector3::zero();
    const float nB = dA.x * (a1.y - b1.y) - dA.y * (a1.x - b1.x);
    const float u = nB / d;
    if (u > 1.0f || u < 0.0f) return engine::Vector3::zero();
    const float nA = (a1.y - b1.y) * dB.x - (a1.x - b1.x) * dB.y;
    const float t = nA / d;
    if (t < 0.0f || t > 1.0f) return engine::Vector3::zero();
    if (nA == 0.0f && nB == 0.0f) return engine::Vector3::zero();
    return {a1.x + dA.x * t, a1.y + dA.y * t, 0.0f};
}
