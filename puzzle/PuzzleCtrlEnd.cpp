/*
 * Decides whether a level is won and plays out its end. After a win, ExecuteBonusTime starts
 * CoClearAnimation, which drops what is left on the board and then launches one bonus bubble for
 * each unused shot; Skip cuts this short and adds the outstanding points in one go. Running falls
 * and flights are kept in dropRoutines and clearRoutines, so that they can be waited for or
 * stopped together with their bubble. The ways to a win meet in EndGame, which reports it once per
 * level. A failure is announced after a short pause, and only when no shots remain.
 */
#include "puzzle/PuzzleCtrl.h"

#include <algorithm>
#include <cmath>

#include "board/BubbleGrid.h"
#include "board/BubbleHandler.h"
#include "board/Coordinate.h"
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
#include "puzzle/BubbleProgress.h"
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

// ---- clear and fail --------------------------------------------------------------

namespace {

// A stopped fall or flight ends where it is: its tweens are killed before the give-back,
// which would otherwise complete them.
void StopPieceTweens(BubbleHandler* piece) {
    // Tweens are killed by target, so stopping the movement of the transform leaves those of the
    // renderers running; each needs its own kill. A piece may lack some of the renderers.
    engine::Tween::KillTarget(piece->transform());
    for (auto* r : {piece->sprite.get(), piece->sprite2.get(), piece->bubbleIn.get()})
        if (r) engine::Tween::KillTarget(r);
}

// Entries of routines that ended without removing themselves (a level reload stops every
// routine of the controller): they no longer hold their bubble.
void ForgetEnded(std::map<engine::Coroutine, engine::Ref<BubbleHandler>>& routines) {
    std::erase_if(routines, [](const auto& entry) { return !entry.first || !entry.first->IsRunning(); });
}

}  // namespace

// The first rule that fits decides: a level with rubber ducks is won when none is left, even if
// coloured bubbles remain; the others are won when no coloured bubble is left. With isClearPump
// false the clear pump is left alone, but an ordinary board still passes its remaining count to
// the mission.
bool PuzzleCtrl::IsClear(bool isClearPump) {
    if (!grid || !currentLevel) return false;
    if (currentLevel->rubberDuckCount > 0) {
        const bool won = !grid->IsRemainBubble(BubbleType::RubberDuck);
        if (won && isClearPump) clearPump->SetWaitTime(true, 0.8f);
        return won;
    }
    const int n = grid->GetRemainColorBubbleCount();
    if (isSpinner) {
        const bool won = n <= 0;
        if (won && isClearPump) {
            clearPump->SetWaitTime(true, 2.2f);
            // The centre piece can still be there when no coloured bubble is left, so it gets an
            // animation of its own. Its mission, score and removal wait for that animation to
            // report, and are dropped if another level has been loaded by then.
            if (BubbleHandler* centre = grid->Get(Coordinate::spinnerPoint)) {
                const int generation = levelGeneration;
                StartCoroutine(centre->CoAnimationClearSpinnerBubble(
                    [this, self = engine::Ref<PuzzleCtrl>(this), generation](BubbleHandler* piece, int points) {
                        if (!self || generation != levelGeneration) return;
                        missionCtrl.SetMission(piece, nullptr);
                        AddScore(points);
                        if (!piece) return;
                        // Off the board too, or the bonus would let it fall and give it back again.
                        if (grid && grid->Get(Coordinate::spinnerPoint) == piece)
                            grid->Destroy(Coordinate::spinnerPoint.x, Coordinate::spinnerPoint.y);
                        ZVPool::Abandon(piece->gameObject());
                    }));
            }
        }
        return won;
    }
    missionCtrl.SetAllBurstMission(n);
    const bool won = n <= 0;
    if (won && isClearPump) {
        missionCtrl.MissionClear();
        clearPump->ResetPump();
    }
    return won;
}

void PuzzleCtrl::ExecuteBonusTime() {
    HideGuide();
    // Kept now because the bonus counts remainCount down to 0.
    clearRemainCount = remainCount;
    const int generation = levelGeneration;
    onPuzzleClearStart.Invoke([this, self = engine::Ref<PuzzleCtrl>(this), generation] {
        // A skip during the celebration has already reported the win.
        if (self && generation == levelGeneration && !IsClearReported())
            StartCoroutine(CoClearAnimation(), "CoClearAnimation");
    });
}

