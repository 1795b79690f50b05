/*
 * Runs the booster buttons of the play screen: it decides which are unlocked, redraws them and
 * turns taps into loaded bubbles. CheckUnlockItem writes the unlock flags onto the puzzle
 * controller, and SetItemActive and the click handlers read them from there, so it has to run
 * first for a new level. A tap passes CanUseItem, then either loads the bubble through one of the
 * controller's Ball calls and redraws the buttons, or opens the store when none is held. The
 * store's answer comes later through a callback that loads and redraws in the same way.
 */
#include "screens/PlaySceneHandler.h"

#include <cmath>
#include <string>

#include "board/BubbleGrid.h"
#include "board/Coordinate.h"
#include "data/DataContainer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "framework/ZVSoundHelper.h"
#include "puzzle/BubbleProgress.h"
#include "puzzle/IdlePump.h"
#include "puzzle/PuzzleCtrl.h"
#include "screens/Director.h"
#include "screens/PlaySceneShared.h"
#include "screens/ReadyRibbonPopupHandler.h"
#include "services/KELTAHelper.h"
#include "services/Wallet.h"
#include "ui/AnimateRemain.h"
#include "ui/Item.h"
#include "ui/QuorrelBannerAnchor.h"

using engine::Vector3;
using namespace playscene;

// levelNumber counts from zero and the unlock thresholds from one, hence the + 1: levelNumber 9
// gives n = 10 and meets a threshold of 10. Without a level n is 0, which stays below every
// positive threshold.
void PlaySceneHandler::CheckUnlockItem() {
    PuzzleCtrl* pc = puzzleCtrl.get();
    if (!pc) return;
    // Edit mode opens all four items whatever the level, even lightning on a spinner level, though
    // SetItemActive still hides that button there.
    if (isEdit) {
        pc->isUnlockBomb = pc->isUnlockLightning = pc->isUnlockRainbow = pc->isUnlockRocket = true;
        return;
    }
    const int n = currentlevel ? currentlevel->levelNumber + 1 : 0;
    pc->isUnlockBomb = n >= Director::unlockBombItem;
    pc->isUnlockRainbow = n >= Director::unlockRainbowItem;
    pc->isUnlockRocket = n >= Director::unlockRocketItem;
    // Spinner levels lock lightning regardless of the level number.
    pc->isUnlockLightning = !(currentlevel && currentlevel->isSpinner) && n >= Director::unlockLightningItem;
}

// True while the given item is the one loaded in the shooter. The filter lets only the four item
// kinds through, so an ordinary bubble type never counts as a loaded item, even if it equals the
// current type.
bool PlaySceneHandler::IsActive(int type) const {
    const auto kind = static_cast<BubbleType>(type);
    if (kind != BubbleType::Lightning && kind != BubbleType::Bomb && kind != BubbleType::Rainbow &&
        kind != BubbleType::Rocket)
        return false;
    return puzzleCtrl && puzzleCtrl->CurrentItemType() == type;
}

