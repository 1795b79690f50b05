/*
 * Turns a landed shot into its results. Match applies the board rules first, then plays the steps
 * they returned, hands loose bubbles to matchPump, and ends in CheckBooster, which deals the next
 * bubble. Drop later sends those loose bubbles flying or falling, and points for falls and popped
 * pieces arrive through callbacks when their animations end. Pieces on the move are registered in
 * inFlight, and callbacks compare a captured levelGeneration, so a routine left over from an
 * earlier level changes nothing in the present one.
 */
#include "puzzle/PuzzleCtrl.h"

#include <algorithm>
#include <cmath>

#include "board/BubbleGrid.h"
#include "board/BubbleHandler.h"
#include "board/Coordinate.h"
#include "engine/anim/Animator.h"
#include "data/DataContainer.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "framework/ZVPool.h"
#include "framework/ZVSoundHelper.h"
#include "puzzle/BouncePath.h"
#include "puzzle/BubbleComboScoreHandler.h"
#include "puzzle/BubbleProgress.h"
#include "puzzle/BubbleScoreHandler.h"
#include "puzzle/ComboProgress.h"
#include "puzzle/RemainPlusMinusHandler.h"
#include "puzzle/ClearPump.h"
#include "puzzle/CloudPump.h"
#include "puzzle/CreatePump.h"
#include "puzzle/EndPump.h"
#include "puzzle/FailPump.h"
#include "puzzle/GuideArea.h"
#include "puzzle/IdlePump.h"
#include "puzzle/MatchPump.h"
#include "puzzle/MatchSearch.h"
#include "screens/Director.h"
#include "services/Wallet.h"
#include "ui/ChangeShine.h"
#include "screens/PlaySceneHandler.h"
#include "puzzle/PuzzleCtrlShared.h"

using engine::Vector3;
using Debugger = Zorvane::Diagnostics::Debugger;
using namespace puzzlectrl;

// ---- the match -------------------------------------------------------------------

bool PuzzleCtrl::IsAllBubbleStable() const { return scoreInfo->matchBubbles.empty(); }

// The order here is fixed: resolve the shot, apply the change of moves, look for loose bubbles,
// turn the changing kinds, then deal. The grid and scoreInfo are already settled when the
// animations start, so a later step must not wait for one of them.
void PuzzleCtrl::Match() {
    BubbleHandler* shot = moveShooter.get();
    const auto ignore = [](float) {};
    if (!shot) {
        // A discarded shot changes nothing but the kinds that turn every shot.
        SetRemainGhost();
        // The plus/minus and spike kinds are left out on this path; they turn after a shot that
        // was resolved on the board.
        ChangeMorphBubble(ignore);
        ChangeGhostBubble(ignore);
        ChangeFrogBubble(ignore);
        shooterState = ShooterState::Stay;
        GenerateShooter(false, true);
        return;
    }
    // Kept to learn whether the shot changed the moves. With 12 left and a delta of 3, remainCount
    // becomes 15 at once, and the coroutine gets 3 for its label.
    const int r0 = remainCount;
    MatchResolution resolution(*grid, *scoreInfo);
    // A rocket's area is the line it flew along from the launcher.
    const engine::Vector3 launcherAt =
        currentPosition ? currentPosition->transform()->position() : shot->transform()->position();
    // The line must be set before Match is called on the resolution. It is set for whatever kind
    // was shot, and it starts at the shot itself when the layout has no launcher position.
    resolution.Search().SetRocketLine(launcherAt, shooterDirection);
    const MatchResolution::Outcome outcome = resolution.Match(shot);
    for (const auto& step : outcome.steps) AnimateStep(step);
    remainCount += outcome.remainDelta;
    if (remainCount != r0) StartCoroutine(CoAnimateRemainCount(remainCount - r0));
    SetRemainGhost();
    // Searched after the shot is resolved, so that the grid is read as the match left it.
    DropSearch drop(*grid);
    DropSearch::Unlinked unlinked = drop.TakeUnlinked(parkingStateInfo.destPoint.y);
    // This reads the list, so it has to come before the move into matchPump on the next line,
    // after which unlinked is no longer to be used.
    GetUnlinkBubbles(unlinked);
    matchPump->SetUnlinkBubbles(std::move(unlinked));
    // Drop adds this to the number of falling bubbles to choose the cheer.
    matchPump->matchCount = outcome.matchCount;
    ChangeMorphBubble(ignore);
    ChangeGhostBubble(ignore);
    ChangeFrogBubble(ignore);
    ChangePlusMinusBubble(ignore);
    ChangeSpikeBubble(ignore);
    // Comes last because it ends by dealing. CreateShooter and CreateNextShooter decide from
    // remainCount what to show, and by now that holds the delta of this shot.
    CheckBooster();
}

