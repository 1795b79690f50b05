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
        if (won && isClearPump) clearPump->SetWaitTime(true, 2.2f);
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
    clearRemainCount = remainCount;
    const int generation = levelGeneration;
    onPuzzleClearStart.Invoke([this, self = engine::Ref<PuzzleCtrl>(this), generation] {
        if (self && generation == levelGeneration) StartCoroutine(CoClearAnimation(), "CoClearAnimation");
    });
}

engine::Routine PuzzleCtrl::CoClearAnimation() {
    onClearAnimation.Invoke();
    std::vector<DropSearch::Loose> rest;
    for (auto& ref : grid->GetAllDropBubbles()) {
        BubbleHandler* b = ref.get();
        if (!b || !b->bubbleInfo) continue;
        const int x = b->bubbleInfo->x, y = b->bubbleInfo->y;
        DropSearch::Loose loose{b, {}};
        if (BubbleHandler* cover = grid->GetCover(x, y)) loose.attached.push_back(cover);
        if (BubbleHandler* creator = grid->GetCreator(x, y)) loose.attached.push_back(creator);
        grid->Destroy(x, y);
        grid->DestroyCover(x, y);
        grid->DestroyCreator(x, y);
        rest.push_back(std::move(loose));
    }
    float fallTime = 0;
    if (!rest.empty()) {
        DropSearch drop(*grid);
        const Vector3 floor = dropPosition ? dropPosition->transform()->position() : Vector3{0, minY, 0};
        DropSearch::Falls falls = drop.LayoutFalls(rest, floor, minX, maxX, *scoreInfo);
        fallTime = falls.maxTime;
        for (auto& fall : falls.falls) {
            for (BubbleHandler* piece : fall.attached) {
                inFlight.push_back(piece);
                StartCoroutine(piece->CoAnimationDrop(fall.delay, fall.duration, fall.from, fall.to, {},
                                                      [this, self = engine::Ref<PuzzleCtrl>(this)](BubbleHandler* p, int points) {
                                                          if (self) LandFallen(p, points, false);
                                                      }));
            }
            inFlight.push_back(fall.bubble);
            StartCoroutine(fall.bubble->CoAnimationDrop(fall.delay, fall.duration, fall.from, fall.to, {},
                                                        [this, self = engine::Ref<PuzzleCtrl>(this)](BubbleHandler* p, int points) {
                                                          if (self) LandFallen(p, points, false);
                                                      }));
        }
    }
    co_yield engine::WaitForSeconds{0.1f};
    if (fallTime > 0) co_yield engine::WaitForSeconds{fallTime};
    if (remainCount == 0) {
        EndGame();
        co_return;
    }
    while (remainCount > 0) {
        engine::Ref<BubbleHandler> bonus;
        if (shooter) std::swap(bonus, shooter);
        else if (nextShooter) std::swap(bonus, nextShooter);
        else {
            const auto& palette = dealer.Palette();
            bonus = TakeQueueBubble("clearbubble", palette[static_cast<std::size_t>(
                                                       engine::Random::Range(0, static_cast<int>(palette.size())))],
                                    nextPosition.get(), Coordinate::sizeX);
        }
        if (!bonus) break;
        bonus->gameObject()->SetActive(true);
        bonus->transform()->SetParent(transform(), true);
        bonus->gameObject()->SetName("clearbubble");
        clearBubbles.push_back(bonus);
        onClearRemainCount.Invoke(remainCount - 1);
        const bool isLast = remainCount == 1;
        const int points = IsChargingBubble(bonus->Kind()) ? 2500 : 500;
        Vector3 up = bonus->transform()->position();
        up.y = maxY + 2;
        engine::Ref<BubbleHandler> flying = bonus;
        const int generation = levelGeneration;
        engine::Tween::Move(bonus->transform(), up, 0.5f).OnComplete([this, self = engine::Ref<PuzzleCtrl>(this), flying, points, isLast, generation] {
            if (!self || generation != levelGeneration) return;
            if (state == GAMESTATE::FINAL) AddScore(points);
            Debugger::Assert(static_cast<bool>(flying), "CoClearAnimation handler == null");
            if (flying) {
                std::erase_if(clearBubbles, [&](const engine::Ref<BubbleHandler>& p) { return p.get() == flying.get(); });
                ZVPool::Abandon(flying->gameObject());
            }
            if (isLast) EndGame();
        });
        --remainCount;
        co_yield engine::WaitForSeconds{0.1f};
    }
}

void PuzzleCtrl::Skip() {
    StopCoroutine("CoClearAnimation");
    int sum = 0;
    for (auto& piece : inFlight) {
        if (!piece) continue;
        sum += piece->dropScore;
        engine::Tween::KillTarget(piece->transform());
        ZVPool::Abandon(piece->gameObject());
    }
    inFlight.clear();
    for (auto& b : clearBubbles) {
        if (!b) continue;
        engine::Tween::KillTarget(b->transform());
        ZVPool::Abandon(b->gameObject());
        sum += 500;
    }
    clearBubbles.clear();
    // Falls of pieces given back above must not land on the pool's next user.
    StopAllCoroutines();
    ++levelGeneration;
    AddScore(sum + remainCount * 500);
    remainCount = 0;
    onClearRemainCount.Invoke(0);
    EndGame();
}

void PuzzleCtrl::EndGame() { onPuzzleClear.Invoke(scoreInfo); }

void PuzzleCtrl::ExecuteFail() {
    HideGuide();
    if (remainCount > 0) return;
    engine::Log::Info("Game Over !!!");
    SetState(GAMESTATE::OVER);
    StartCoroutine(CoExecuteFail());
}

engine::Routine PuzzleCtrl::CoExecuteFail() {
    co_yield engine::WaitForSeconds{0.5f};
    onPuzzleFail.Invoke();
}
