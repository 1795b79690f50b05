// The falls and flights of a bubble piece.
#include "board/BubbleHandler.h"
#include "board/BubbleKinds.h"
#include "board/BubbleRoutines.h"
#include "board/BubbleScore.h"
#include "board/Coordinate.h"
#include "board/PooledEffects.h"
#include "engine/tween/Tween.h"
#include "framework/ZVPool.h"
#include "framework/ZVSoundHelper.h"
#include "puzzle/PuzzleCtrl.h"

namespace {

using piece_routines::ShowScoreLabel;
using piece_routines::StillServes;

bool IsKind(int t, BubbleType kind) { return t == static_cast<int>(kind); }

}  // namespace

// An empty target is skipped, so callers can pass sprite2 or bubbleIn without checking. The call
// only starts the fade and returns; a routine that needs it finished has to wait for it. A tinted
// sprite also drifts to white on the way.
void BubbleHandler::FadeOut(const engine::Ref<engine::SpriteRenderer>& target, float duration) {
    if (target) engine::Tween::Color(target.get(), engine::Color{1, 1, 1, 0}, duration);
}

engine::Routine BubbleHandler::CoAnimationDrop(float offsetTime, float animationTime, engine::Vector3 from,
                                               engine::Vector3 to, Point /*point*/, PointCallback returnPoint) {
    engine::Ref<BubbleHandler> self(this);
    const std::shared_ptr<Data::Bubble> record = bubbleInfo;
    // A nudge still running would pull the piece back towards its cell.
    engine::Tween::Kill(BounceId());
    // A rotating board's falls start at once.
    if (!isSpinner && offsetTime > 0) co_yield engine::WaitForSeconds{offsetTime};
    if (!StillServes(self, record)) {
        if (returnPoint) returnPoint(nullptr, 0);
        co_return;
    }
    PuzzleCtrl* pc = Coordinate::PC.get();
    // The sparkle is parented to the puzzle's centre rather than to the piece, and has no parent
    // when there is no puzzle or centre.
    engine::Transform* effectParent = pc && pc->center ? pc->center->transform() : nullptr;
    if (auto* sparkle = ZVPool::GetItem<DropAnimationHandler>("DropAnimation", effectParent)) {
        sparkle->transform()->SetPosition(transform()->position());
        sparkle->StartAnimation();
    }
    // The middle point is halfway across but only half a unit down, so the piece drifts sideways
    // before it plunges. From (0, 4) to (2, -6) it passes (1, 3.5).
    const engine::Vector3 mid{(from.x + to.x) / 2, from.y - 0.5f, from.z};
    engine::Tween::Path(transform(), {from, mid, to}, animationTime).SetEase(engine::Ease::InSine);
    co_yield engine::WaitForSeconds{animationTime};
    if (!StillServes(self, record)) {
        if (returnPoint) returnPoint(nullptr, 0);
        co_return;
    }
    ZVSoundHelper::Play("bubble_fall");
    // The fades below reach only the piece's own three sprites, so the animator look is handled
    // separately before them.
    InitAnimatorObj();
    FadeOut(sprite, 0.3f);
    FadeOut(bubbleIn, 0.3f);
    FadeOut(sprite2, 0.3f);
    // Slightly longer than the 0.3 second fades, so the sprites are fully transparent before any
    // points show.
    co_yield engine::WaitForSeconds{0.41f};
    if (!StillServes(self, record)) {
        if (returnPoint) returnPoint(nullptr, 0);
        co_return;
    }
    // Fetched again because the puzzle may have changed during the waits.
    pc = Coordinate::PC.get();
    if (dropScore >= 1 && !(pc && pc->State() == GAMESTATE::PENDING)) {
        // A two-colour bubble is a Normal record with a code above 9, so its score is replaced by
        // the Fusion entry here.
        if (IsKind(record->t, BubbleType::Normal) && record->c > 9) dropScore = BubbleScore::dropScore[BubbleType::Fusion];
        ShowScoreLabel(*this, dropScore);
    } else {
        // Cleared so that the report below also gives 0.
        dropScore = 0;
    }
    co_yield engine::WaitForEndOfFrame{};
    const bool serves = StillServes(self, record);
    if (returnPoint) returnPoint(serves ? this : nullptr, serves ? dropScore : 0);
}

engine::Routine BubbleHandler::CoFly(std::vector<engine::Vector3> path) {
    engine::Ref<BubbleHandler> self(this);
    const std::shared_ptr<Data::Bubble> record = bubbleInfo;
    // Other movement of this transform has to end first, or it would compete with the flight path.
    engine::Tween::KillTarget(transform());
    const bool isWing = IsKind(Kind(), BubbleType::Wing);
    if (isWing && animator) animator->SetBool("fly", true);
    // The landing cell is read before the waits, so a later change of the record's cell does not
    // redirect this flight. Without a record the piece lands where it started.
    engine::Vector3 target = record ? Coordinate::PuzzleToWorld(record->x, record->y) : transform()->localPosition();
    // The wings fly one unit in front of their bubble.
    if (isWing) {
        target.z -= 1;
        for (auto& p : path) p.z -= 1;
    }
    co_yield engine::WaitForSeconds{0.4f};
    if (!StillServes(self, record)) co_return;
    engine::Transform* t = transform();
    // The final set puts the piece exactly on its cell even if the path's last point is slightly
    // off.
    engine::Tween::LocalPath(t, std::move(path), 0.6f).OnComplete([t, target] { t->SetLocalPosition(target); });
    co_yield engine::WaitForSeconds{0.6f};
    if (!StillServes(self, record)) co_return;
    // Reached only while the piece still serves the same record; a reused piece keeps the state
    // its new owner gave it. Stay also makes it eligible for OnContactBegin again.
    state = BubbleState::Stay;
    if (gameObject()->activeSelf() && isWing && animator) animator->SetBool("fly", false);
}