namespace {

// Whether the player has yet to see the hint of a charged bomb or rocket.
bool FirstBoosterHint(bool bomb) {
    // Without loaded user data the hint counts as seen, so no arrow is shown.
    auto root = Root::Data();
    if (!root || !root->userdata) return false;
    const auto& user = root->userdata->record();
    return bomb ? user.isFirstBombBooster : user.isFirstRocketBooster;
}

}  // namespace

// Counts scoring plain shots in a row towards the rocket. The count rests at -1 and the gauge
// shows count + 1, so an empty streak draws as 0. With boosterComboCount at 3, three such shots
// take the count from -1 to 0, 1 and 2, the gauge to 1, 2 and 3, and the third one charges the
// rocket.
void PuzzleCtrl::CheckBooster() {
    ScoreInfo& s = *scoreInfo;
    const bool plainShot = moveShooter && moveShooter->Kind() == static_cast<int>(BubbleType::Normal);
    // A shot without pop score ends the streak, unless a rocket is already charged. A scoring shot
    // of another kind than Normal neither ends nor extends it.
    if (s.popScore <= 0) {
        if (!hasRocketBubble) {
            s.boosterPopCombo = -1;
            if (rocketComboProgress) rocketComboProgress->InitGauge();
        }
    } else if (isUnlockRocket && !hasRocketBubble && plainShot && s.boosterPopCombo < boosterComboCount) {
        s.boosterPopCombo += 1;
    }
    if (isUnlockRocket && !hasRocketBubble && plainShot) {
        // After a scoring plain shot, 0 means the first of a new streak.
        if (s.boosterPopCombo == 0) Scene::SendMessage<PlaySceneHandler>("ShowTutorial", 3, true);
        if (rocketComboProgress) rocketComboProgress->SetGauge(boosterComboCount, s.boosterPopCombo + 1);
        if (s.boosterPopCombo + 1 >= boosterComboCount) {
            hasRocketBubble = true;
            // The charge itself counts in whatever state the game is, but the event is raised
            // during play alone.
            if (state == GAMESTATE::PLAY) onBoosterRocket.Invoke();
            if (rocketComboProgress && FirstBoosterHint(false)) rocketComboProgress->SetArrow(true);
        }
    }
    GenerateShooter(false, true);
}

// Flies a copy of a landed bubble to the bomb gauge, then updates the gauge. The handler must not
// be touched after the first wait. If no copy could be made, the gauge is still updated after the
// same delay.
engine::Routine PuzzleCtrl::CoChargeBooster(BubbleHandler* handler) {
    // The dropped piece goes back to the pool right after this first step: everything
    // needed of it is read here.
    auto* copy = handler && handler->bubbleInfo ? ZVPool::GetItem<BubbleHandler>("Bubble", transform()) : nullptr;
    engine::Ref<BubbleHandler> ref(copy);
    if (copy) {
        // The copy gets a record of its own, so that reuse of the landed piece cannot change what
        // is flying.
        copy->SetData(std::make_shared<Data::Bubble>(*handler->bubbleInfo), BubbleState::Stay);
        Vector3 from = handler->transform()->position();
        from.z -= 55;
        copy->transform()->SetPosition(from);
        copy->StartShooterComboTail();
        copy->state = BubbleState::Drop;
        Vector3 to = bombComboProgress ? bombComboProgress->transform()->position() : from;
        to.z -= 20;
        engine::Tween::Move(copy->transform(), to, 0.3f);
        engine::Tween::Scale(copy->transform(), {0.5f, 0.5f, 0.5f}, 0.3f);
        inFlight.push_back(ref);
    }
    // As long as the two tweens above, so the gauge moves when the copy reaches it.
    co_yield engine::WaitForSeconds{0.3f};
    // dropCount is read after the wait. When several bubbles land close together, the gauge shows
    // the newest count and not the one at the start of this flight.
    if (bombComboProgress) bombComboProgress->SetGauge(boosterDropCount, scoreInfo->dropCount);
    // Several of these routines can be waiting at once; the flag lets the first one that finds the
    // gauge full charge the bomb, and the others pass by.
    if (!hasBombBubble && scoreInfo->dropCount >= boosterDropCount) {
        hasBombBubble = true;
        if (state == GAMESTATE::PLAY) onBoosterBomb.Invoke();
        if (bombComboProgress && FirstBoosterHint(true)) bombComboProgress->SetArrow(true);
        onItemReset.Invoke();
    }
    // The copy may have gone during the wait, so the reference is tested again before it is used.
    if (ref) {
        ref->StopTail();
        std::erase_if(inFlight, [&](const engine::Ref<BubbleHandler>& p) { return !p || p.get() == ref.get(); });
        ZVPool::Abandon(ref->gameObject());
    }
}

