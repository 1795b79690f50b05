/*
 * Implements the arithmetic of grid cells: offsets, straight-line distance and the eight compass
 * directions. A direction's integer value doubles as the index into the offset and name tables, so
 * lookups check the range first, and DirectionTo searches the offset table to turn a step back
 * into a direction.
 */
#include "board/Point.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/Debugger.h"

namespace {

using Direction = Point::CardinalDirection;

// Indexed by the direction's value: N, NE, E, SE, S, SW, W, NW.
constexpr std::array<Point, 8> directionOffsets{{
    {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1},
}};

// Must stay in the same order as directionOffsets and the enumeration.
constexpr std::array<const char*, 8> directionNames{"N", "NE", "E", "SE", "S", "SW", "W", "NW"};

// Keeps None (-1) and any cast value above 7 from being used as a table index.
bool IsCompassValue(Direction direction) {
    auto v = static_cast<std::int32_t>(direction);
    return v >= 0 && v < static_cast<std::int32_t>(directionOffsets.size());
}

}  // namespace

void Point::SetFromOffset(const Point& p1, const Point& p2) { Set(p1.x - p2.x, p1.y - p2.y); }

// Clamping follows the subtraction: x values 7 and 2 with bounds -1 and 1 differ by 5, which
// becomes 1.
void Point::SetFromOffset(const Point& p1, const Point& p2, int min, int max) {
    Set(Clamp(p1.x - p2.x, min, max), Clamp(p1.y - p2.y, min, max));
}

bool Point::Equals(const Point* other) const {
    Zorvane::Diagnostics::Debugger::Assert(other != nullptr, "Point compared with nothing");
    // Tested again after the assert, so a null pointer is not dereferenced if execution continues.
    return other != nullptr && *this == *other;
}

std::string Point::ToString() const { return "[" + std::to_string(x) + "," + std::to_string(y) + "]"; }

float Point::DistanceTo(const Point& other) const {
    // Widened first: the difference of two far-apart ints does not fit an int.
    auto dx = static_cast<float>(static_cast<std::int64_t>(x) - other.x);
    auto dy = static_cast<float>(static_cast<std::int64_t>(y) - other.y);
    return std::sqrt(dx * dx + dy * dy);
}

// Exact float comparison works here: a straight step gives the root of exactly 1, a diagonal one
// about 1.414.
bool Point::Adjacent(const Point& other) const { return DistanceTo(other) == 1.0f; }

// Only the signs of the differences count, not the angle. Seen from (3,4), the cell (5,2) reduces
// to (1,-1), which is NE, and so does (9,3). Equal cells give (0,0), which is not in the table,
// hence None.
Point::CardinalDirection Point::DirectionTo(const Point& other) const {
    auto step = [](int from, int to) {
        // Subtracted in 64 bits so that distant coordinates cannot overflow before the clamp.
        return static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(to) - from, -1, 1));
    };
    Point offset{step(other.x, x), step(other.y, y)};
    for (std::size_t i = 0; i < directionOffsets.size(); ++i)
        if (directionOffsets[i] == offset) return static_cast<Direction>(i);
    return Direction::None;
}

Point Point::DirectionOffset(CardinalDirection direction) {
    if (!IsCompassValue(direction)) return {0, 0};
    return directionOffsets[static_cast<std::size_t>(direction)];
}

std::ostream& operator<<(std::ostream& os, const Point& p) { return os << p.ToString(); }

std::string ToString(Point::CardinalDirection direction) {
    if (direction == Direction::None) return "None";
    if (!IsCompassValue(direction)) return std::to_string(static_cast<std::int32_t>(direction));
    return directionNames[static_cast<std::size_t>(direction)];
}