// Rebuilds every button from the current flags, loaded item and held counts and remembers nothing
// between calls, so it can be called after any change. Each button is optional and is skipped when
// absent.
void PlaySceneHandler::SetItemActive() {
    PuzzleCtrl* pc = puzzleCtrl.get();
    if (!pc) return;
    const int n = currentlevel ? currentlevel->levelNumber + 1 : 0;
    // The order of the cases matters: locked beats loaded, and loaded beats charged, so a charged
    // booster shows as such only while the bomb is unlocked and not already in the shooter.
    if (bomb) {
        const int c = HeldCount("bomb");
        if (!pc->isUnlockBomb)
            bomb->SetItemActive(false, false, false, c);
        else if (IsActive(static_cast<int>(BubbleType::Bomb)))
            bomb->SetItemActive(false, true, false, c);
        else if (pc->hasBombBubble)
            bomb->SetBooster();
        else
            bomb->SetItemActive(true, true, false, c);
    }
    const bool spinner = currentlevel && currentlevel->isSpinner;
    // Both branches place the rainbow button, because the same screen can move on from a spinner
    // level to an ordinary one and back.
    if (spinner) {
        SetShown(lightning.get(), false);
        if (rainbow) rainbow->transform()->SetLocalPosition({0.685f, 0.04f, 0});
    } else {
        if (rainbow) rainbow->transform()->SetLocalPosition({-0.37f, 0.04f, 0});
        if (lightning) {
            // Brings the button back after a spinner level has hidden it.
            lightning->gameObject()->SetActive(true);
            // The button is usable only when unlocked and not loaded. The third argument is true
            // just on the level that unlocks the item, where OnClickLightning also works with none
            // held.
            lightning->SetItemActive(pc->isUnlockLightning && !IsActive(static_cast<int>(BubbleType::Lightning)),
                                     pc->isUnlockLightning, n == Director::unlockLightningItem, HeldCount("lightning"));
        }
    }
    if (rainbow)
        rainbow->SetItemActive(pc->isUnlockRainbow && !IsActive(static_cast<int>(BubbleType::Rainbow)),
                               pc->isUnlockRainbow, n == Director::unlockRainbowItem, HeldCount("rainbow"));
    if (rocket) {
        const int c = HeldCount("rocket");
        const bool loaded = IsActive(static_cast<int>(BubbleType::Rocket));
        if (pc->isUnlockRocket && !loaded) {
            if (pc->hasRocketBubble)
                rocket->SetBooster();
            else
                rocket->SetItemActive(true, true, false, c);
        } else {
            // Covers both locked and loaded; the second argument tells them apart.
            rocket->SetItemActive(false, pc->isUnlockRocket, false, c);
        }
    }
}

// Overrides only the bomb's usable state. The next SetItemActive works it out again, so the
// override lasts no longer than that.
void PlaySceneHandler::SetBombActive(bool isActive) {
    if (!bomb || !puzzleCtrl) return;
    const int c = HeldCount("bomb");
    bomb->SetItemActive(isActive, puzzleCtrl->isUnlockBomb, false, c);
}

// Items may be loaded only while the puzzle is in play and the shooter rests. A true result also
// proves that the controller exists, which is why the click handlers use pc afterwards without
// another check.
bool PlaySceneHandler::CanUseItem(bool isUnlock) const {
    const PuzzleCtrl* pc = puzzleCtrl.get();
    return pc && isUnlock && pc->State() == GAMESTATE::PLAY && pc->shooterState == ShooterState::Stay;
}

// One path for all four items: arm is the controller method that loads the bought one. It is
// called with true, just as for an item already held.
void PlaySceneHandler::OpenItemStore(int storeKind, void (PuzzleCtrl::*arm)(bool)) {
    engine::Ref<PlaySceneHandler> self = this;
    Scene::QueuePopup("ItemStorePopup", storeKind, [self, arm](const engine::Value& bought) {
        // The answer arrives after the popup closes, so the screen and its controller are checked
        // again. A false answer loads nothing.
        if (!self || !bought.GetBool() || !self->puzzleCtrl) return;
        (self->puzzleCtrl.get()->*arm)(true);
        self->SetItemActive();
    });
}

// A charged booster is used before a held bomb, and the store opens only when there is neither.
void PlaySceneHandler::OnClickBomb() {
    PuzzleCtrl* pc = puzzleCtrl.get();
    if (!CanUseItem(pc && pc->isUnlockBomb)) return;
    ZVSoundHelper::Play("item_bomb");
    if (pc->hasBombBubble) {
        // A charged booster is free and cannot be taken back.
        pc->BallBomb(false);
        auto root = Root::Data();
        if (root && root->userdata && root->userdata->record().isFirstBombBooster) {
            root->userdata->record().isFirstBombBooster = false;
            root->userdata->SaveContext();
        }
        // Requested on every charged use; CoShowTutorial shows the step only while its flag is
        // still set.
        ShowTutorial(2);
    } else if (HeldCount("bomb") > 0) {
        pc->BallBomb(true);
    } else {
        OpenItemStore(kStoreBomb, &PuzzleCtrl::BallBomb);
        // Nothing has changed yet, so the redraw is left to the store's callback.
        return;
    }
    SetItemActive();
}

