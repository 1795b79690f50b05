/*
 * Keeps the launcher bubble and up to three bubbles waiting behind it: deals them, moves them up
 * after a shot, turns them on request, hides them behind an armed item and pushes them back for a
 * charged booster. ballChangeState is the lock shared by these moves: it is set to Change when one
 * starts and released by a callback when it ends, and swaps and items are refused in between.
 * Callbacks check levelGeneration so that a move from an earlier level cannot release the lock of
 * the present one. remainCount decides whether dealt bubbles are visible, so a slot may hold a
 * hidden piece.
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
#include "puzzle/BubbleItems.h"

using engine::Vector3;
using Debugger = Zorvane::Diagnostics::Debugger;
using namespace puzzlectrl;

// ---- the shooter queue -----------------------------------------------------------

namespace {

// A slot's position; a layout without the slot stands it on the fallback.
Vector3 SlotAt(const engine::Ref<engine::GameObject>& slot, Vector3 fallback) {
    return slot ? slot->transform()->position() : fallback;
}

// From (0, 0) to (2, 0) with an offset of (0.2, 0.2) this gives (1.2, 0.2), which bends the path
// off the straight line.
Vector3 Midpoint(Vector3 from, Vector3 to, Vector3 offset) { return (from + to) * 0.5f + offset; }

// A 0.3 s move along a curve through the midpoint of its ends, moved by offset.
engine::TweenHandle Curve(engine::Transform* t, Vector3 from, Vector3 to, Vector3 offset) {
    return engine::Tween::Path(t, {from, Midpoint(from, to, offset), to}, 0.3f);
}

// Treats an empty slot and a hidden piece alike, so code that must tell them apart has to test the
// reference itself.
bool IsActivePiece(const engine::Ref<BubbleHandler>& piece) { return piece && piece->gameObject()->activeSelf(); }

}  // namespace

// Makes a plain bubble of the given colour; boosters call SetData on it again afterwards. Returns
// null when the pool has none, so callers test the slot. Without a slot object the position is
// left for the caller to set.
BubbleHandler* PuzzleCtrl::TakeQueueBubble(const std::string& name, int color, engine::GameObject* slot, float scale) {
    auto* piece = ZVPool::GetItem<BubbleHandler>("Bubble", shooterBoard ? shooterBoard->transform() : transform());
    if (!piece) return nullptr;
    piece->gameObject()->SetName(name);
    piece->objname = "shooter";
    piece->SetData(std::make_shared<Data::Bubble>(Data::Bubble{0, 0, color, static_cast<int>(BubbleType::Normal)}),
                   BubbleState::Stay);
    if (slot) piece->transform()->SetPosition(slot->transform()->position());
    piece->transform()->SetLocalScale({scale, scale, scale});
    return piece;
}

void PuzzleCtrl::ShowQueueBubble(BubbleHandler* piece, bool isShown) {
    if (!piece) return;
    const bool wasHidden = !piece->gameObject()->activeSelf();
    piece->gameObject()->SetActive(isShown);
    // The record is set again once the piece is active, so that a bubble coming out of hiding is
    // drawn afresh.
    if (isShown && wasHidden && piece->bubbleInfo) piece->SetData(piece->bubbleInfo, BubbleState::Stay);
}

// Refills the queue after a shot or at a level start. Item shots take the first branch and use up
// nothing from the queue.
void PuzzleCtrl::GenerateShooter(bool startGame, bool isChangeBallState) {
    // After an item shot the hidden queue comes back as it was; nothing is dealt.
    if (itemShooter || isItemFired) {
        isItemFired = false;
        // A queue move still running would refuse the cancel and leave the queue hidden.
        if (ballChangeState == BallChangeState::Change) StartCoroutine(CoItemCancelWhenSettled());
        else ItemCancel();
        return;
    }
    const auto colors = dealer.DealColors(*grid, startGame);
    // The launcher is served first: it takes the second bubble and empties that slot, which
    // CreateNextShooter then fills. The other way round, the second slot would still look occupied
    // and nothing would be dealt.
    CreateShooter(startGame, colors, isChangeBallState);
    CreateNextShooter(startGame, colors);
    CheckRemainShooter();
}

// Fills the launcher, either with a bubble dealt in place or by moving the second one up along a
// curve.
BubbleHandler* PuzzleCtrl::CreateShooter(bool startGame, const std::vector<int>& colors, bool isChangeBallState) {
    if (startGame || !nextShooter) {
        // Also when the second slot is empty after a shot: the launcher gets a fresh
        // bubble rather than keeping a reference to the shot that left it.
        if (!shooter) shooter = TakeQueueBubble("shooter", dealer.DrawForSlot(colors), currentPosition.get(), Coordinate::sizeX);
        // Also resets a bubble that was kept from before, which may stand elsewhere or have
        // another size.
        if (shooter) {
            if (currentPosition) shooter->transform()->SetPosition(currentPosition->transform()->position());
            shooter->transform()->SetLocalScale({Coordinate::sizeX, Coordinate::sizeX, Coordinate::sizeX});
        }
    } else {
        // Holds off swaps and items until the tween below reports its end.
        ballChangeState = BallChangeState::Change;
        shooter = nextShooter;
        nextShooter = nullptr;
        shooter->gameObject()->SetName("shooter");
        engine::Transform* t = shooter->transform();
        const Vector3 from = t->position();
        Vector3 to = SlotAt(currentPosition, from);
        // The piece keeps its own depth; the move is in x and y.
        to.z = from.z;
        const int generation = levelGeneration;
        engine::Ref<BubbleHandler> moving = shooter;
        // Callbacks hold the controller weakly: a piece's tweens can be completed while a
        // scene is torn down, after the controller itself is gone.
        Curve(t, from, to, {0.2f, 0.2f, 0}).OnComplete([this, self = engine::Ref<PuzzleCtrl>(this), moving, to, isChangeBallState, generation] {
            if (!self || generation != levelGeneration) return;
            if (moving) moving->transform()->SetPosition(to);
            // With isChangeBallState false the lock stays set after the move, and releasing it is
            // up to the caller.
            if (isChangeBallState) ballChangeState = BallChangeState::None;
        });
        engine::Tween::Scale(t, Coordinate::sizeX, 0.3f);
    }
    if (shooter) {
        // With no moves left the bubble keeps its slot but is hidden.
        ShowQueueBubble(shooter.get(), remainCount > 0);
        SetReadyEffect(shooter.get(), true);
    }
    return shooter.get();
}

// Fills the second slot from the rear of the queue if something waits there, and deals a new
// bubble otherwise.
BubbleHandler* PuzzleCtrl::CreateNextShooter(bool startGame, const std::vector<int>& colors) {
    // Only a level start or added moves find the second bubble still there; it stays.
    if (IsActivePiece(nextShooter)) return nextShooter.get();
    const Vector3 nextAt = SlotAt(nextPosition, Vector3{});
    const Vector3 thirdAt = SlotAt(thirdPosition, nextAt);
    const Vector3 fourthAt = SlotAt(fourthPosition, thirdAt);
    // The third slot is nearer and goes first. If both are filled, the fourth stays where it is
    // and moves up on a later call.
    engine::Ref<BubbleHandler>* back = IsActivePiece(thirdShooter) ? &thirdShooter
                                       : IsActivePiece(fourthShooter) ? &fourthShooter
                                                                      : nullptr;
    if (back) {
        // A booster pushed the queue back: its rear moves up instead of a new deal.
        GiveBack(nextShooter);
        nextShooter = *back;
        *back = nullptr;
        engine::Transform* t = nextShooter->transform();
        // From the fourth place the bubble passes through the third on its way, so it follows the
        // line of the queue.
        const std::vector<Vector3> path = back == &thirdShooter
                                              ? std::vector<Vector3>{thirdAt, Midpoint(thirdAt, nextAt, {0.05f, -0.05f, 0}), nextAt}
                                              : std::vector<Vector3>{fourthAt, thirdAt, nextAt};
        engine::Ref<BubbleHandler> moving = nextShooter;
        const int generation = levelGeneration;
        engine::Tween::Path(t, path, 0.3f).OnComplete([this, self = engine::Ref<PuzzleCtrl>(this), moving, nextAt, generation] {
            if (self && generation == levelGeneration && moving) moving->transform()->SetPosition(nextAt);
        });
        engine::Tween::Scale(t, nextScale * Coordinate::sizeX, 0.3f);
        SetReadyEffect(nextShooter.get(), false);
        return nextShooter.get();
    }
    GiveBack(nextShooter);
    // Taken at scale 0 so that it can grow into place; at a level start it gets its final size at
    // once instead.
    nextShooter = TakeQueueBubble("shooter", dealer.DrawForSlot(colors), nextPosition.get(), 0);
    if (!nextShooter) return nullptr;
    const float scale = nextScale * Coordinate::sizeX;
    if (startGame) nextShooter->transform()->SetLocalScale({scale, scale, scale});
    else engine::Tween::Scale(nextShooter->transform(), scale, 0.15f);
    // One move belongs to the launcher, so the second bubble shows from two moves on. With one
    // left it is dealt but hidden.
    ShowQueueBubble(nextShooter.get(), remainCount > 1);
    SetReadyEffect(nextShooter.get(), false);
    return nextShooter.get();
}

// Switches the glow of special kinds, on for the launcher and off for the waiting places. The
// rocket carries it on its animator object, the three kinds above on etc; other kinds are left
// alone.
void PuzzleCtrl::SetReadyEffect(BubbleHandler* bubble, bool isActive) {
    if (!bubble) return;
    switch (static_cast<BubbleType>(bubble->Kind())) {
        case BubbleType::Rainbow:
        case BubbleType::Lightning:
        case BubbleType::Bomb:
            if (bubble->etc) bubble->etc->SetActive(isActive);
            break;
        case BubbleType::Rocket:
            if (bubble->animator) bubble->animator->gameObject()->SetActive(isActive);
            break;
        default: break;
    }
}

// Turns the queue by one place. Refused unless the game is in play, the shooter is at rest, no
// item is armed, no other move is running, and there is a visible second bubble to swap with.
void PuzzleCtrl::BallChange() {
    if (itemShooter || state != GAMESTATE::PLAY || shooterState != ShooterState::Stay ||
        ballChangeState == BallChangeState::Change || !shooter || !IsActivePiece(nextShooter))
        return;
    ZVSoundHelper::Play("bubble_switch");
    ballChangeState = BallChangeState::Change;
    // The places are read before the references turn, because a layout without a slot falls back
    // on where the pieces stand now.
    const Vector3 launcherAt = SlotAt(currentPosition, shooter->transform()->position());
    const Vector3 nextAt = SlotAt(nextPosition, nextShooter->transform()->position());
    const Vector3 thirdAt = SlotAt(thirdPosition, nextAt);
    const Vector3 fourthAt = SlotAt(fourthPosition, thirdAt);
    const float s = Coordinate::sizeX;
    // Holds the launcher bubble while its slot is overwritten; it goes to the rear at the end.
    engine::Ref<BubbleHandler> old = shooter;
    shooter = nextShooter;
    Vector3 toLauncher = launcherAt;
    toLauncher.z = shooter->transform()->position().z;
    engine::Sequence seq = engine::Tween::Sequence();
    seq.Insert(0, Curve(shooter->transform(), nextAt, toLauncher, {0.2f, 0.2f, 0}))
        .Insert(0, engine::Tween::Scale(shooter->transform(), s, 0.3f));
    // Inserted at time 0 like the launcher's curve, so that the pieces move together and the
    // sequence ends after 0.3 s.
    auto move = [&seq](const engine::Ref<BubbleHandler>& piece, std::vector<Vector3> path, float scale) {
        seq.Insert(0, engine::Tween::Path(piece->transform(), std::move(path), 0.3f))
            .Insert(0, engine::Tween::Scale(piece->transform(), scale, 0.3f));
    };
    // With A, B, C, D from the launcher back, the result is B, C, D, A. The references are passed
    // on from front to back, so no slot is overwritten before its piece has been taken.
    if (IsActivePiece(thirdShooter)) {
        // The whole queue turns: third to second, fourth to third, the old launcher last.
        nextShooter = thirdShooter;
        move(nextShooter, {thirdAt, Midpoint(thirdAt, nextAt, {0.05f, -0.05f, 0}), nextAt}, nextScale * s);
        thirdShooter = fourthShooter;
        if (thirdShooter)
            move(thirdShooter, {fourthAt, Midpoint(fourthAt, thirdAt, {-0.05f, -0.05f, 0}), thirdAt}, thirdScale * s);
        fourthShooter = old;
        move(fourthShooter, {launcherAt, Midpoint(launcherAt, fourthAt, {-0.2f, 0.2f, 0}), fourthAt}, fourthScale * s);
    } else if (IsActivePiece(fourthShooter)) {
        // Third place empty: A, B, none, D becomes B, D, none, A, and D passes through the third
        // place as it moves up.
        nextShooter = fourthShooter;
        move(nextShooter, {fourthAt, thirdAt, nextAt}, nextScale * s);
        fourthShooter = old;
        move(fourthShooter, {launcherAt, Midpoint(launcherAt, fourthAt, {-0.2f, 0.2f, 0}), fourthAt}, fourthScale * s);
    } else {
        // Two bubbles simply change places, on curves bent to opposite sides so that they do not
        // cross through each other.
        nextShooter = old;
        move(nextShooter, {launcherAt, Midpoint(launcherAt, nextAt, {-0.2f, -0.2f, 0}), nextAt}, nextScale * s);
    }
    for (BubbleHandler* piece : {shooter.get(), nextShooter.get(), thirdShooter.get(), fourthShooter.get()})
        if (piece) piece->gameObject()->SetName("shooter");
    // Copies of the references, since the slots may hold other pieces when the sequence ends.
    engine::Ref<BubbleHandler> first = shooter, second = nextShooter;
    const int generation = levelGeneration;
    seq.OnComplete([this, self = engine::Ref<PuzzleCtrl>(this), first, second, launcherAt, nextAt, generation] {
           if (!self || generation != levelGeneration) return;
           if (first) first->transform()->SetPosition(launcherAt);
           if (second) second->transform()->SetPosition(nextAt);
           ballChangeState = BallChangeState::None;
       })
        .Play();
    SetReadyEffect(shooter.get(), true);
    for (auto* slot : {&nextShooter, &thirdShooter, &fourthShooter})
        if (IsActivePiece(*slot)) SetReadyEffect(slot->get(), false);
    onItemReset.Invoke();
}

// Gives plain bubbles in the queue another colour when the dealer asks for it. With an empty board
// there is nothing to compare with, so the queue is left as it is.
void PuzzleCtrl::CheckRemainShooter() {
    if (grid->GetRemainCount() <= 0) return;
    for (auto* slot : {&shooter, &nextShooter, &thirdShooter, &fourthShooter}) {
        BubbleHandler* piece = slot->get();
        // Items and boosters in the queue keep their kind.
        if (!piece || piece->Kind() != static_cast<int>(BubbleType::Normal)) continue;
        const int c = piece->bubbleInfo->c;
        const int recolored = dealer.Recolor(*grid, c);
        // A piece whose colour stays gets no new record and is not redrawn.
        if (recolored != c)
            piece->SetData(std::make_shared<Data::Bubble>(Data::Bubble{0, 0, recolored, static_cast<int>(BubbleType::Normal)}),
                           BubbleState::Stay);
    }
}

// ---- items ----------------------------------------------------------------------

void PuzzleCtrl::BallBomb(bool isActiveCancle) { ArmItem(BubbleType::Bomb, isActiveCancle); }
void PuzzleCtrl::BallRocket(bool isActiveCancle) { ArmItem(BubbleType::Rocket, isActiveCancle); }
void PuzzleCtrl::BallLightning(bool isActiveCancle) { ArmItem(BubbleType::Lightning, isActiveCancle); }
void PuzzleCtrl::BallRainbow(bool isActiveCancle) { ArmItem(BubbleType::Rainbow, isActiveCancle); }

// shooterState is taken out of Stay while the item is made, so a second call arriving meanwhile
// returns at once. It goes back to Stay even if CreateItemShooter refused.
void PuzzleCtrl::ArmItem(BubbleType kind, bool isActiveCancle) {
    if (shooterState != ShooterState::Stay) return;
    shooterState = ShooterState::None;
    CreateItemShooter({0, 0, 0, static_cast<int>(kind)}, isActiveCancle);
    shooterState = ShooterState::Stay;
}

// The order matches the slot arrays in CreateItemShooter and ItemCancel, which pair the two by
// index. A change to one must be made in the others.
std::array<std::optional<Data::Bubble>*, 4> PuzzleCtrl::SavedQueue() {
    return {&shooterBubble, &nextShooterBubble, &thirdShooterBubble, &fourthShooterBubble};
}

// Puts an item on the launcher and hides the queue behind it. The queue pieces stay in their
// slots, and their records are saved for ItemCancel.
void PuzzleCtrl::CreateItemShooter(const Data::Bubble& initShooter, bool isActiveCancle) {
    if (ballChangeState == BallChangeState::Change) return;
    ballChangeState = BallChangeState::Change;
    // A second item armed over the first swaps only the item: the queue is hidden already
    // and its saved records stay those it showed.
    const bool alreadyArmed = static_cast<bool>(itemShooter);
    if (!itemShooter) {
        itemShooter = ZVPool::GetItem<BubbleHandler>("Bubble", shooterBoard ? shooterBoard->transform() : transform());
        if (!itemShooter) {
            // Without a piece the lock has to be released here, as no appearing bubble will do it.
            ballChangeState = BallChangeState::None;
            return;
        }
        itemShooter->gameObject()->SetName("shooter");
        itemShooter->objname = "shooter";
        itemShooter->transform()->SetLocalScale({Coordinate::sizeX, Coordinate::sizeX, Coordinate::sizeX});
    }
    itemShooter->SetData(std::make_shared<Data::Bubble>(initShooter), BubbleState::Stay);
    Vector3 p = SlotAt(currentPosition, Vector3{});
    // One unit in front of the launcher bubble, which is still fading while the item appears.
    p.z -= 1;
    itemShooter->transform()->SetPosition(p);
    const int generation = levelGeneration;
    engine::Ref<PuzzleCtrl> self(this);
    StartCoroutine(itemShooter->CoAppearBubble([this, self, generation] {
        if (self && generation == levelGeneration) ballChangeState = BallChangeState::None;
    }, 1));
    if (!alreadyArmed) {
        const std::array<engine::Ref<BubbleHandler>*, 4> slots{&shooter, &nextShooter, &thirdShooter, &fourthShooter};
        const auto saved = SavedQueue();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            engine::Ref<BubbleHandler>& slot = *slots[i];
            // Cleared before the slot is looked at, so an empty or hidden one leaves no record
            // from an earlier item.
            saved[i]->reset();
            if (!slot) continue;
            if (!slot->gameObject()->activeSelf()) {
                // A bubble hidden for want of moves is not brought back by a cancel.
                GiveBack(slot);
                continue;
            }
            *saved[i] = *slot->bubbleInfo;
            // A copy of the reference, because the callback runs later, when the slot itself may
            // hold something else.
            engine::Ref<BubbleHandler> piece = slot;
            StartCoroutine(piece->CoDisappearBubble([this, self, piece, generation] {
                // Still hidden only while the item is armed or its shot is under way.
                if (self && generation == levelGeneration && piece && (itemShooter || isItemFired))
                    piece->gameObject()->SetActive(false);
            }));
        }
    }
    SetActive(btnCancel, isActiveCancle);
    SetActive(itemForm, false);
}

// Removes the armed item and brings the hidden queue back. It also serves after an item shot,
// through GenerateShooter. During a running move it does nothing, which is why that caller waits
// first.
void PuzzleCtrl::ItemCancel() {
    if (ballChangeState == BallChangeState::Change) return;
    ballChangeState = BallChangeState::Change;
    GiveBack(itemShooter);
    const std::array<engine::Ref<BubbleHandler>*, 4> slots{&shooter, &nextShooter, &thirdShooter, &fourthShooter};
    // The size of each place, by the same index as slots; the launcher's is 1.
    const std::array<float, 4> scales{1, nextScale, thirdScale, fourthScale};
    const auto saved = SavedQueue();
    const int generation = levelGeneration;
    engine::Ref<PuzzleCtrl> self(this);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        BubbleHandler* piece = slots[i]->get();
        if (!piece) continue;
        piece->gameObject()->SetActive(true);
        if (*saved[i]) piece->SetData(std::make_shared<Data::Bubble>(**saved[i]), BubbleState::Stay);
        std::function<void()> grown;
        // One callback is enough to release the lock, and it goes to the launcher bubble.
        if (i == 0)
            grown = [this, self, generation] {
                if (self && generation == levelGeneration) ballChangeState = BallChangeState::None;
            };
        StartCoroutine(piece->CoAppearBubble(std::move(grown), scales[i]));
    }
    // Cleared once they are applied, so that the next item starts from fresh records.
    for (auto* record : saved) record->reset();
    // Without a launcher nothing grows back to end the move.
    if (!shooter) ballChangeState = BallChangeState::None;
    SetActive(btnCancel, false);
    SetActive(itemForm, true);
    SetReadyEffect(shooter.get(), true);
    for (auto* slot : {&nextShooter, &thirdShooter, &fourthShooter})
        if (IsActivePiece(*slot)) SetReadyEffect(slot->get(), false);
    // Follows the restored records, because an item shot may have changed the colours on the board
    // while the queue was hidden.
    CheckRemainShooter();
}

// Looks once a frame until the running move has ended. The level may change during the wait, and
// then the cancel is dropped.
engine::Routine PuzzleCtrl::CoItemCancelWhenSettled() {
    const int generation = levelGeneration;
    while (ballChangeState == BallChangeState::Change) co_yield nullptr;
    if (generation == levelGeneration) ItemCancel();
}

// No armed item reads the same as kind 0.
int PuzzleCtrl::CurrentItemType() const { return itemShooter ? itemShooter->Kind() : 0; }

void PuzzleCtrl::Spend(const std::string& id) {
    // The play screen arms a bought item only while the wallet holds one.
    Zorvane::Wallet::Use(id, 1);
    Zorvane::Wallet::Save();
}

// Settles the cost of the armed item. False means there was no item to use; true means it may be
// fired, either free of charge or after one was taken from the wallet. A case that breaks out of
// the switch is paid for below.
bool PuzzleCtrl::UseItem() {
    const auto kind = static_cast<BubbleType>(CurrentItemType());
    const BubbleItems item = bubble_items::ItemOf(kind);
    if (item == BubbleItems::None) return false;
    // The stored number is one less than the one compared with the unlock levels: a stored 9 is
    // compared as 10. Without a level it is 0.
    const int levelNumber = currentLevel ? currentLevel->levelNumber + 1 : 0;
    switch (item) {
        case BubbleItems::Bomb:
            // A charged bomb costs nothing from the wallet; its gauge and drop count start over
            // instead.
            if (hasBombBubble) {
                scoreInfo->dropCount = 0;
                if (bombComboProgress) bombComboProgress->InitGauge();
                return true;
            }
            break;
        case BubbleItems::Lightning:
            // The item is free on the level that unlocks it.
            if (levelNumber == Director::unlockLightningItem) return true;
            break;
        case BubbleItems::Rainbow:
            if (levelNumber == Director::unlockRainbowItem) return true;
            break;
        case BubbleItems::Rocket:
            if (hasRocketBubble) {
                if (rocketComboProgress) rocketComboProgress->InitGauge();
                return true;
            }
            break;
        default: return false;
    }
    Spend(bubble_items::WalletId(item));
    return true;
}

// ---- charged boosters -------------------------------------------------------------

void PuzzleCtrl::SetRocketShooter() {
    if (hasRocketBubble) {
        // A second charged rocket is not lost: it goes to the wallet.
        Zorvane::Wallet::Gain("rocket", 1);
        Zorvane::Wallet::Save();
        return;
    }
    // At the full count CheckBooster no longer adds to the streak. The flag is set before the
    // routine starts, so a second rocket arriving during its wait goes to the wallet.
    scoreInfo->boosterPopCombo = boosterComboCount;
    hasRocketBubble = true;
    StartCoroutine(CoCreateComboShooter(true, true));
}

// Puts a charged rocket or bomb on the launcher and pushes the queue back by one place. The
// records are passed back from slot to slot while the pieces keep their slots: every piece is
// given the look of the one ahead, set at that one's place, and moved to its own.
engine::Routine PuzzleCtrl::CoCreateComboShooter(bool isRocket, bool isChangeBallState) {
    if (IsGuideShowing()) HideGuide();
    ballChangeState = BallChangeState::Change;
    const int generation = levelGeneration;
    co_yield engine::WaitForSeconds{0.3f};
    // The level may have changed during the wait, and the new one must not receive this booster.
    if (generation != levelGeneration) co_return;

    const float s = Coordinate::sizeX;
    const Vector3 launcherAt = SlotAt(currentPosition, Vector3{});
    const Vector3 nextAt = SlotAt(nextPosition, launcherAt);
    const Vector3 thirdAt = SlotAt(thirdPosition, nextAt);
    const Vector3 fourthAt = SlotAt(fourthPosition, thirdAt);
    engine::Sequence seq = engine::Tween::Sequence();
    seq.OnComplete([this, self = engine::Ref<PuzzleCtrl>(this), isChangeBallState, generation] {
        if (self && generation == levelGeneration && isChangeBallState) ballChangeState = BallChangeState::None;
    });
    // A piece of the queue given the record and the move of the one in front of it.
    auto push = [&](engine::Ref<BubbleHandler>& slot, const BubbleHandler& from, float startScale, Vector3 start,
                    std::vector<Vector3> path, float scale) {
        // An empty slot is filled from the pool, with colour 0 as a stand-by until the next record
        // is set.
        if (!slot) slot = TakeQueueBubble("shooter", 0, nullptr, startScale * s);
        if (!slot) return;
        slot->SetData(std::make_shared<Data::Bubble>(*from.bubbleInfo), BubbleState::Stay);
        // A bubble hidden for want of moves stays hidden in its new place.
        slot->gameObject()->SetActive(from.gameObject()->activeSelf());
        slot->transform()->SetPosition(start);
        seq.Insert(0, engine::Tween::Path(slot->transform(), std::move(path), 0.3f))
            .Insert(0, engine::Tween::Scale(slot->transform(), scale * s, 0.3f));
    };
    if (shooter) {
        // The second bubble must be passed on before the launcher's record overwrites it. A, B
        // becomes booster, A, none, B; with a fourth bubble D, A, B, none, D becomes booster, A,
        // B, D.
        if (nextShooter) {
            // With the fourth slot filled the third is overwritten: the queue holds four at most.
            if (fourthShooter)
                push(thirdShooter, *nextShooter, nextScale, nextAt,
                     {nextAt, Midpoint(nextAt, thirdAt, {-0.05f, -0.05f, 0}), thirdAt}, thirdScale);
            else
                push(fourthShooter, *nextShooter, nextScale, nextAt, {nextAt, thirdAt, fourthAt}, fourthScale);
        }
        push(nextShooter, *shooter, 1, launcherAt, {launcherAt, Midpoint(launcherAt, nextAt, {0.2f, 0.2f, 0}), nextAt},
             nextScale);
    } else {
        shooter = TakeQueueBubble("shooter", 0, currentPosition.get(), s);
    }
    if (!shooter) {
        // The sequence will not be played in this case, so its callback cannot release the lock.
        ballChangeState = BallChangeState::None;
        co_return;
    }
    ComboProgress* gauge = isRocket ? rocketComboProgress.get() : bombComboProgress.get();
    auto record = std::make_shared<Data::Bubble>(
        isRocket ? Data::Bubble{-1, -1, 0, static_cast<int>(BubbleType::Rocket)} : Data::Bubble{0, 0, 0, static_cast<int>(BubbleType::Bomb)});
    if (gauge) gauge->InitGauge();
    if (!isRocket) scoreInfo->dropCount = 0;
    if (state == GAMESTATE::PLAY) {
        if (isRocket) onBoosterRocket.Invoke();
        else onBoosterBomb.Invoke();
    }
    Scene::SendMessage<PlaySceneHandler>("ShowTutorial", isRocket ? 4 : 2, true);
    shooter->SetData(record, BubbleState::Stay);
    // The launcher piece may have been hidden for want of moves; a booster is shown regardless.
    shooter->gameObject()->SetActive(true);
    engine::Transform* t = shooter->transform();
    const float z = t->position().z;
    // The booster flies in from its gauge; in a layout without one it starts at the launcher.
    Vector3 from = gauge ? gauge->transform()->position() : launcherAt;
    from.z -= 5;
    Vector3 to = launcherAt;
    to.z = z;
    Vector3 mid = (from + to) * 0.5f;
    mid.z = z;
    t->SetPosition(from);
    seq.Insert(0, engine::Tween::Path(t, {from, mid, to}, 0.3f).SetEase(engine::Ease::Linear))
        .Insert(0, engine::Tween::Scale(t, s, 0.3f));
    // Played after the last insert, so that the pushed pieces and the booster move together.
    seq.Play();
    SetReadyEffect(shooter.get(), true);
    for (auto* slot : {&nextShooter, &thirdShooter, &fourthShooter})
        if (IsActivePiece(*slot)) SetReadyEffect(slot->get(), false);
    onItemReset.Invoke();
}
