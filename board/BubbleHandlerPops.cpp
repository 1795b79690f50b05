// The pops of a bubble piece: each waits for the piece's turn in the cascade, shows
// the pop and reports the piece and its points to the caller.
#include "board/BubbleHandler.h"
#include "board/BubbleKinds.h"
#include "board/BubbleRoutines.h"
#include "board/CrashEffects.h"
#include "board/Coordinate.h"
#include "board/PooledEffects.h"
#include "engine/tween/Tween.h"
#include "framework/ZVPool.h"
#include "framework/ZVSoundHelper.h"
#include "puzzle/BubbleScoreHandler.h"
#include "puzzle/PlusMinusHandler.h"
#include "puzzle/PuzzleCtrl.h"

// Points of 0 or less show no label, so callers can pass an unscored pop straight through. Without
// a given parent the label goes under the puzzle's centre, or under none when there is no
// controller or centre. The position is set after parenting and as a world position, so the label
// lands over the piece whichever parent it got.
void piece_routines::ShowScoreLabel(BubbleHandler& piece, int points, engine::Transform* under) {
    if (points <= 0) return;
    PuzzleCtrl* pc = Coordinate::PC.get();
    engine::Transform* parent = under ? under : pc && pc->center ? pc->center->transform() : nullptr;
    auto* label = ZVPool::GetItem<BubbleScoreHandler>("BubbleScore", parent);
    if (!label) return;
    engine::Vector3 p = piece.transform()->position();
    p.z -= 50;
    label->transform()->SetPosition(p);
    label->SetData(std::to_string(points));
}

namespace {

using piece_routines::ShowScoreLabel;
using piece_routines::StillServes;

// The callback may be empty. A null piece tells the caller that the piece no longer serves the
// record the pop began with.
void Report(const BubbleHandler::PointCallback& returnPoint, BubbleHandler* piece, int points) {
    if (returnPoint) returnPoint(piece, points);
}

// Only the renderers go off. The transform stays usable, which matters because the effects and the
// score label placed after this still read the piece's position.
void Hide(BubbleHandler& piece) {
    if (piece.sprite) piece.sprite->SetEnabled(false);
    if (piece.sprite2) piece.sprite2->SetEnabled(false);
    if (piece.bubbleIn) piece.bubbleIn->SetEnabled(false);
}

// A special bubble's effect: under the piece's current parent, over the piece, in front
// of the board.
template <typename T>
T* PlaceSpecialEffect(BubbleHandler& piece, const char* templateName) {
    // The pool may give nothing; callers test the result and carry on with the pop without its
    // effect.
    T* effect = ZVPool::GetItem<T>(templateName, piece.transform()->parent());
    if (!effect) return nullptr;
    engine::Vector3 p = piece.transform()->position();
    p.z -= 20;
    effect->transform()->SetPosition(p);
    return effect;
}

// Works on the local position, so a later call with the opposite sign restores the depth exactly
// as long as the parent is the same.
void Nearer(engine::Transform* t, float dz) {
    engine::Vector3 p = t->localPosition();
    p.z += dz;
    t->SetLocalPosition(p);
}

}  // namespace

// Names the piece's bounce tween by its game object. The pops complete that tween before they
// wait, so a bounce still running does not go on moving the piece during the pop.
std::string BubbleHandler::BounceId() const { return std::to_string(gameObject()->GetInstanceID()); }

