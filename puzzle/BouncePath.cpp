#include "puzzle/BouncePath.h"

#include <algorithm>
#include <cmath>

#include "board/BubbleGrid.h"
#include "board/Coordinate.h"
#include "engine/core/Transform.h"

namespace {

constexpr float degrees = 180.0f / 3.14159265358979f;

}  // namespace

BouncePath::BouncePath(const BubbleGrid& grid) : grid(grid) {}

BouncePath::BouncePath(const BubbleGrid& grid, Frame frame) : grid(grid), frame(frame) {}

std::optional<engine::Vector3> BouncePath::ShooterDirection(engine::Vector3 touchPos, engine::Vector3 startPos) {
    float a = std::atan2(touchPos.y - startPos.y, touchPos.x - startPos.x) * degrees;
    if (std::fabs(a) < 10) a = 10;
    if (std::fabs(a) > 170) a = 170;
    if (a < 0) return std::nullopt;
    return engine::Vector3{std::cos(a / degrees), std::sin(a / degrees), 0};
}

float BouncePath::GetAngle(engine::Vector3 a, engine::Vector3 b) {
    // Rounding can carry the dot product of two unit vectors just past 1.
    return std::acos(std::clamp(engine::Vector3::Dot(a, b), -1.0f, 1.0f)) * degrees;
}

float BouncePath::CalcDistance(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c) {
    const float ab = (a - b).Magnitude();
    const float bc = (b - c).Magnitude();
    const float ca = (c - a).Magnitude();
    if (ab <= 0) return ca;
    const float s = (ab + bc + ca) / 2;
    const float area2 = std::max(0.0f, s * (s - ab) * (s - bc) * (s - ca));
    return 2 * std::sqrt(area2) / ab;
}

bool BouncePath::IsCollidingBubble(engine::Vector3 start, engine::Vector3 end) const {
    return grid.IsCollidingBubble(start, end);
}

std::optional<engine::Vector3> BouncePath::WallHit(engine::Vector3 pos, engine::Vector3 next, float wallBottom) const {
    // A step that ends exactly on a wall must bounce there: an exact segment crossing test
    // misses it both at that step's end and at the next step's start, and the line escapes.
    constexpr float onWall = 1e-5f;
    const float dx = next.x - pos.x;
    if (dx == 0) return std::nullopt;
    for (float wallX : {frame.minX, frame.maxX}) {
        const bool isLeft = wallX == frame.minX;
        const float inside = isLeft ? pos.x - wallX : wallX - pos.x;
        const float reach = isLeft ? next.x - wallX : wallX - next.x;
        const bool outward = isLeft ? dx < 0 : dx > 0;
        if (!outward || reach > onWall || inside < -onWall) continue;
        const float t = inside <= onWall ? 0.0f : std::clamp((wallX - pos.x) / dx, 0.0f, 1.0f);
        engine::Vector3 w = pos + (next - pos) * t;
        w.x = wallX;
        w.z = pos.z;
        if (w.y < wallBottom || w.y > 200.0f) continue;
        return w;
    }
    return std::nullopt;
}

BouncePath::Path BouncePath::Compute(engine::Vector3 shooterPosition, engine::Vector3 direction) const {
    Path path;
    // A line that does not climb would never reach the board.
    if (!(direction.y > 0)) return path;
    // The board's placement does not change along the path: read it once.
    const BubbleGrid::Placement placement = grid.CurrentPlacement();
    const engine::Vector3 board = placement.position;
    const float halfRow = Coordinate::sizeY * 0.5f;
    const std::size_t steps = static_cast<std::size_t>(std::max(0.0f, (board.y - shooterPosition.y) / halfRow)) + 8;
    path.movePaths.reserve(steps);
    engine::Vector3 pos = shooterPosition;
    engine::Vector3 dir = direction;
    while (pos.y < board.y - halfRow) {
        const engine::Vector3 next = pos + dir * halfRow;
        engine::Vector3 reached = next;
        bool hit1 = false;
        if (auto w = WallHit(pos, next, -10.0f)) {
            hit1 = grid.IsCollidingBubble(pos, next, placement);
            dir.x = -dir.x;
            path.reflectCount += 1;
            path.bounceSound.push_back(static_cast<int>(path.movePaths.size()));
            reached = *w;
        }
        const bool hit2 = hit1 || grid.IsCollidingBubble(pos, reached, placement);
        if (hit1 || hit2 || path.reflectCount > maxReflectCount) break;
        path.movePaths.push_back(reached);
        pos = reached;
    }

    // The landing walk, from the end: each point's cell is worked out only when reached,
    // and the walk mostly stops at the first.
    while (!path.movePaths.empty()) {
        Point cell = Coordinate::WorldToPuzzle(placement.sceneToBoard.MultiplyPoint(path.movePaths.back()));
        // The wide board's width, whatever this board's: the walk drops cells off it.
        const int lastColumn = Coordinate::gridWidth - ((cell.y % 2 != 0) ? 2 : 1);
        cell.x = std::clamp(cell.x, 0, lastColumn);
        const BubbleHandler* piece = grid.Get(cell);
        const bool isFree = !piece || piece->Kind() == static_cast<int>(BubbleType::GhostDisable);
        if (grid.IsValidPoint(cell.x, cell.y) && isFree) {
            path.hasLanding = true;
            path.parking.destPoint = cell;
            path.parking.destPosition = board + Coordinate::PuzzleToWorld(cell) + dir * halfRow;
            break;
        }
        path.movePaths.pop_back();
    }
    // A bounce at the cut or on a dropped point has no point to sound on.
    const int kept = static_cast<int>(path.movePaths.size());
    std::erase_if(path.bounceSound, [kept](int index) { return index >= kept; });
    return path;
}

std::vector<engine::Vector3> BouncePath::GuideDots(engine::Vector3 shooterPosition, engine::Vector3 direction,
                                                   BubbleType shooterKind, int dotCount) const {
    std::vector<engine::Vector3> dots;
    dots.reserve(static_cast<std::size_t>(std::max(dotCount, 0)));
    const BubbleGrid::Placement placement = grid.CurrentPlacement();
    const float boardY = placement.position.y;
    const float top = boardY + Coordinate::sizeY;
    const float scrolledRows = (boardY - frame.boardParentY) / Coordinate::sizeY;
    const bool isRocket = shooterKind == BubbleType::Rocket;
    engine::Vector3 step = direction.Normalized() * guideStep;
    engine::Vector3 pos{shooterPosition.x, shooterPosition.y, shooterPosition.z - 1};
    bool isAboveTop = false;
    while (static_cast<int>(dots.size()) < dotCount) {
        const engine::Vector3 next = pos + step;
        std::optional<engine::Vector3> wall;
        if (next.y > top) {
            isAboveTop = true;
        } else if ((wall = WallHit(pos, next, -100.0f))) {
            if (isRocket || grid.IsCollidingBubble(pos, next, placement)) break;
            step.x = -step.x;
            dots.push_back(*wall);
        }
        if (isRocket) {
            // A rocket passes through bubbles; it stops at the top limit of the visible board.
            if (scrolledRows > 2.5f && next.y > boardY - (scrolledRows - 2) * Coordinate::sizeY) break;
            if (next.y > top) break;
        } else if (isAboveTop || grid.IsCollidingBubble(wall ? *wall : pos, next, placement)) {
            break;
        }
        if (wall) {
            pos = *wall;
        } else {
            dots.push_back(next);
            pos = next;
        }
    }
    return dots;
}
