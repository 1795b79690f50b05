#pragma once
// The straight flight of a shot with its wall bounces: the aim clamp, the guide dots,
// the path points and the landing cell. The guide and the flight walk the same line
// through one wall test, so what the guide shows is what the shot does.
#include <optional>
#include <vector>

#include "board/BubbleType.h"
#include "engine/math/Math.h"
#include "puzzle/ParkingStateInfo.h"

class BubbleGrid;

class BouncePath {
public:
    // A path of more than this many bounces is cut; the shot is then discarded on arrival.
    static constexpr int maxReflectCount = 20;
    static constexpr float guideStep = 0.6666667f;
    static constexpr float collisionRadius = 0.1f;

    // Everything the walk needs besides the board: the walls and the board's placement.
    struct Frame {
        float minX = -5.0f;
        float maxX = 5.0f;
        // y of the board's parent: the guide of a rocket measures the scroll against it.
        float boardParentY = 0.0f;
    };

    struct Path {
        std::vector<engine::Vector3> movePaths;  // points the shot passes, in order
        std::vector<int> bounceSound;            // indices into movePaths of the wall points
        int reflectCount = 0;
        // False when no point of the path reaches a free valid cell: the shot has nowhere to settle.
        bool hasLanding = false;
        ParkingStateInfo parking;  // destPoint and destPosition are meaningful only with hasLanding
    };

    explicit BouncePath(const BubbleGrid& grid);
    BouncePath(const BubbleGrid& grid, Frame frame);

    // The aim from startPos towards touchPos, clamped to 10..170 degrees; none for a
    // downward aim between -170 and -10 degrees, which leaves the aim as it was.
    static std::optional<engine::Vector3> ShooterDirection(engine::Vector3 touchPos, engine::Vector3 startPos);
    // Degrees between two unit vectors.
    static float GetAngle(engine::Vector3 a, engine::Vector3 b);
    // Distance of c from the infinite line through a and b.
    static float CalcDistance(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c);

    // The flight: points half a row apart plus one on each wall, ending before the line
    // touches a bubble, and the landing cell chosen walking back from the end.
    Path Compute(engine::Vector3 shooterPosition, engine::Vector3 direction) const;

    // The guide dots for a shooter of the given kind, at most dotCount of them; the last
    // one laid is the one that is not shown (the caller shows size - 1).
    std::vector<engine::Vector3> GuideDots(engine::Vector3 shooterPosition, engine::Vector3 direction,
                                           BubbleType shooterKind, int dotCount) const;

    bool IsCollidingBubble(engine::Vector3 start, engine::Vector3 end) const;

private:
    // A wall crossed by the segment pos-next, left wall first; none when neither is met.
    std::optional<engine::Vector3> WallHit(engine::Vector3 pos, engine::Vector3 next, float wallBottom) const;

    const BubbleGrid& grid;
    Frame frame;
};
