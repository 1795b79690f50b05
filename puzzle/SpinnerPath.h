#pragma once
// The geometry of a rotating board: the guide and the flight inside a closed box whose
// bottom side ends a shot, the angle a landing turns the board by, and the eased turn.
// The board may be turned, so its bubbles are seen only through a collision test and
// its cells through a cell lookup, both supplied by the caller.
#include <functional>
#include <vector>

#include "board/BubbleType.h"
#include "board/Point.h"
#include "engine/math/Math.h"
#include "puzzle/ParkingStateInfo.h"

class SpinnerPath {
public:
    // More bounces than this end the walk; reaching the bottom side counts as more.
    static constexpr int maxReflectCount = 20;
    static constexpr float stepScale = 0.6666667f;
    static constexpr float collisionRadius = 0.1f;
    static constexpr float turnSeconds = 2.0f;
    // A board of this many bubbles or more turns by the landing's angle itself.
    static constexpr float fullBoardCount = 54;
    static constexpr float maxTurnFactor = 11;

    struct Box {
        float minX = -5, maxX = 5, minY = -5, maxY = 5;
    };
    // Whether the segment between the two world points touches a resting bubble.
    using Collides = std::function<bool(engine::Vector3 start, engine::Vector3 end)>;
    // The board cell under a world point, its column already clamped onto the wide board.
    using CellOf = std::function<Point(engine::Vector3 world)>;
    // Whether a shot may settle on the cell: valid, and empty or holding a disabled ghost.
    using IsFree = std::function<bool(Point cell)>;

    struct Guide {
        std::vector<engine::Vector3> dots;  // the last one laid is the one not shown
        bool showMarks = true;              // false when the walk met the bottom or bounced too often
    };
    struct Path {
        std::vector<engine::Vector3> movePaths;
        std::vector<int> bounceSound;  // indices into movePaths of the bounce points
        int reflectCount = 0;
        bool hasLanding = false;
        // wall and hitWallPos always; direction and destPoint only with hasLanding.
        ParkingStateInfo parking;
    };

    SpinnerPath(Box box, Collides collides) : box(box), collides(std::move(collides)) {}

    Guide GuideDots(engine::Vector3 shooterPosition, engine::Vector3 direction, BubbleType shooterKind,
                    int dotCount) const;
    // Points two thirds of half a row apart, each bounce point among them, ending before
    // the line touches a bubble; the landing cell is chosen walking back from the end.
    Path Compute(engine::Vector3 shooterPosition, engine::Vector3 direction, const CellOf& cellOf,
                 const IsFree& isFree) const;

    // Degrees the board turns for a shot that last struck the given side at hitWallPos
    // (the launcher's position when it met none), before the board's size is applied:
    // positive turns counter-clockwise. Small angles are doubled.
    static float TurnAngle(engine::Vector3 hitWallPos, engine::Vector3 direction, engine::Vector3 centre,
                           ParkingStateInfo::WALL wall);
    // A sparse board turns further: 54 / bubbles, between 1 and 11.
    static float TurnFactor(int bubbleCount);

    struct TurnFrame {
        float angle = 0;
        bool isDone = false;
    };
    // The board's angle elapsed seconds into a turn, eased out over two seconds.
    static TurnFrame TurnAt(float initialAngle, float totalRotation, float elapsed, float speedUpTime);

private:
    enum class Side { None, Left, Right, Bottom, Top };
    struct Crossing {
        Side side = Side::None;
        engine::Vector3 at;
    };
    // The side the step from pos to next reaches, tested left, right, bottom, top.
    Crossing Cross(engine::Vector3 pos, engine::Vector3 next) const;

    Box box;
    Collides collides;
};