// Pops a piece hit by a match, a booster or a bomb. The piece and its record are noted before the
// first wait, and every later step that follows a wait compares against them. Parameters are taken
// by value because the routine's frame must keep them alive across its suspensions.
engine::Routine BubbleHandler::CoAnimationMatch(BubbleType hitType, float offsetTime, int soundIndex, bool isScore,
                                                int matchColor, PointCallback returnPoint) {
    engine::Ref<BubbleHandler> self(this);
    const std::shared_ptr<Data::Bubble> record = bubbleInfo;
    bool isHalf = false;
    // A value above 9 packs two colours as two digits, and a normal or rainbow hit removes just
    // one. With 34, matching 3 leaves 4; matching 4, or any other colour, leaves 3. The shared
    // record changes before the wait, so whoever reads it meanwhile already sees the remaining
    // colour. Other hit types pop the piece whole.
    if (record && record->c > 9 && (hitType == BubbleType::Normal || hitType == BubbleType::Rainbow)) {
        record->c = matchColor == record->c / 10 ? record->c % 10 : record->c / 10;
        isHalf = true;
    }
    engine::Tween::Complete(BounceId());
    if (offsetTime > 0) co_yield engine::WaitForSeconds{offsetTime};
    // During the wait the piece may have been reused. The caller still gets its one report, so a
    // count of finished pops stays right.
    if (!StillServes(self, record)) {
        Report(returnPoint, nullptr, 0);
        co_return;
    }
    // The index only switches the sound on; its size does not choose another clip.
    if (soundIndex > 0) ZVSoundHelper::Play("bubble_pop1");
    Nearer(transform(), -5);
    // A half pop shows the burst of the half it loses and keeps the piece in view.
    if (!isHalf) Hide(*this);
    // Order decides here. The kind tests for paint and the plus and minus family come before the
    // bomb state, so a plus bubble caught by a bomb shows its mark, not a flame. The bomb state in
    // turn comes before the copy test, so a bombed copy bubble burns instead of running
    // AnimationCopy.
    const auto kind = static_cast<BubbleType>(Kind());
    if (kind == BubbleType::Paint) {
        // A paint bubble's pop shows only its repaint of the neighbours.
    } else if (kind == BubbleType::Minus || kind == BubbleType::Plus || kind == BubbleType::MinusTurn ||
               kind == BubbleType::PlusTurn) {
        // The mark hangs one level above the piece's parent, and under none if the piece has no
        // parent set.
        engine::Transform* under = parent ? parent->parent() : nullptr;
        if (auto* mark = ZVPool::GetItem<PlusMinusHandler>("PlusMinus", under)) {
            engine::Vector3 p = transform()->position();
            p.y += 0.5f;
            p.z -= 50;
            mark->transform()->SetPosition(p);
            mark->SetData(kind);
        }
    } else if (state == BubbleState::BombMatch) {
        if (auto* burn = ZVPool::GetItem<BurningSmallHandler>("BurningSmall", transform()->parent())) {
            engine::Vector3 p = transform()->position();
            p.z -= 20;
            burn->transform()->SetPosition(p);
            burn->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
            burn->Play();
        }
    } else if (kind == BubbleType::Copy) {
        AnimationCopy();
    } else if (auto* burst = ZVPool::GetItem<MatchAnimationHandler>("MatchAnimation", transform()->parent())) {
        engine::Vector3 p = transform()->position();
        p.z -= 1;
        burst->transform()->SetPosition(p);
        // Kinds without a colour use burst 0. A lightning, rocket or water bomb hit has no matched
        // colour to go by, so the burst takes the piece's own last digit: 34 gives 4, and a single
        // colour 3 gives 3. Any other hit but a rainbow uses the matched colour, which for a half
        // pop is the half being lost.
        const bool colored = BubbleKinds::IsColorType(Kind());
        if (hitType == BubbleType::Rainbow) burst->StartRainbowAnimation();
        else if (hitType == BubbleType::Lightning || hitType == BubbleType::Rocket || hitType == BubbleType::WaterBomb)
            burst->StartAnimation(colored ? record->c % 10 : 0);
        else burst->StartAnimation(colored ? matchColor : 0);
    }
    if (isHalf) {
        // The record now holds only the remaining colour, so the piece is set up again from it as
        // a resting bubble. Moving back by 5 cancels the earlier step forward.
        SetData(record, BubbleState::Stay);
        Nearer(transform(), 5);
    }
    // A half pop earns the same points as a whole one. With scoring off, or a score of 0, the pop
    // still reports, with 0 points.
    const int points = isScore && matchScore > 0 ? matchScore : 0;
    if (StillServes(self, record)) ShowScoreLabel(*this, points);
    co_yield engine::WaitForEndOfFrame{};
    // The piece can change hands even in this last wait. The caller then gets null for the piece
    // but still the points, unlike the early exits, which report 0.
    Report(returnPoint, StillServes(self, record) ? this : nullptr, points);
}

