// The end-of-level routines of a bubble piece: the bonus flight of a bubble left in the
// shooter queue and the release of a rotating board's centre.
#include <string>

#include "board/BubbleHandler.h"
#include "board/BubbleRoutines.h"
#include "board/BubbleKinds.h"
#include "board/Coordinate.h"
#include "board/CrashEffects.h"
#include "board/PooledEffects.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "framework/ZVPool.h"
#include "framework/ZVSoundHelper.h"
#include "puzzle/BubbleScoreHandler.h"
#include "puzzle/PuzzleCtrl.h"

namespace {

using piece_routines::ShowScoreLabel;
using piece_routines::StillServes;

// The score label and the final report each call this, so both depend on the kind the record holds
// at that moment.
int ClearPoints(const BubbleHandler& piece) { return BubbleKinds::IsChargingBubble(piece.Kind()) ? 2500 : 500; }

}  // namespace

// Runs for about 1.2 seconds: 0.7 of flight, 0.15 of burst and 0.35 with the label showing. The
// callback, if given, is called once however the routine ends. A piece lost at any check reports
// nullptr and 0, so a caller counting callbacks still gets its answer.
engine::Routine BubbleHandler::CoClearAnimation(int /*soundIndex*/, int /*clearIndex*/, PointCallback returnPoint) {
    engine::Ref<BubbleHandler> self(this);
    const std::shared_ptr<Data::Bubble> record = bubbleInfo;
    engine::Tween::Complete(BounceId());
    // The target is local to the piece's parent. The z of -7 lifts the piece towards the viewer,
    // as smaller z is nearer.
    const engine::Vector3 to{engine::Random::Range(-5.0f, 5.0f), engine::Random::Range(4.0f, 7.0f), -7};
    engine::Tween::LocalMove(transform(), to, 0.7f);
    co_yield engine::WaitForSeconds{0.7f};
    // Given back and taken again meanwhile: the piece is someone else's now.
    if (!StillServes(self, record)) {
        if (returnPoint) returnPoint(nullptr, 0);
        co_return;
    }
    FadeOut(sprite, 0.1f);
    FadeOut(sprite2, 0.1f);
    // The whole-number range leaves out its upper end, so this plays clear_bubbles1 to
    // clear_bubbles6.
    ZVSoundHelper::Play("clear_bubbles" + std::to_string(engine::Random::Range(1, 7)));
    // The burst hangs under the piece's parent, not the piece, and is placed by world position one
    // unit in front of it.
    if (auto* burst = ZVPool::GetItem<MatchAnimationHandler>("MatchAnimation", transform()->parent())) {
        engine::Vector3 p = transform()->position();
        p.z -= 1;
        burst->transform()->SetPosition(p);
        burst->StartAnimation(ColorCodeOf());
    }
    co_yield engine::WaitForSeconds{0.15f};
    if (!StillServes(self, record)) {
        if (returnPoint) returnPoint(nullptr, 0);
        co_return;
    }
    ShowScoreLabel(*this, ClearPoints(*this));
    co_yield engine::WaitForSeconds{0.35f};
    co_yield engine::WaitForEndOfFrame{};
    // One check decides both arguments, so points are never reported without a piece.
    const bool serves = StillServes(self, record);
    if (returnPoint) returnPoint(serves ? this : nullptr, serves ? ClearPoints(*this) : 0);
}

engine::Routine BubbleHandler::CoAnimationClearSpinnerBubble(PointCallback returnPoint) {
    engine::Ref<BubbleHandler> self(this);
    const std::shared_ptr<Data::Bubble> record = bubbleInfo;
    engine::Tween::Complete(BounceId());
    co_yield engine::WaitForSeconds{0.5f};
    if (!StillServes(self, record)) {
        if (returnPoint) returnPoint(nullptr, 0);
        co_return;
    }
    if (bubbleIn) bubbleIn->SetEnabled(false);
    if (sprite2) sprite2->SetEnabled(false);
    // The crash goes under the stored parent when there is one, otherwise under whatever the piece
    // currently hangs from.
    engine::Transform* under = parent ? parent.get() : transform()->parent();
    if (auto* crash = ZVPool::GetItem<LoverDuckCrashHandler>("LoverDuckCrash", under)) {
        engine::Vector3 p = transform()->position();
        p.z -= 5;
        crash->transform()->SetPosition(p);
        crash->transform()->SetLocalEulerAngles({0, 0, 0});
        crash->Play();
    }
    co_yield engine::WaitForSeconds{0.5f};
    if (!StillServes(self, record)) {
        if (returnPoint) returnPoint(nullptr, 0);
        co_return;
    }
    // A score of zero or less counts as 0. The value is fixed here so that the label and the
    // report agree even if matchScore changes before the frame ends.
    const int points = matchScore > 0 ? matchScore : 0;
    ShowScoreLabel(*this, points);
    co_yield engine::WaitForEndOfFrame{};
    const bool serves = StillServes(self, record);
    if (returnPoint) returnPoint(serves ? this : nullptr, serves ? points : 0);
}