// With nothing loose the shooter is ready at once. Otherwise shooterState is left alone here, as
// bubbles have yet to leave the board.
void PuzzleCtrl::GetUnlinkBubbles(const DropSearch::Unlinked& unlinked) {
    if (unlinked.IsEmpty()) {
        shooterState = ShooterState::Stay;
        return;
    }
    Scene::SendMessage<PlaySceneHandler>("ShowTutorial", 1, true);
}

// The piece is taken off the outstanding matches even when it is worth no points; the two are
// separate accounts.
void PuzzleCtrl::CreditPop(BubbleHandler* piece, int points, bool isOutstanding) {
    if (isOutstanding) scoreInfo->RemoveMatchBubble(piece);
    if (points != 0) AddScore(points);
}

// Plays one step of an outcome whose rules have been applied already. The effects differ in three
// choices: whether the callback takes the piece off the outstanding matches, whether it gives the
// piece back to the pool, and whether the piece is registered in inFlight while it animates.
void PuzzleCtrl::AnimateStep(const MatchResolution::Step& step) {
    using Effect = MatchResolution::Effect;
    BubbleHandler* piece = step.piece;
    if (!piece) return;
    if (!step.sound.empty()) ZVSoundHelper::Play(step.sound);
    engine::Ref<BubbleHandler> ref(piece);
    const int generation = levelGeneration;
    // Pops report once their animation ends; the piece, off the board by then, goes
    // back to the pool unless it was reused meanwhile (reported as none).
    // missing: the assertion logged when the piece is gone by then (empty: none).
    auto popped = [this, ref, generation](bool outstanding, bool giveBack, const char* missing) {
        // The test of self has to come first, because levelGeneration is read through this, which
        // may be gone by the time an animation reports.
        return [this, self = engine::Ref<PuzzleCtrl>(this), ref, generation, outstanding, giveBack,
                missing](BubbleHandler* reported, int points) {
            if (!self || generation != levelGeneration) return;
            // Uses the captured reference and not the reported piece, so the points count even
            // when none is reported.
            CreditPop(ref.get(), points, outstanding);
            std::erase_if(inFlight, [&](const engine::Ref<BubbleHandler>& p) { return !p || p.get() == ref.get(); });
            if (*missing) Debugger::Assert(reported != nullptr, missing);
            if (reported && giveBack) ZVPool::Abandon(reported->gameObject());
        };
    };
    auto start = [this, ref](engine::Routine routine, bool offBoard) {
        // Registered before the routine starts, so that a callback finds the entry it has to
        // erase.
        if (offBoard) inFlight.push_back(ref);
        StartCoroutine(std::move(routine));
    };
    switch (step.effect) {
        case Effect::Pop:
            if (step.isMission) missionCtrl.SetMission(piece, nullptr);
            start(piece->CoAnimationMatch(step.hitterKind, step.delay, step.soundIndex, step.isScored, step.color,
                                          popped(true, true, "CoMatch handler == null")),
                  true);
            break;
        case Effect::SpecialPop:
            start(piece->CoAnimationSpecialMatch(step.delay, step.cell, step.isScored, popped(true, true, "")), true);
            break;
        // The piece stays on the board: it is credited, but neither registered as in flight nor
        // given back to the pool.
        case Effect::HalfPop:
            start(piece->CoAnimationMatch(step.hitterKind, step.delay, step.soundIndex, step.isScored, step.color,
                                          popped(true, false, "")),
                  false);
            break;
        case Effect::BeachBall:
            start(piece->CoAnimationBeachBall(step.delay, step.cell, step.soundIndex, step.isScored,
                                              popped(true, true, "CoAnimationBeachBall handler == null")),
                  true);
            break;
        case Effect::Pinata:
            start(piece->CoAnimationPinata(step.delay, step.cell, step.soundIndex, step.isScored,
                                           popped(true, true, "CoStoneBubble handler == null")),
                  true);
            break;
        case Effect::Wood:
            start(piece->CoAnimationWood(step.delay, step.cell, step.soundIndex, step.isScored,
                                         popped(true, true, "CoStoneBubble handler == null")),
                  true);
            break;
        case Effect::Cloud:
            start(piece->CoAnimationCloud(step.delay, step.cell, step.soundIndex, step.isScored,
                                          popped(true, true, "CloudBubble handler == null")),
                  true);
            break;
        // Leaves and honey, like the popped shot below, add their points without touching the
        // outstanding matches.
        case Effect::Leaves:
            start(piece->CoAnimationLeaves(step.delay, step.cell, step.soundIndex, step.isScored,
                                           popped(false, true, "CoAnimationLeaves handler == null")),
                  true);
            break;
        case Effect::Honey:
            start(piece->CoAnimationHoney(step.delay, step.cell, step.soundIndex, step.isScored,
                                          popped(false, true, "HoneyBubble handler == null")),
                  true);
            break;
        case Effect::CoverPop:
            start(piece->CoAnimationCoverMatch(step.delay, step.cell, step.isScored, popped(true, true, "")), true);
            break;
        case Effect::Creator:
            start(piece->CoAnimationEtc(step.delay, step.isScored, popped(true, true, "")), true);
            break;
        case Effect::ShotPop:
            // A negative kind falls back to Normal before the cast, as the routine is given a
            // BubbleType. The shot pops at once and unscored.
            start(piece->CoAnimationMatch(piece->Kind() >= 0 ? static_cast<BubbleType>(piece->Kind()) : BubbleType::Normal,
                                          0, 1, false, piece->ColorCodeOf(),
                                          popped(false, true, "CoWoodBubble handler == null")),
                  true);
            break;
        case Effect::Hit:
            ShowScore();  // the rules credited the hit already
            // The label is a pooled object placed 55 units in front of the piece; if the pool has
            // none, the hit goes on without it.
            if (auto* label = ZVPool::GetItem<BubbleScoreHandler>("BubbleScore", center ? center->transform() : nullptr)) {
                label->transform()->SetPosition(piece->transform()->position() + Vector3{0, 0, -55});
                label->SetData(std::to_string(piece->GetPopScore()));
            }
            // The same record is set again, with the state that suits its kind, and the piece
            // stays where it is.
            piece->SetData(piece->bubbleInfo, piece->Kind() == static_cast<int>(BubbleType::Pinata) ? BubbleState::Pinata
                                                                                                   : BubbleState::Wood);
            break;
        // This effect and the two after it alter the piece in place, so there is nothing to credit
        // or give back here.
        case Effect::CopyToPlain: SetCopyBubble(piece); break;
        case Effect::Recolor: StartCoroutine(piece->CoChangeWaterballoonBubble(step.delay, step.color)); break;
        case Effect::Repaint: StartCoroutine(piece->CoChangePaintBubble(step.delay, step.colors)); break;
    }
}