// Pops a special bubble. Lightning, bomb and water bomb bring their own effect and sound; any
// other kind is just hidden, scored and reported.
engine::Routine BubbleHandler::CoAnimationSpecialMatch(float offsetTime, Point /*point*/, bool isScore,
                                                       PointCallback returnPoint) {
    engine::Ref<BubbleHandler> self(this);
    const std::shared_ptr<Data::Bubble> record = bubbleInfo;
    engine::Tween::Complete(BounceId());
    if (offsetTime > 0) co_yield engine::WaitForSeconds{offsetTime};
    if (!StillServes(self, record)) {
        Report(returnPoint, nullptr, 0);
        co_return;
    }
    const auto kind = static_cast<BubbleType>(Kind());
    Hide(*this);
    if (kind == BubbleType::Lightning) {
        ZVSoundHelper::Play("bubble_lightning");
        if (auto* line = PlaceSpecialEffect<LightningFullHandler>(*this, "LightningFull")) {
            // The line spans the board: it keeps the bubble's row and starts at the board's left.
            engine::Vector3 local = line->transform()->localPosition();
            local.x = 0;
            line->transform()->SetLocalPosition(local);
            line->Play();
        }
        // Holds the score back while the line shows: with an offset of 0.2 the label comes after
        // about 0.5 seconds. This second wait needs its own check of the piece.
        co_yield engine::WaitForSeconds{0.3f};
        if (!StillServes(self, record)) {
            Report(returnPoint, nullptr, 0);
            co_return;
        }
    } else if (kind == BubbleType::Bomb) {
        ZVSoundHelper::Play("bubble_bomb");
        if (auto* burn = PlaceSpecialEffect<BurningBigHandler>(*this, "BurningBig")) burn->Play();
    } else if (kind == BubbleType::WaterBomb) {
        ZVSoundHelper::Play("bubble_waterbomb");
        if (auto* splash = PlaceSpecialEffect<WaterBombPangHandler>(*this, "WaterBombPang")) splash->Play();
    }
    Nearer(transform(), -5);
    const int points = isScore && matchScore > 0 ? matchScore : 0;
    if (StillServes(self, record)) ShowScoreLabel(*this, points);
    co_yield engine::WaitForEndOfFrame{};
    Report(returnPoint, StillServes(self, record) ? this : nullptr, points);
}

// The common body of the simpler pops below, which differ only in their arguments. The order is
// fixed: wait, check, hide, crash effect, sound, optional second wait and check, label, report.
engine::Routine BubbleHandler::CoHidePop(float offsetTime, bool isScore, bool hide, std::function<void()> crash,
                                         std::string sound, float extraWait, bool labelBesideBoard,
                                         PointCallback returnPoint) {
    engine::Ref<BubbleHandler> self(this);
    const std::shared_ptr<Data::Bubble> record = bubbleInfo;
    engine::Tween::Complete(BounceId());
    if (offsetTime > 0) co_yield engine::WaitForSeconds{offsetTime};
    if (!StillServes(self, record)) {
        Report(returnPoint, nullptr, 0);
        co_return;
    }
    if (hide) Hide(*this);
    // Runs only after the check above, which is what lets the callers' lambdas hold a bare pointer
    // to the piece.
    if (crash) crash();
    if (!sound.empty()) ZVSoundHelper::Play(sound);
    // With 0 the label follows in the same step as the crash effect, and no second check is needed
    // since nothing was awaited.
    if (extraWait > 0) {
        co_yield engine::WaitForSeconds{extraWait};
        if (!StillServes(self, record)) {
            Report(returnPoint, nullptr, 0);
            co_return;
        }
    }
    const int points = isScore && matchScore > 0 ? matchScore : 0;
    // Null is a valid result here: ShowScoreLabel then falls back to the puzzle's centre.
    engine::Transform* labelParent = labelBesideBoard && parent ? parent->parent() : nullptr;
    if (StillServes(self, record)) ShowScoreLabel(*this, points, labelParent);
    co_yield engine::WaitForEndOfFrame{};
    Report(returnPoint, StillServes(self, record) ? this : nullptr, points);
}