// Follows the same order as the bomb: charged, held, then store, with its own first-use flag and
// tutorial step 4.
void PlaySceneHandler::OnClickRocket() {
    PuzzleCtrl* pc = puzzleCtrl.get();
    if (!CanUseItem(pc && pc->isUnlockRocket)) return;
    ZVSoundHelper::Play("item_rocket");
    if (pc->hasRocketBubble) {
        pc->BallRocket(false);
        auto root = Root::Data();
        if (root && root->userdata && root->userdata->record().isFirstRocketBooster) {
            root->userdata->record().isFirstRocketBooster = false;
            root->userdata->SaveContext();
        }
        ShowTutorial(4);
    } else if (HeldCount("rocket") > 0) {
        pc->BallRocket(true);
    } else {
        OpenItemStore(kStoreRocket, &PuzzleCtrl::BallRocket);
        return;
    }
    SetItemActive();
}

void PlaySceneHandler::OnClickLightning() {
    PuzzleCtrl* pc = puzzleCtrl.get();
    // A tap while lightning is already loaded is dropped here, before the sound.
    if (!CanUseItem(pc && pc->isUnlockLightning) || IsActive(static_cast<int>(BubbleType::Lightning))) return;
    ZVSoundHelper::Play("item_lightning");
    const int n = currentlevel ? currentlevel->levelNumber + 1 : 0;
    // On the unlocking level a held count of 0 is enough; on later levels at least one must be
    // held.
    if (n == Director::unlockLightningItem || HeldCount("lightning") > 0) {
        pc->BallLightning(true);
        SetItemActive();
    } else {
        OpenItemStore(kStoreLightning, &PuzzleCtrl::BallLightning);
    }
}

void PlaySceneHandler::OnClickRainbow() {
    PuzzleCtrl* pc = puzzleCtrl.get();
    if (!CanUseItem(pc && pc->isUnlockRainbow) || IsActive(static_cast<int>(BubbleType::Rainbow))) return;
    ZVSoundHelper::Play("item_rainbow");
    const int n = currentlevel ? currentlevel->levelNumber + 1 : 0;
    // The same exception as for lightning, on the rainbow's own unlocking level.
    if (n == Director::unlockRainbowItem || HeldCount("rainbow") > 0) {
        pc->BallRainbow(true);
        SetItemActive();
    } else {
        OpenItemStore(kStoreRainbow, &PuzzleCtrl::BallRainbow);
    }
}

void PlaySceneHandler::OnClickItemCancel() {
    ZVSoundHelper::Play("common_button");
    if (!puzzleCtrl) return;
    puzzleCtrl->ItemCancel();
    SetItemActive();
}

// OnTutorialClosed also calls this after a "switch" tutorial, so that close counts as a tap too.
void PlaySceneHandler::OnClickBallChange() {
    // Every tap counts, also one the controller refuses.
    ++ballChangeCount;
    if (puzzleCtrl) puzzleCtrl->BallChange();
}

void PlaySceneHandler::OnUseItem(const std::string& item, bool isCombo) {
    KELTAHelper::logEvent(isCombo ? "Combo_Item" : "Use_Item", {item, LevelLabel()});
}

void PlaySceneHandler::PlayBoosterAnimation(engine::Animator* animator) {
    if (!animator) return;
    animator->gameObject()->SetActive(true);
    animator->Play("play");
    StartCoroutine(CoHideWhenDone(animator));
}

// Holds the animator through a Ref and tests it after each wait, since it may be destroyed while
// the animation runs.
engine::Routine PlaySceneHandler::CoHideWhenDone(engine::Ref<engine::Animator> animator) {
    // Gives the animator a frame to start; checked at once, it might not yet report as playing and
    // would be hidden immediately.
    co_yield nullptr;
    while (animator && PuzzleCtrl::AnimatorIsPlaying(animator.get())) co_yield nullptr;
    if (animator) animator->gameObject()->SetActive(false);
}

void PlaySceneHandler::OnBoosterBomb() { PlayBoosterAnimation(bubbleDropAnimator.get()); }

void PlaySceneHandler::OnBoosterRocket() { PlayBoosterAnimation(rocketAnimator.get()); }

// Ignores which item changed and by how much, because SetItemActive reads all held counts afresh.
void PlaySceneHandler::OnChangedItem(const Zorvane::InventoryItem& /*item*/, int /*delta*/) { SetItemActive(); }