// Shows a change that Match has already applied. The count is held at 0 before the wait: with 2
// left and a change of -5, remainCount goes from -3 to 0, while the label still gets -5.
engine::Routine PuzzleCtrl::CoAnimateRemainCount(int changeCount) {
    if (remainCount < 0) remainCount = 0;
    co_yield engine::WaitForSeconds{0.3f};
    if (auto* label = ZVPool::GetItem<RemainPlusMinusHandler>(
            "RemainPlusMinus", currentPosition ? currentPosition->transform() : transform())) {
        label->transform()->SetLocalPosition({0, 1, -50});
        label->SetData(changeCount);
    }
    // Read after the wait, so listeners get the count as it is now, with whatever changed it in
    // the meantime.
    onRemainCount.Invoke(remainCount);
    onMoveLeft.Invoke(remainCount);
    CheckRemainShooter();
}

void PuzzleCtrl::SetPopCombo() {
    // The bonus counts at once, so that nothing stopping the controller's routines can
    // lose it; its text shows from the next frame.
    const int bonus = scoreInfo->SetPopCombo();
    if (bonus <= 0) return;
    AddScore(bonus);
    StartCoroutine(BubbleComboScoreHandler::CoComboAnimation(0, transform()->parent(), scoreInfo->popComboPositions,
                                                             bonus));
}

