/*
 * Traces a shot in straight steps through a box, reflecting it at the sides, and works out how far
 * the board turns when struck. GuideDots and Compute share Cross for the walls and the collides
 * callback for bubbles; the first yields dots to draw, the second the flight points and a landing
 * cell. TurnAngle, TurnFactor and TurnAt hold no state: they give the angle of a turn, its scaling
 * by bubble count, and its position at a given time.
 */
#include "puzzle/SpinnerPath.h"

#include <algorithm>
#include <cmath>

#include "board/Coordinate.h"

namespace {

constexpr float degrees = 180.0f / 3.14159265358979f;
// A walk that neither bounces nor meets a bubble within this many steps has a box it
// can never leave; it ends there rather than running on.
constexpr int maxSteps = 100000;

// Fraction of the way from one value to the other at which a wall is met: from 1 to 3 with the
// wall at 2 gives 0.5. The clamp keeps the crossing on the segment even if the start is already
// past the wall.
float Share(float from, float to, float at) {
    const float span = to - from;
    return span == 0 ? 0.0f : std::clamp((at - from) / span, 0.0f, 1.0f);
}

}  // namespace

// Touching a wall counts as crossing it. Left and right are tested first, so a step into a corner
// is a side bounce. From (1, 0) to (3, 1) with maxX = 2 the crossing is at (2, 0.5).
SpinnerPath::Crossing SpinnerPath::Cross(engine::Vector3 pos, engine::Vector3 next) const {
    if (next.x <= box.minX || next.x >= box.maxX) {
        const bool isLeft = next.x <= box.minX;
        const float wallX = isLeft ? box.minX : box.maxX;
        const float t = Share(pos.x, next.x, wallX);
        return {isLeft ? Side::Left : Side::Right, {wallX, pos.y + (next.y - pos.y) * t, pos.z}};
    }
    if (next.y <= box.minY || next.y >= box.maxY) {
        const bool isBottom = next.y <= box.minY;
        const float wallY = isBottom ? box.minY : box.maxY;
        const float t = Share(pos.y, next.y, wallY);
        return {isBottom ? Side::Bottom : Side::Top, {pos.x + (next.x - pos.x) * t, wallY, pos.z}};
    }
    return {};
}

SpinnerPath::Guide SpinnerPath::GuideDots(engine::Vector3 shooterPosition, engine::Vector3 direction,
                                          BubbleType shooterKind, int dotCount) const {
    Guide guide;
    engine::Vector3 step = direction.Normalized() * stepScale;
    if (step == engine::Vector3{}) return guide;
    const bool isRocket = shooterKind == BubbleType::Rocket;
    const bool isNormal = shooterKind == BubbleType::Normal;
    engine::Vector3 pos{shooterPosition.x, shooterPosition.y, shooterPosition.z - 1};
    int bounces = 0;
    while (static_cast<int>(guide.dots.size()) < dotCount) {
        const engine::Vector3 next = pos + step;
        const Crossing crossing = Cross(pos, next);
        const bool bounced = crossing.side != Side::None;
        if (crossing.side == Side::Left || crossing.side == Side::Right) {
            step.x = -step.x;
            guide.dots.push_back(crossing.at);
            // A rocket does not bounce.
            if (isRocket) break;
            ++bounces;
        } else if (bounced) {
            // Set to the limit so that the increment below passes it and the guide ends at the
            // bottom.
            if (crossing.side == Side::Bottom) bounces = maxReflectCount;
            step.y = -step.y;
            ++bounces;
            guide.dots.push_back(crossing.at);
        }
        if (isRocket) {
            // A rocket's dots pass through bubbles.
            if (bounces >= 1) break;
        } else {
            // After a bounce the segment tested starts at the wall and follows the reflected step,
            // since the unreflected one leads out of the box. A hit stops the guide before a dot
            // is placed on the bubble.
            const bool hit = bounced ? collides(crossing.at + step, crossing.at) : collides(pos, next);
            if (hit) break;
            // An ordinary bubble's guide ends at its second bounce point.
            if (bounces > maxReflectCount || (isNormal && bounces >= 2)) {
                guide.showMarks = false;
                break;
            }
        }
        if (bounced) {
            pos = crossing.at;
        } else {
            guide.dots.push_back(next);
            pos = next;
        }
    }
    return guide;
}

