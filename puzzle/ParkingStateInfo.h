#pragma once
// Where a shot will settle: overwritten by every path computation.
#include <cstdint>

#include "board/Point.h"
#include "engine/math/Math.h"

class ParkingStateInfo {
public:
    enum class WALL : std::int32_t { LEFT = 0, RIGHT = 1, BOTTOM = 2, TOP = 3 };

    engine::Vector3 destPosition{};  // landing cell's position plus half a row along the final direction
    Point destPoint{0, 0};
    engine::Vector3 direction{};   // rotating boards: direction at the impact
    engine::Vector3 hitWallPos{};  // rotating boards: where the shot met the board
    WALL wall = WALL::BOTTOM;
};
