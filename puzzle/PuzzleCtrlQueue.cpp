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

// ---- the shooter queue -----------------------------------------------------------

BubbleHandler* PuzzleCtrl::TakeQueueBubble(const std::string& name, int color, engine::GameObject* slot, float scale) {
    auto* piece = ZVPool::GetItem<BubbleHandler>("Bubble", shooterBoard ? shooterBoard->transform() : transform());
    if (!piece) return nullptr;
    piece->gameObject()->SetName(name);
    piece->SetData(std::make_shared<Data::Bubble>(Data::Bubble{0, 0, color, static_cast<int>(BubbleType::Normal)}),
                   BubbleState::Stay);
    if (slot) piece->transform()->SetPosition(slot->transform()->position());
    piece->transform()->SetLocalScale({scale, scale, scale});
    return piece;
}

void PuzzleCtrl::GenerateShooter(bool startGame, bool isChangeBallState) {
    if (itemShooter || isItemFired) {
        isItemFired = false;
        ItemCancel();
        return;
    }
    const auto colors = dealer.DealColors(*grid, startGame);
    CreateShooter(startGame, colors, isChangeBallState);
    CreateNextShooter(startGame, colors);
    CheckRemainShooter();
}

BubbleHandler* PuzzleCtrl::CreateShooter(bool startGame, const std::vector<int>& colors, bool isChangeBallState) {
    if (startGame || !nextShooter) {
        // Also when the second slot is empty after a shot: the launcher gets a fresh
        // bubble rather than keeping a reference to the shot that left it.
        if (!shooter) shooter = TakeQueueBubble("shooter", dealer.DrawForSlot(colors), currentPosition.get(), Coordinate::sizeX);
        else if (currentPosition) shooter->transform()->SetPosition(currentPosition->transform()->position());
    } else {
        ballChangeState = BallChangeState::Change;
        shooter = nextShooter;
        nextShooter = nullptr;
        shooter->gameObject()->SetName("shooter");
        engine::Transform* t = shooter->transform();
        const Vector3 from = t->position();
        Vector3 to = currentPosition ? currentPosition->transform()->position() : from;
        to.z = from.z;
        const Vector3 mid = (from + to) * 0.5f + Vector3{0.2f, 0.2f, 0};
        const int generation = levelGeneration;
        engine::Ref<BubbleHandler> moving = shooter;
        // Callbacks hold the controller weakly: a piece's tweens can be completed while a
        // scene is torn down, after the controller itself is gone.
        engine::Tween::Path(t, {from, mid, to}, 0.3f).OnComplete([this, self = engine::Ref<PuzzleCtrl>(this), moving, to, isChangeBallState, generation] {
            if (!self || generation != levelGeneration) return;
            if (moving) moving->transform()->SetPosition(to);
            if (isChangeBallState) ballChangeState = BallChangeState::None;
        });
        engine::Tween::Scale(t, Coordinate::sizeX, 0.3f);
    }
    if (shooter) shooter->gameObject()->SetActive(remainCount > 0);
    return shooter.get();
}

BubbleHandler* PuzzleCtrl::CreateNextShooter(bool startGame, const std::vector<int>& colors) {
    if (nextShooter && nextShooter->gameObject()->activeSelf()) return nextShooter.get();
    GiveBack(nextShooter);
    nextShooter = TakeQueueBubble("nextShooter", dealer.DrawForSlot(colors), nextPosition.get(), 0);
    if (!nextShooter) return nullptr;
    const float scale = nextScale * Coordinate::sizeX;
    if (startGame) nextShooter->transform()->SetLocalScale({scale, scale, scale});
    else engine::Tween::Scale(nextShooter->transform(), scale, 0.15f);
    nextShooter->gameObject()->SetActive(remainCount > 1);
    return nextShooter.get();
}

void PuzzleCtrl::BallChange() {
    if (itemShooter || state != GAMESTATE::PLAY || shooterState != ShooterState::Stay ||
        ballChangeState == BallChangeState::Change || !shooter || !nextShooter ||
        !nextShooter->gameObject()->activeSelf())
        return;
    ZVSoundHelper::Play("bubble_switch");
    ballChangeState = BallChangeState::Change;
    const Vector3 launcherAt = currentPosition ? currentPosition->transform()->position() : shooter->transform()->position();
    const Vector3 nextAt = nextPosition ? nextPosition->transform()->position() : nextShooter->transform()->position();
    std::swap(shooter, nextShooter);
    shooter->gameObject()->SetName("shooter");
    nextShooter->gameObject()->SetName("nextShooter");
    Vector3 toLauncher = launcherAt;
    toLauncher.z = shooter->transform()->position().z;
    const Vector3 up = (nextAt + toLauncher) * 0.5f + Vector3{0.2f, 0.2f, 0};
    const Vector3 down = (launcherAt + nextAt) * 0.5f + Vector3{-0.2f, -0.2f, 0};
    const float nextSize = nextScale * Coordinate::sizeX;
    engine::Ref<BubbleHandler> first = shooter, second = nextShooter;
    const int generation = levelGeneration;
    engine::Tween::Sequence()
        .Insert(0, engine::Tween::Path(shooter->transform(), {nextAt, up, toLauncher}, 0.3f))
        .Insert(0, engine::Tween::Scale(shooter->transform(), Coordinate::sizeX, 0.3f))
        .Insert(0, engine::Tween::Path(nextShooter->transform(), {launcherAt, down, nextAt}, 0.3f))
        .Insert(0, engine::Tween::Scale(nextShooter->transform(), nextSize, 0.3f))
        .OnComplete([this, self = engine::Ref<PuzzleCtrl>(this), first, second, launcherAt, nextAt, generation] {
            if (!self || generation != levelGeneration) return;
            if (first) first->transform()->SetPosition(launcherAt);
            if (second) second->transform()->SetPosition(nextAt);
            ballChangeState = BallChangeState::None;
        })
        .Play();
}

