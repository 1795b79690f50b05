/*
 * Handles shots on a board that turns about spinnerCenter. While the player aims, the guide dots
 * are placed, and a changed aim makes SpinnerPath walk the shot; the result is kept in movePaths,
 * bounceSound, reflectCount, hasLanding and parkingStateInfo. Rotate reads the struck wall from
 * that stored state, so the aim has to be worked out before the turn starts. Pieces knocked off or
 * cut loose leave the grid first, wait in inFlight while they animate, and go to ZVPool from a
 * callback that acts only while levelGeneration is unchanged.
 */
#include "puzzle/PuzzleCtrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/BubbleGrid.h"
#include "board/BubbleHandler.h"
#include "board/Coordinate.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"
#include "framework/Debugger.h"
#include "framework/ZVPool.h"
#include "puzzle/DropSearch.h"
#include "puzzle/SpinnerPath.h"
#include "puzzle/PuzzleCtrlShared.h"

using engine::Vector3;
using Debugger = Zorvane::Diagnostics::Debugger;
using namespace puzzlectrl;

namespace {

// On a turned board the cells no longer lie where the upright grid would put them, so
// the bubbles' own colliders are asked: a resting board bubble near the segment's middle.
bool TouchesRestingBubble(const engine::GameObject* launcherShot, Vector3 start, Vector3 end) {
    // One circle at the midpoint stands for the whole segment, so the two ends may be given in
    // either order, as callers do after a bounce.
    const Vector3 middle = (start + end) * 0.5f;
    for (engine::Collider* c : engine::Physics2D::OverlapCircleAll({middle.x, middle.y}, SpinnerPath::collisionRadius)) {
        const engine::GameObject* go = c->gameObject();
        if (!go || go == launcherShot || go->name().find("bubble") == std::string::npos) continue;
        const auto* piece = go->GetComponent<BubbleHandler>();
        // Pieces marked Match or Drop are already leaving, so a shot flies through them.
        // GhostDisable is passable too, which agrees with isFree in SetDestPositionForSpinner:
        // such a cell can be crossed and landed in.
        if (!piece || piece->state != BubbleState::Stay) continue;
        if (piece->Kind() == static_cast<int>(BubbleType::GhostDisable)) continue;
        return true;
    }
    return false;
}

// Built anew for each query, so the box follows the current walls. The launcher's own shot is
// handed to the collision test, because its collider would otherwise block the first steps if it
// counted as resting.
SpinnerPath PathIn(const PuzzleCtrl& pc) {
    const engine::GameObject* launcherShot = pc.shooter ? pc.shooter->gameObject() : nullptr;
    return SpinnerPath({pc.minX, pc.maxX, pc.minY, pc.maxY},
                       [launcherShot](Vector3 start, Vector3 end) { return TouchesRestingBubble(launcherShot, start, end); });
}

// fmod keeps the sign of its input, so a negative remainder is lifted by a full circle: 450 gives
// 90, and -90 gives 270.
float NormalizedDegrees(float angle) {
    const float a = std::fmod(angle, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

}  // namespace

// ---- rotating boards -------------------------------------------------------------

void PuzzleCtrl::SpinnerDirectionMove(BubbleHandler* aimed) {
    const auto guide = PathIn(*this).GuideDots(aimed->transform()->position(), shooterDirection,
                                               static_cast<BubbleType>(aimed->Kind()),
                                               static_cast<int>(directions.size()));
    for (std::size_t i = 0; i < guide.dots.size() && i < directions.size(); ++i)
        if (directions[i]) directions[i]->transform()->SetPosition(guide.dots[i]);
    // The dots above are placed on every call, but the landing search and the marks are redone
    // only when the aim differs from the last one.
    if (Same(shooterDirection, prevShooterDirection)) return;
    touchTime = 0;
    prev2ShooterDirection = prevShooterDirection;
    prevShooterDirection = shooterDirection;
    // One less than the dots found; the max keeps an empty guide at 0 instead of -1.
    directionCount = std::max(static_cast<int>(guide.dots.size()) - 1, 0);
    // Has to run before ShowGuideArea, which is given the destPoint stored here.
    SetDestPositionForSpinner(aimed);
    DirectionActive(true, aimed);
    if (guide.showMarks) {
        ShowGuideArea(parkingStateInfo.destPoint, aimed);
        GuideAreaActive(true);
    } else {
        GuideAreaActive(false);
    }
}

void PuzzleCtrl::SetDestPositionForSpinner(BubbleHandler* aimed) {
    const engine::Transform* board = grid->transform();
    // Into the board's own frame, rotation included; columns onto the wide board.
    auto cellOf = [board](Vector3 world) {
        Point cell = Coordinate::WorldToPuzzle(board->InverseTransformPoint(world));
        // Odd rows hold one cell fewer, so their last column is one lower. Only the column is
        // clamped; a row off the board is left for isFree to reject.
        const int lastColumn = Coordinate::gridWidth - ((cell.y % 2 != 0) ? 2 : 1);
        cell.x = std::clamp(cell.x, 0, lastColumn);
        return cell;
    };
    auto isFree = [this](Point cell) {
        if (!grid->IsValidPoint(cell.x, cell.y)) return false;
        const BubbleHandler* piece = grid->Get(cell);
        return !piece || piece->Kind() == static_cast<int>(BubbleType::GhostDisable);
    };
    SpinnerPath::Path computed = PathIn(*this).Compute(aimed->transform()->position(), shooterDirection, cellOf, isFree);
    movePaths = std::move(computed.movePaths);
    bounceSound = std::move(computed.bounceSound);
    reflectCount = computed.reflectCount;
    hasLanding = computed.hasLanding;
    parkingStateInfo.wall = computed.parking.wall;
    parkingStateInfo.hitWallPos = computed.parking.hitWallPos;
    // Compute gives up before filling in the direction once the bounce limit is passed, so the
    // previous direction is kept then. In the same way destPoint changes only with a landing, and
    // hasLanding must be checked before it is trusted.
    if (reflectCount <= SpinnerPath::maxReflectCount) parkingStateInfo.direction = computed.parking.direction;
    if (hasLanding) parkingStateInfo.destPoint = computed.parking.destPoint;
}

// Returns the angle before CoRotate scales it by TurnFactor, so the board may turn further than
// the returned value. Without a centre nothing starts and the answer is 0.
float PuzzleCtrl::Rotate(Vector3 hitWallPos, Vector3 direction) {
    if (!spinnerCenter) return 0;
    const float rotation =
        SpinnerPath::TurnAngle(hitWallPos, direction, spinnerCenter->transform()->position(), parkingStateInfo.wall);
    // The turn under way stops where it is; the new one starts from there.
    if (rotateRoutine) StopCoroutine(rotateRoutine);
    rotateRoutine = StartCoroutine(CoRotate(rotation));
    return rotation;
}

engine::Routine PuzzleCtrl::CoRotate(float rotation, std::function<void()> callback) {
    const int bubbles = grid ? static_cast<int>(grid->GetRemainBubbles().size()) : 0;
    // The bubble count is taken once at the start, so pieces lost during the turn do not change
    // its size.
    rotation *= SpinnerPath::TurnFactor(bubbles);
    const float initialAngle = NormalizedDegrees(spinnerCenter ? spinnerCenter->transform()->eulerAngles().z : 0);
    const float initialTime = engine::Time::time();
    const float centerTime = 0;
    while (!UpdateRotation(initialAngle, rotation, initialTime, centerTime)) co_yield nullptr;
    if (callback) callback();
}

bool PuzzleCtrl::UpdateRotation(float initialAngle, float totalRotation, float initialTime, float speedUpTime) {
    const auto frame =
        SpinnerPath::TurnAt(initialAngle, totalRotation, engine::Time::time() - initialTime, speedUpTime);
    // A non-finite angle is not written to the transform. The done flag comes from the elapsed
    // time, so the turn still ends then, or when the centre is gone.
    if (spinnerCenter && std::isfinite(frame.angle)) spinnerCenter->transform()->SetEulerAngles({0, 0, frame.angle});
    return frame.isDone;
}

void PuzzleCtrl::DestroyByWall(int x, int y) {
    if (!grid) return;
    BubbleHandler* bubble = grid->Get(x, y);
    BubbleHandler* cover = grid->GetCover(x, y);
    BubbleHandler* creator = grid->GetCreator(x, y);
    // The three pieces were looked up before this point because the loop below still animates them
    // after their cells are emptied.
    grid->Destroy(x, y);
    grid->DestroyCover(x, y);
    grid->DestroyCreator(x, y);
    // The last decimal digit is the colour, so a code of 23 gives 3. Cover and creator use the
    // bubble's colour as well, or 0 when the cell had no bubble.
    const int color = bubble ? bubble->ColorCodeOf() % 10 : 0;
    // A shot knocked off as it lands is lost like a discarded one: the turn must not match
    // from a piece that has left the board and gone back to the pool.
    if (bubble && moveShooter.get() == bubble) moveShooter = nullptr;
    const int generation = levelGeneration;
    for (BubbleHandler* piece : {bubble, cover, creator}) {
        if (!piece) continue;
        // Knocked off, not popped by the player: it earns nothing, not even when the
        // bonus is skipped while it still shows.
        piece->dropScore = 0;
        piece->state = BubbleState::Match;
        engine::Ref<BubbleHandler> ref(piece);
        // Entered before the coroutine starts, so the callback finds the entry whenever it runs.
        // It erases by the captured ref, since the reported piece may be null.
        inFlight.push_back(ref);
        StartCoroutine(piece->CoAnimationMatch(
            BubbleType::Normal, 0, 0, false, color,
            [this, self = engine::Ref<PuzzleCtrl>(this), ref, generation](BubbleHandler* reported, int) {
                if (!self || generation != levelGeneration) return;
                std::erase_if(inFlight, [&](const engine::Ref<BubbleHandler>& p) { return !p || p.get() == ref.get(); });
                if (reported) ZVPool::Abandon(reported->gameObject());
            }));
    }
}

void PuzzleCtrl::Drop2() {
    if (!grid) return;
    const BubbleGrid::PieceList loose = grid->GetUnLinkBubble(20);
    if (loose.empty()) return;
    // All loose pieces are marked before the first one falls, so none of them still counts as
    // resting in TouchesRestingBubble.
    for (const auto& b : loose)
        if (b) b->state = BubbleState::Drop;
    const Vector3 floor = dropPosition ? dropPosition->transform()->position() : Vector3{0, minY, 0};
    const int generation = levelGeneration;
    auto fall = [this, generation](BubbleHandler* piece, Vector3 from, Vector3 to, float duration) {
        // These falls credit nothing, also through a skipped bonus.
        piece->dropScore = 0;
        piece->state = BubbleState::Drop;
        inFlight.push_back(piece);
        StartCoroutine(piece->CoAnimationDrop(
            0, duration, from, to, {}, [this, self = engine::Ref<PuzzleCtrl>(this), generation](BubbleHandler* landed, int) {
                if (!self || generation != levelGeneration) return;
                Debugger::Assert(landed != nullptr, "CoDropBubble handler == null");
                if (!landed) return;
                std::erase_if(inFlight, [landed](const engine::Ref<BubbleHandler>& p) { return !p || p.get() == landed; });
                ZVPool::Abandon(landed->gameObject());
            }));
    };
    for (const auto& ref : loose) {
        BubbleHandler* b = ref.get();
        if (!b || !b->bubbleInfo) continue;
        // The cell is copied out first, as it is needed for three lookups and three removals, the
        // first of which takes the bubble itself off the grid.
        const int x = b->bubbleInfo->x, y = b->bubbleInfo->y;
        BubbleHandler* cover = grid->GetCover(x, y);
        BubbleHandler* creator = grid->GetCreator(x, y);
        grid->Destroy(x, y);
        grid->DestroyCover(x, y);
        grid->DestroyCreator(x, y);
        const Vector3 from = b->transform()->position();
        Vector3 to;
        // Lands up to 3 units to either side but inside the walls: from x = 2 with maxX = 3 the
        // draw lies between -1 and 5, and anything above 3 becomes 3.
        to.x = std::clamp(engine::Random::Range(from.x - 3.0f, from.x + 3.0f), minX, maxX);
        to.y = floor.y + engine::Random::Range(0.0f, 0.5f);
        to.z = floor.z;
        // The time follows from the height fallen, with a small random shift so that neighbours do
        // not land in step. Cover and creator share the bubble's duration and path, only offset in
        // z, so the stack stays together.
        const float duration = DropSearch::FallTime(from.y - to.y) + engine::Random::Range(-0.05f, 0.05f);
        fall(b, from, to, duration);
        if (cover) fall(cover, from - Vector3{0, 0, 1}, to - Vector3{0, 0, 1}, duration);
        if (creator) fall(creator, from - Vector3{0, 0, 3}, to - Vector3{0, 0, 3}, duration);
    }
}