// Walks until a bubble is met or the bounce limit is passed, then steps back to the last free
// cell. movePaths and cells grow and shrink together, so equal indices describe the same point.
SpinnerPath::Path SpinnerPath::Compute(engine::Vector3 shooterPosition, engine::Vector3 direction,
                                       const CellOf& cellOf, const IsFree& isFree) const {
    using WALL = ParkingStateInfo::WALL;
    Path path;
    path.parking.wall = WALL::BOTTOM;
    path.parking.hitWallPos = shooterPosition;
    engine::Vector3 dir = direction.Normalized() * stepScale;
    if (dir == engine::Vector3{}) return path;
    const float halfRow = Coordinate::sizeY * 0.5f;
    std::vector<Point> cells;
    engine::Vector3 pos = shooterPosition;
    auto trimSounds = [&path] {
        // A bounce at the cut or on a dropped point has no point to sound on.
        const int kept = static_cast<int>(path.movePaths.size());
        std::erase_if(path.bounceSound, [kept](int index) { return index >= kept; });
    };
    for (int steps = 0; steps < maxSteps; ++steps) {
        const engine::Vector3 next = pos + dir * halfRow;
        const Crossing crossing = Cross(pos, next);
        engine::Vector3 reached = next;
        bool hit = false;
        if (crossing.side != Side::None) {
            path.parking.hitWallPos = crossing.at;
            switch (crossing.side) {
                case Side::Left: path.parking.wall = WALL::LEFT; dir.x = -dir.x; break;
                case Side::Right: path.parking.wall = WALL::RIGHT; dir.x = -dir.x; break;
                case Side::Bottom:
                    // The bottom side ends the shot.
                    path.parking.wall = WALL::BOTTOM;
                    path.reflectCount = maxReflectCount;
                    dir.y = -dir.y;
                    break;
                case Side::Top: path.parking.wall = WALL::TOP; dir.y = -dir.y; break;
                case Side::None: break;
            }
            path.reflectCount += 1;
            // Recorded before the wall point is pushed, so the index is the one that point will
            // get. If the walk ends here the point is never added, and trimSounds removes the
            // index.
            path.bounceSound.push_back(static_cast<int>(path.movePaths.size()));
            hit = collides(crossing.at + dir, crossing.at);
            reached = crossing.at;
        } else {
            hit = collides(pos, next);
        }
        // Passing the limit means no landing: the points so far are kept, but no cell is searched
        // and the direction is not filled in.
        if (path.reflectCount > maxReflectCount) {
            trimSounds();
            return path;
        }
        if (hit) break;
        path.movePaths.push_back(reached);
        cells.push_back(cellOf(reached));
        pos = reached;
    }
    path.parking.direction = dir;

    // The last points may lie in taken cells. With 12 points of which the final two are taken, 10
    // remain and sounds at index 10 or 11 go. If no cell is free, the path ends up empty.
    while (!cells.empty()) {
        if (isFree(cells.back())) {
            path.hasLanding = true;
            path.parking.destPoint = cells.back();
            break;
        }
        cells.pop_back();
        path.movePaths.pop_back();
    }
    trimSounds();
    return path;
}

// The size is the angle between the shot and the line from the struck point to the centre; the
// wall decides the sign. Direction (0, 1) striking the left wall at (-3, 0) with the centre at the
// origin gives 90, and as d.y is 1 the result is -90.
float SpinnerPath::TurnAngle(engine::Vector3 hitWallPos, engine::Vector3 direction, engine::Vector3 centre,
                             ParkingStateInfo::WALL wall) {
    using WALL = ParkingStateInfo::WALL;
    const engine::Vector3 n = engine::Vector3{direction.x, direction.y, 0}.Normalized();
    const engine::Vector3 v = engine::Vector3{centre.x - hitWallPos.x, centre.y - hitWallPos.y, 0}.Normalized();
    // A shot without a direction, or one that struck at the centre itself, has no lever.
    if (n == engine::Vector3{} || v == engine::Vector3{}) return 0;
    // Rounding can take the dot product of two unit vectors slightly past 1, where acos would
    // return NaN.
    float g = std::acos(std::clamp(engine::Vector3::Dot(n, v), -1.0f, 1.0f)) * degrees;
    const engine::Vector3 d = n - v;
    switch (wall) {
        case WALL::LEFT: if (d.y > 0) g = -g; break;
        case WALL::RIGHT: if (d.y < 0) g = -g; break;
        case WALL::BOTTOM: if (d.x < 0) g = -g; break;
        case WALL::TOP: if (d.x > 0) g = -g; break;
    }
    // Small turns are doubled so that they remain visible: 1.5 becomes 3, while 2.5 stays.
    return std::fabs(g) <= 2 ? 2 * g : g;
}

// Fewer bubbles turn further, between 1 and maxTurnFactor; an empty board takes the maximum and
// avoids a division by zero.
float SpinnerPath::TurnFactor(int bubbleCount) {
    if (bubbleCount <= 0) return maxTurnFactor;
    return std::clamp(fullBoardCount / static_cast<float>(bubbleCount), 1.0f, maxTurnFactor);
}

// Starts fast and slows down along a cubic. With speedUpTime 0, half the time gives 1 - 0.5^3 =
// 0.875, so a turn of 40 from 90 stands at 125.
SpinnerPath::TurnFrame SpinnerPath::TurnAt(float initialAngle, float totalRotation, float elapsed, float speedUpTime) {
    const float x = std::clamp(elapsed / turnSeconds, 0.0f, 1.0f);
    const float s = speedUpTime * 0.5f;
    float eased = 1;
    if (s < 1) {
        const float rest = 1 - (x - s) / (1 - s);
        eased = s + (1 - s) * (1 - rest * rest * rest);
    }
    TurnFrame frame{initialAngle + eased * totalRotation, false};
    const float target = initialAngle + totalRotation;
    // Snaps to the exact target once the rest is too small to see, and sets eased to 1 so that the
    // turn is reported as done.
    if (std::fabs(frame.angle - target) < 0.005f) {
        frame.angle = target;
        eased = 1;
    }
    frame.isDone = eased >= 1;
    return frame;
}