// Scored before its text starts, for the reason given in SetPopCombo.
void PuzzleCtrl::SetDropCombo() {
    const int bonus = scoreInfo->SetDropCombo();
    if (bonus <= 0) return;
    AddScore(bonus);
    StartCoroutine(BubbleComboScoreHandler::CoComboAnimation(0, transform()->parent(), scoreInfo->dropComboPositions,
                                                             bonus));
}

// Empties the list it is given: winged bubbles fly to a new cell, and the rest fall or go straight
// back to the pool. It relies on the matchCount that Match stored.
void PuzzleCtrl::Drop(DropSearch::Unlinked& unlinked) {
    DropSearch drop(*grid);
    // The plan has put each winged bubble and its wings on their cell, still where they
    // hung and in state Fly.
    for (const auto& flight : drop.PlanFlights(unlinked)) {
        Vector3 p0 = flight.bubble->transform()->localPosition();
        p0.z -= 3;
        Vector3 p2 = Coordinate::PuzzleToWorld(flight.target);
        p2.z -= 3;
        Vector3 p1 = (p0 + p2) * 0.5f;
        p1.z -= 3;
        // The middle of the path strays up to 3 units sideways but stays within the board. A
        // flight from x = -2 to x = 4 has its midpoint at 1, so the bend is drawn from -2 to 4 and
        // then clamped to minX and maxX.
        p1.x = std::clamp(engine::Random::Range(p1.x - 3, p1.x + 3), minX, maxX);
        StartCoroutine(flight.bubble->CoFly({p0, p1, p2}));
        // The wings get the very same points as their bubble, so that both follow one path.
        if (flight.cover) StartCoroutine(flight.cover->CoFly({p0, p1, p2}));
    }
    unlinked.wingBubbles.clear();
    unlinked.wingCovers.clear();
    // Has to run before the list is cleared below. With 9 matched and 8 falling bubbles it passes
    // 17.
    AnimationGoodJob(matchPump->matchCount + static_cast<int>(unlinked.dropBubbles.size()));
    if (unlinked.dropBubbles.empty()) return;
    if (!moveShooter) {
        // Nothing to drop for a discarded shot; the loose bubbles still leave the board.
        for (auto& l : unlinked.dropBubbles) {
            for (auto* a : l.attached) ZVPool::Abandon(a->gameObject());
            ZVPool::Abandon(l.bubble->gameObject());
        }
        unlinked.dropBubbles.clear();
        return;
    }
    // Noted now and captured by value, because moveShooter may hold another shot by the time the
    // pieces land.
    const bool fromNormal = moveShooter->Kind() == static_cast<int>(BubbleType::Normal);
    const Vector3 floor = dropPosition ? dropPosition->transform()->position() : Vector3{0, minY, 0};
    DropSearch::Falls falls = drop.LayoutFalls(unlinked.dropBubbles, floor, minX, maxX, *scoreInfo);
    unlinked.dropBubbles.clear();
    // Each fall runs registered, so that a skip of the bonus can stop it and credit it.
    auto landing = [this, self = engine::Ref<PuzzleCtrl>(this), fromNormal, g = levelGeneration](BubbleHandler* piece,
                                                                                             int points) {
        if (self && g == levelGeneration) LandFallen(piece, points, fromNormal);
    };
    for (auto& fall : falls.falls) {
        for (auto* attached : fall.attached) {
            Vector3 from = fall.from, to = fall.to;
            // Attached pieces share the delay and duration of their bubble and travel one unit in
            // front of it.
            from.z -= 1;
            to.z -= 1;
            inFlight.push_back(attached);
            StartCoroutine(CoDropRoutine(attached->CoAnimationDrop(fall.delay, fall.duration, from, to, {}, landing),
                                         attached));
        }
        // A rescued bubble has no fall and so no landing callback. Its score and its share of the
        // bomb gauge are credited here, under the same conditions as in LandFallen, before it
        // returns to the pool.
        if (fall.isRescued) {
            missionCtrl.SetMission(fall.bubble, nullptr);
            if (state != GAMESTATE::PENDING) AddScore(fall.bubble->dropScore);
            if (DropSearch::CountsForBombGauge(fromNormal, state == GAMESTATE::PLAY, isUnlockBomb, hasBombBubble,
                                               scoreInfo->dropCount))
                ++scoreInfo->dropCount;
            ZVPool::Abandon(fall.bubble->gameObject());
            continue;
        }
        inFlight.push_back(fall.bubble);
        StartCoroutine(CoDropRoutine(
            fall.bubble->CoAnimationDrop(fall.delay, fall.duration, fall.from, fall.to, {}, landing), fall.bubble));
    }
}