void PuzzleCtrl::CheckRemainShooter() {
    for (auto* slot : {&shooter, &nextShooter}) {
        BubbleHandler* piece = slot->get();
        if (!piece || piece->Kind() != static_cast<int>(BubbleType::Normal)) continue;
        const int c = piece->bubbleInfo->c;
        const int recolored = dealer.Recolor(*grid, c);
        if (recolored != c) {
            piece->bubbleInfo->c = recolored;
            piece->DoDataExchange();
        }
    }
}

// ---- items ----------------------------------------------------------------------

void PuzzleCtrl::BallBomb(bool isActiveCancle) { ArmItem(BubbleType::Bomb, isActiveCancle); }
void PuzzleCtrl::BallRocket(bool isActiveCancle) { ArmItem(BubbleType::Rocket, isActiveCancle); }
void PuzzleCtrl::BallLightning(bool isActiveCancle) { ArmItem(BubbleType::Lightning, isActiveCancle); }
void PuzzleCtrl::BallRainbow(bool isActiveCancle) { ArmItem(BubbleType::Rainbow, isActiveCancle); }

void PuzzleCtrl::ArmItem(BubbleType kind, bool isActiveCancle) {
    if (shooterState != ShooterState::Stay) return;
    shooterState = ShooterState::None;
    CreateItemShooter({0, 0, 0, static_cast<int>(kind)}, isActiveCancle);
    shooterState = ShooterState::Stay;
}

void PuzzleCtrl::CreateItemShooter(const Data::Bubble& initShooter, bool isActiveCancle) {
    if (ballChangeState == BallChangeState::Change) return;
    ballChangeState = BallChangeState::Change;
    if (!itemShooter) {
        itemShooter = ZVPool::GetItem<BubbleHandler>("Bubble", shooterBoard ? shooterBoard->transform() : transform());
        if (!itemShooter) {
            ballChangeState = BallChangeState::None;
            return;
        }
        itemShooter->gameObject()->SetName("shooter");
    }
    itemShooter->SetData(std::make_shared<Data::Bubble>(initShooter), BubbleState::Stay);
    Vector3 p = currentPosition ? currentPosition->transform()->position() : Vector3{};
    p.z -= 1;
    engine::Transform* t = itemShooter->transform();
    t->SetPosition(p);
    t->SetLocalScale({0, 0, 0});
    const int generation = levelGeneration;
    engine::Tween::Scale(t, Coordinate::sizeX, 0.15f).OnComplete([this, self = engine::Ref<PuzzleCtrl>(this), generation] {
        if (self && generation == levelGeneration) ballChangeState = BallChangeState::None;
    });
    // Only slots not hidden yet are saved: arming a second item keeps the first records.
    for (auto* slot : {&shooter, &nextShooter}) {
        BubbleHandler* piece = slot->get();
        if (!piece || !piece->gameObject()->activeSelf()) continue;
        hiddenQueue.emplace_back(*slot, *piece->bubbleInfo);
        piece->gameObject()->SetActive(false);
    }
    SetActive(btnCancel, isActiveCancle);
    SetActive(itemForm, false);
}

void PuzzleCtrl::ItemCancel() {
    if (ballChangeState == BallChangeState::Change) return;
    GiveBack(itemShooter);
    for (auto& [piece, record] : hiddenQueue) {
        if (!piece) continue;
        piece->gameObject()->SetActive(true);
        piece->SetData(std::make_shared<Data::Bubble>(record), BubbleState::Stay);
    }
    hiddenQueue.clear();
    SetActive(btnCancel, false);
    SetActive(itemForm, true);
    CheckRemainShooter();
}

int PuzzleCtrl::CurrentItemType() const { return itemShooter ? itemShooter->Kind() : 0; }

void PuzzleCtrl::Spend(const std::string& id) {
    Zorvane::Wallet::Use(id, 1);
    Zorvane::Wallet::Save();
}

bool PuzzleCtrl::UseItem() {
    const int levelNumber = currentLevel ? currentLevel->levelNumber + 1 : 0;
    switch (static_cast<BubbleType>(CurrentItemType())) {
        case BubbleType::Bomb:
            if (hasBombBubble) {
                scoreInfo->dropCount = 0;
                if (bombComboProgress) bombComboProgress->InitGauge();
                return true;
            }
            Spend("bomb");
            return true;
        case BubbleType::Lightning:
            if (levelNumber != Director::unlockLightningItem) Spend("lightning");
            return true;
        case BubbleType::Rainbow:
            if (levelNumber != Director::unlockRainbowItem) Spend("rainbow");
            return true;
        case BubbleType::Rocket:
            if (hasRocketBubble) {
                if (rocketComboProgress) rocketComboProgress->InitGauge();
                return true;
            }
            Spend("rocket");
            return true;
        default: return false;
    }
}