// With 3 shots left, bubbles start 0.1 seconds apart and the listeners are told 2, 1 and 0; the
// third is marked as last, and its landing ends the game. With no shots left the falls alone
// decide when the game ends.
engine::Routine PuzzleCtrl::CoClearAnimation() {
    clearRoutines.clear();
    std::vector<engine::Ref<BubbleHandler>> rest;
    for (auto& b : grid->GetAllDropBubbles()) rest.push_back(b);
    onClearAnimation.Invoke();
    float fallTime = 0;
    // CoDropBubble starts the falls without waiting for them and reports the longest time, so the
    // waiting is done below. The reference to fallTime holds because this routine stays suspended
    // until that one is through.
    co_yield CoDropBubble(std::move(rest), [&fallTime](float time) { fallTime = time; });
    co_yield engine::WaitForSeconds{0.1f};
    if (fallTime > 0) co_yield engine::WaitForSeconds{fallTime};
    if (remainCount == 0) {
        // A fall lands a little after the time it reported (its fade and score label come
        // after the tween): the win carries the score that gets saved, so every fall still
        // under way lands first.
        for (;;) {
            // Repeated on every pass: an entry whose routine ended without removing itself would
            // otherwise keep this loop going for good.
            ForgetEnded(dropRoutines);
            if (dropRoutines.empty()) break;
            co_yield nullptr;
        }
        EndGame();
        co_return;
    }
    while (remainCount > 0) {
        // The queue's slots in launch order; further slots go at the end.
        engine::Ref<BubbleHandler>* const slots[] = {&shooter, &nextShooter, &thirdShooter, &fourthShooter};
        engine::Ref<BubbleHandler> bonus;
        // The swap empties the slot, so the next pass goes on to the next one. With 6 shots left
        // and four bubbles queued, four passes use the queue and the last two take a new bubble
        // from the pool.
        for (auto* slot : slots) {
            if (!*slot) continue;
            std::swap(bonus, *slot);
            // A move into the slot still running would fight the flight.
            engine::Tween::CompleteTarget(bonus->transform());
            bonus->transform()->SetParent(transform(), true);
            break;
        }
        if (!bonus) {
            const auto& palette = dealer.Palette();
            // An empty palette has nothing to draw from, so colour 0 is used.
            const int color = palette.empty() ? 0
                                              : palette[static_cast<std::size_t>(
                                                    engine::Random::Range(0, static_cast<int>(palette.size())))];
            if (auto* piece = ZVPool::GetItem<BubbleHandler>("Bubble", transform())) {
                piece->SetData(std::make_shared<Data::Bubble>(Data::Bubble{0, 0, color, static_cast<int>(BubbleType::Normal)}),
                               BubbleState::Stay);
                if (nextPosition) piece->transform()->SetPosition(nextPosition->transform()->position());
                bonus = piece;
            }
        }
        if (!bonus) {
            Debugger::Assert(false, "CoClearAnimation no bubble for the bonus");
            break;
        }
        ShowQueueBubble(bonus.get(), true);
        bonus->gameObject()->SetName("clearbubble");
        bonus->objname = "clearbubble";
        bonus->transform()->SetLocalScale({Coordinate::sizeX, Coordinate::sizeX, Coordinate::sizeX});
        clearBubbles.push_back(bonus);
        // The count is announced as it will be after this launch, since remainCount itself goes
        // down only further below. isLast is read before that as well and copied into the
        // callback, which runs when the count has already changed.
        onClearRemainCount.Invoke(remainCount - 1);
        const bool isLast = remainCount == 1;
        const int generation = levelGeneration;
        // Points count only while the state is FINAL, but the bubble is given back in any state.
        engine::Routine flight = bonus->CoClearAnimation(
            0, 0,
            [this, self = engine::Ref<PuzzleCtrl>(this), bonus, isLast, generation](BubbleHandler* piece, int points) {
                if (!self || generation != levelGeneration) return;
                if (state == GAMESTATE::FINAL) AddScore(points);
                Debugger::Assert(piece != nullptr, "CoClearAnimation handler == null");
                // Out of the list either way: the next level load gives back what is left in it.
                std::erase_if(clearBubbles, [&](const engine::Ref<BubbleHandler>& b) { return !b || b.get() == bonus.get(); });
                if (piece) ZVPool::Abandon(piece->gameObject());
                if (isLast) EndGame();
            });
        StartCoroutine(CoClearRoutine(std::move(flight), bonus));
        --remainCount;
        co_yield engine::WaitForSeconds{0.1f};
    }
}