// Returns a launched effect to the pool once its animation is over. One frame passes before the
// first test, and the animator is tested again afterwards because it may vanish while this waits.
engine::Routine PuzzleCtrl::CoWaitAnimation(engine::Ref<engine::Animator> animator) {
    if (animator) launches.emplace_back(animator->gameObject());
    co_yield nullptr;
    while (animator && AnimatorIsPlaying(animator.get())) co_yield nullptr;
    if (!animator) co_return;
    std::erase_if(launches, [&](const engine::Ref<engine::GameObject>& g) { return !g || g.get() == animator->gameObject(); });
    ZVPool::Abandon(animator->gameObject());
}

bool PuzzleCtrl::AnimatorIsPlaying(const engine::Animator* animator) {
    if (!animator) return false;
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    return info.length > info.normalizedTime;
}

void PuzzleCtrl::AnimationGoodJob(int popNDropCount) {
    const int cheer = DropSearch::CheerLevel(popNDropCount);
    if (cheer == 0) return;
    if (cheer == 2) {
        SetActive(goodjob2, true);
        ZVSoundHelper::Play("play_30bubbles");
    } else {
        SetActive(goodjob1, true);
        ZVSoundHelper::Play("play_15bubbles");
    }
    // A later cheer gets its full time on screen.
    StopCoroutine(kInactiveGoodjob);
    StartCoroutine(CoInactiveGoodjob(), kInactiveGoodjob);
}

// Hides both cheers, since it is not told which one was shown.
engine::Routine PuzzleCtrl::CoInactiveGoodjob() {
    co_yield engine::WaitForSeconds{3};
    SetActive(goodjob1, false);
    SetActive(goodjob2, false);
}

void PuzzleCtrl::LandFallen(BubbleHandler* piece, int points, bool fromNormal) {
    // The points are added before the piece is tested, so they count even if the piece is gone. In
    // the PENDING state landings add no score.
    if (state != GAMESTATE::PENDING) AddScore(points);
    Debugger::Assert(piece != nullptr, "CoDropBubble handler == null");
    if (!piece) return;
    if (DropSearch::CountsForBombGauge(fromNormal, state == GAMESTATE::PLAY, isUnlockBomb, hasBombBubble,
                                       scoreInfo->dropCount)) {
        ++scoreInfo->dropCount;
        // Must start before the piece is abandoned below, because the routine copies the piece in
        // its first step.
        StartCoroutine(CoChargeBooster(piece));
    }
    std::erase_if(inFlight, [piece](const engine::Ref<BubbleHandler>& p) { return !p || p.get() == piece; });
    ZVPool::Abandon(piece->gameObject());
}

void PuzzleCtrl::AddScore(int points) {
    if (points == 0) return;
    scoreInfo->AddScore(points);
    ShowScore();
}

// Separate from AddScore so that a hit, whose points are credited elsewhere, can refresh the
// display. Either display may be absent from the layout.
void PuzzleCtrl::ShowScore() {
    if (scoreText) scoreText->text = FormatScore(scoreInfo->score);
    if (scoreProgress) scoreProgress->SetProgress(*scoreInfo);
}