// Not a coroutine itself: it hands back CoHidePop's routine, so the callback can be moved on. The
// label comes 0.5 seconds after the cloud vanishes.
engine::Routine BubbleHandler::CoAnimationCloud(float offsetTime, Point, int soundIndex, bool isScore,
                                                PointCallback returnPoint) {
    return CoHidePop(offsetTime, isScore, true, nullptr, soundIndex > 0 ? "bubble_pop1" : "", 0.5f, false,
                     std::move(returnPoint));
}

engine::Routine BubbleHandler::CoAnimationLeaves(float offsetTime, Point, int soundIndex, bool isScore,
                                                 PointCallback returnPoint) {
    return CoHidePop(offsetTime, isScore, true, [this] { PlayCrash("LadybugBubbleCrash", false); },
                     soundIndex > 0 ? "bubble_pop1" : "", 0.5f, false, std::move(returnPoint));
}

// The one pop here that asks for its label beside the board, under the parent of the piece's
// parent.
engine::Routine BubbleHandler::CoAnimationHoney(float offsetTime, Point, int, bool isScore, PointCallback returnPoint) {
    return CoHidePop(offsetTime, isScore, true, [this] { PlayCrash("HoneyCrash", false); }, "", 0.5f, true,
                     std::move(returnPoint));
}

engine::Routine BubbleHandler::CoAnimationWood(float offsetTime, Point, int soundIndex, bool isScore,
                                               PointCallback returnPoint) {
    return CoHidePop(offsetTime, isScore, true, [this] { AnimationWood(); }, soundIndex > 0 ? "bubble_pop1" : "", 0,
                     false, std::move(returnPoint));
}

// The sound plays whatever index the caller passes, as with the beach ball.
engine::Routine BubbleHandler::CoAnimationPinata(float offsetTime, Point, int, bool isScore, PointCallback returnPoint) {
    return CoHidePop(offsetTime, isScore, true, [this] { AnimationPinata(); }, "bubble_pinata", 0, false,
                     std::move(returnPoint));
}

engine::Routine BubbleHandler::CoAnimationBeachBall(float offsetTime, Point, int, bool isScore,
                                                    PointCallback returnPoint) {
    return CoHidePop(offsetTime, isScore, true, [this] { PlayCrash("BallCrash", true); }, "bubble_ball", 0, false,
                     std::move(returnPoint));
}

engine::Routine BubbleHandler::CoAnimationIron(float offsetTime, Point, int, bool isScore, PointCallback returnPoint) {
    return CoHidePop(offsetTime, isScore, true, [this] { AnimationIron(); }, "", 0, false, std::move(returnPoint));
}

// The kind is read at the call, before any wait. Only a rope is hidden; other covers stay in view
// while the pop is scored and reported.
engine::Routine BubbleHandler::CoAnimationCoverMatch(float offsetTime, Point, bool isScore, PointCallback returnPoint) {
    const bool isRope = Kind() == static_cast<int>(BubbleType::Rope);
    return CoHidePop(offsetTime, isScore, isRope, nullptr, "", 0.11f, false, std::move(returnPoint));
}

// For kinds with no pop picture of their own: the piece stays visible, and only the turn, the
// label and the report remain.
engine::Routine BubbleHandler::CoAnimationEtc(float offsetTime, bool isScore, PointCallback returnPoint) {
    return CoHidePop(offsetTime, isScore, false, nullptr, "", 0, false, std::move(returnPoint));
}