// Runs the flight as a routine of its own, so that Skip has a handle to stop and can find the
// bubble belonging to it. A flight that is over as soon as it starts is not entered in the map.
// Erasing by handle does no harm if the entry has already gone.
engine::Routine PuzzleCtrl::CoClearRoutine(engine::Routine flight, engine::Ref<BubbleHandler> clearBubble) {
    engine::Coroutine handle = StartCoroutine(std::move(flight));
    if (!handle) co_return;
    ForgetEnded(clearRoutines);
    if (handle->IsRunning()) clearRoutines[handle] = clearBubble;
    co_yield handle;
    clearRoutines.erase(handle);
}

// The same for falls. CoClearAnimation waits for dropRoutines to empty before it ends a game
// without shots, so a fall started outside this wrapper would not be waited for.
engine::Routine PuzzleCtrl::CoDropRoutine(engine::Routine fall, engine::Ref<BubbleHandler> piece) {
    engine::Coroutine handle = StartCoroutine(std::move(fall));
    if (!handle) co_return;
    ForgetEnded(dropRoutines);
    if (handle->IsRunning()) dropRoutines[handle] = piece;
    co_yield handle;
    dropRoutines.erase(handle);
}

// Works in two passes: first the bubbles leave the grid together with what is attached to them,
// then the falls are laid out for the whole group and started. The list is taken by value because
// a routine may outlive its caller's variables.
engine::Routine PuzzleCtrl::CoDropBubble(std::vector<engine::Ref<BubbleHandler>> bubbles, FloatCallback returnTime) {
    // Each bubble leaves the board with its cover and creator, so that the next level
    // load does not give them back a second time.
    std::vector<DropSearch::Loose> rest;
    for (auto& ref : bubbles) {
        BubbleHandler* b = ref.get();
        if (!b || !b->bubbleInfo) continue;
        const int x = b->bubbleInfo->x, y = b->bubbleInfo->y;
        DropSearch::Loose loose{b, {}};
        if (BubbleHandler* cover = grid->GetCover(x, y)) loose.attached.push_back(cover);
        if (BubbleHandler* creator = grid->GetCreator(x, y)) loose.attached.push_back(creator);
        // Only the bubble that really stands in the cell is taken out; the cell may hold another
        // piece by now.
        if (grid->Get(x, y) == b) grid->Destroy(x, y);
        grid->DestroyCover(x, y);
        grid->DestroyCreator(x, y);
        rest.push_back(std::move(loose));
    }
    bubbles.clear();
    float maxTime = 0;
    if (!rest.empty()) {
        // Read now and copied into the landing callback, because moveShooter may have changed by
        // the time a bubble lands.
        const bool fromNormal = moveShooter && moveShooter->Kind() == static_cast<int>(BubbleType::Normal);
        DropSearch drop(*grid);
        const Vector3 floor = dropPosition ? dropPosition->transform()->position() : Vector3{0, minY, 0};
        DropSearch::Falls falls = drop.LayoutFalls(rest, floor, minX, maxX, *scoreInfo);
        maxTime = falls.maxTime;
        const int generation = levelGeneration;
        auto landing = [this, self = engine::Ref<PuzzleCtrl>(this), fromNormal, generation](BubbleHandler* p, int points) {
            if (self && generation == levelGeneration) LandFallen(p, points, fromNormal);
        };
        for (auto& fall : falls.falls) {
            // Cover and creator share the bubble's delay, duration and path, but stay one unit
            // lower in z at both ends, so they travel with it without lying in the same plane: a
            // bubble falling at z 0 has them at -1.
            Vector3 from = fall.from, to = fall.to;
            from.z -= 1;
            to.z -= 1;
            for (BubbleHandler* piece : fall.attached) {
                inFlight.push_back(piece);
                StartCoroutine(CoDropRoutine(piece->CoAnimationDrop(fall.delay, fall.duration, from, to, {}, landing), piece));
            }
            // Rubber ducks fall here like any bubble.
            inFlight.push_back(fall.bubble);
            StartCoroutine(CoDropRoutine(
                fall.bubble->CoAnimationDrop(fall.delay, fall.duration, fall.from, fall.to, {}, landing), fall.bubble));
        }
    }
    // Also called when nothing falls, with 0, so the caller always gets a time.
    if (returnTime) returnTime(maxTime);
    co_return;
}

