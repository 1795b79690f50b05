#pragma once
// A cell of the board grid (column x, row y; row 0 on top, rows grow downward), with
// the eight compass offsets between cells. A small value type, always copied.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

class Point {
public:
    enum class CardinalDirection : std::int32_t { None = -1, N = 0, NE = 1, E = 2, SE = 3, S = 4, SW = 5, W = 6, NW = 7 };

    static const Point Empty;

    int x = 0;
    int y = 0;

    constexpr Point() = default;
    constexpr Point(int x_, int y_) : x(x_), y(y_) {}
    // Each coordinate clamped into [min, max], the same bounds for both.
    constexpr Point(int x_, int y_, int min, int max) : x(Clamp(x_, min, max)), y(Clamp(y_, min, max)) {}
    constexpr Point(const Point&) = default;
    constexpr Point& operator=(const Point&) = default;

    int X() const { return x; }
    void SetX(int value) { x = value; }
    int Y() const { return y; }
    void SetY(int value) { y = value; }

    void Set(const Point& other) { *this = other; }
    void Set(int x_, int y_) { x = x_; y = y_; }
    // This becomes p1 - p2.
    void SetFromOffset(const Point& p1, const Point& p2);
    void SetFromOffset(const Point& p1, const Point& p2, int min, int max);

    constexpr bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Point& o) const { return !(*this == o); }
    constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }

    // No point to compare with is a caller's fault: asserts (logged) and answers false.
    bool Equals(const Point* other) const;
    int GetHashCode() const { return x ^ y; }
    // "[x,y]"
    std::string ToString() const;

    float DistanceTo(const Point& other) const;
    // Exactly one straight step apart (never diagonal): square-grid adjacency, not hexagonal.
    bool Adjacent(const Point& other) const;
    // The direction in which this cell lies as seen from other; None for the same cell.
    CardinalDirection DirectionTo(const Point& other) const;
    // The unit offset (dx, dy) of a direction, dy -1 being one row up; (0, 0) for None and for
    // any value outside the enumeration.
    static Point DirectionOffset(CardinalDirection direction);

private:
    // Unlike std::clamp, defined for min > max too (min wins below, max above).
    static constexpr int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
};

inline constexpr Point Point::Empty{0, 0};

std::ostream& operator<<(std::ostream& os, const Point& p);
std::string ToString(Point::CardinalDirection direction);

template <>
struct std::hash<Point> {
    std::size_t operator()(const Point& p) const noexcept { return std::hash<int>{}(p.GetHashCode()); }
};