// Pays for whatever has not landed: the dropScore of each running fall, 500 for each running
// flight and 500 for each shot not yet launched. Falls worth 120 and 80, two flights and 3 shots
// left give 200 + 1000 + 1500 = 2700. A launched bubble has already been taken off remainCount, so
// it is not paid for twice.
void PuzzleCtrl::Skip() {
    if (IsClearReported()) return;
    // Stopped by the name it was started under, and before anything is summed, so that no further
    // bubble is launched.
    StopCoroutine("CoClearAnimation");
    int sum = 0;
    // A stopped routine no longer reaches the callback that takes its piece off these lists, so it
    // is done here; a piece left in them would be given back again later.
    auto giveBack = [this](BubbleHandler* piece) {
        StopPieceTweens(piece);
        std::erase_if(inFlight, [piece](const engine::Ref<BubbleHandler>& p) { return !p || p.get() == piece; });
        std::erase_if(clearBubbles, [piece](const engine::Ref<BubbleHandler>& p) { return !p || p.get() == piece; });
        ZVPool::Abandon(piece->gameObject());
    };
    // The handles are copied first because the loop erases from the map. Each is then looked up
    // again, as its entry may have gone in the meantime.
    std::vector<engine::Coroutine> keys;
    for (auto& [routine, piece] : dropRoutines) keys.push_back(routine);
    for (auto& routine : keys) {
        auto it = dropRoutines.find(routine);
        if (it == dropRoutines.end()) continue;
        // A copy, not a reference: erasing the entry destroys the one in the map.
        const engine::Ref<BubbleHandler> piece = it->second;
        dropRoutines.erase(it);
        if (!piece || !routine || !routine->IsRunning()) continue;
        StopCoroutine(routine);
        // Read before the piece goes back to the pool, where it may be set up anew.
        sum += piece->dropScore;
        giveBack(piece.get());
    }
    keys.clear();
    for (auto& [routine, piece] : clearRoutines) keys.push_back(routine);
    for (auto& routine : keys) {
        auto it = clearRoutines.find(routine);
        if (it == clearRoutines.end()) continue;
        const engine::Ref<BubbleHandler> piece = it->second;
        // A flight that has ended is passed over, since its points go through its own callback.
        if (!piece || !routine || !routine->IsRunning()) continue;
        StopCoroutine(routine);
        giveBack(piece.get());
        sum += 500;
    }
    clearRoutines.clear();
    // The score is complete and the count is 0 before EndGame hands out scoreInfo.
    AddScore(sum + remainCount * 500);
    remainCount = 0;
    onClearRemainCount.Invoke(0);
    EndGame();
}

// The last flight, the end of the falls and Skip can all lead here, and the first to arrive
// reports the win. The generation is stored before the event, so a listener that calls back in
// finds the win already reported. Loading another level changes levelGeneration and so allows a
// new report.
void PuzzleCtrl::EndGame() {
    if (IsClearReported()) return;
    clearReportedGeneration = levelGeneration;
    onPuzzleClear.Invoke(scoreInfo);
}

// The guide goes away even when shots remain and no failure follows.
void PuzzleCtrl::ExecuteFail() {
    HideGuide();
    if (remainCount > 0) return;
    engine::Log::Info("Game Over !!!");
    // Set before the pause, so the game already counts as over during the half second until
    // onPuzzleFail.
    SetState(GAMESTATE::OVER);
    StartCoroutine(CoExecuteFail());
}

engine::Routine PuzzleCtrl::CoExecuteFail() {
    co_yield engine::WaitForSeconds{0.5f};
    onPuzzleFail.Invoke();
}
