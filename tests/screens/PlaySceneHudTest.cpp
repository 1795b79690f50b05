// The play screen's HUD on the real main scene file: the item buttons arm items on the
// puzzle and follow the wallet and the unlock levels, the few-moves banner and the red
// counter, the fade of the HUD while the player aims, and the button layout by screen shape.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/BubbleHandler.h"
#include "board/BubbleType.h"
#include "board/Coordinate.h"
#include "data/DataContainer.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/res/SceneFiles.h"
#include "framework/Scene.h"
#include "framework/ZVSoundHelper.h"
#include "puzzle/BubbleProgress.h"
#include "puzzle/ComboProgress.h"
#include "puzzle/PuzzleCtrl.h"
#include "screens/Director.h"
#include "screens/PlaySceneHandler.h"
#include "services/InventoryItem.h"
#include "services/KELTAHelper.h"
#include "services/KELTALight.h"
#include "services/Wallet.h"
#include "support/PlaySceneFixture.h"
#include "ui/Item.h"
#include "ui/UIItem.h"

using namespace engine;

namespace {

// Compares by squared distance over all four channels, alpha included: under 1e-10 means the
// colours lie less than 1e-5 apart. A single channel off by 0.001 already gives 1e-6 and counts as
// different, so a fade that is one frame short does not pass as finished.
bool ColorNear(const Color& a, const Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// Brings the play screen to the point where a turn can be taken, with a wallet that knows the
// items and a sender that records what the services report. The tests then drive the HUD in three
// ways: taps on the real buttons, events invoked directly on the puzzle, and calls into the
// screen's handler.
class PlaySceneHudTest : public testing_support::PlaySceneTest {
protected:
    void SetUp() override {
        drawn = false;
        PlaySceneTest::SetUp();
        // A fatal failure here keeps the test body from running, so the bodies may use pc->shooter
        // without checking it first.
        ASSERT_TRUE(RunUntil([this] { return pc->State() == GAMESTATE::PLAY && pc->shooter; }, 900));
        Frames(30);  // the bars have slid in and the launcher rests
        // The tests dereference these four buttons freely; a reference missing from the scene has
        // to stop the run here rather than crash inside a test.
        ASSERT_TRUE(handler->bomb && handler->rainbow && handler->lightning && handler->rocket)
            << "the scene wires the buttons";
        ASSERT_TRUE(handler->btnCancel);
        ASSERT_TRUE(pc->itemForm) << "the scene wires the item bar";
        ASSERT_EQ(pc->itemForm.get(), handler->button->transform()->parent()->gameObject())
            << "the bar holds the item buttons";
    }
    void BeforeLoad() override {
        // The layout depends on the screen size and one test changes it, so each test sets 720 x
        // 1280 again, the shape for which the layout table expects the buttons at y 0 and scale 1.
        Screen::SetSize(720, 1280);
        // Queries are joined with a newline after each one, so a test can look for an event name
        // in the whole text without caring which query carried it.
        KELTAHelper::SetSender([this](const std::string& query) { sent += query + "\n"; });
        auto catalogue = std::make_shared<Zorvane::InventoryCatalogue>();
        // The catalogue is filled before the wallet is built on it, and the wallet is made current
        // before Load runs. An item used by a new test has to be added to this list as well.
        for (const char* id : {"coin", "rainbow", "bomb", "lightning", "rocket"}) {
            Zorvane::InventoryItem item;
            item.id = id;
            item.consumable = true;
            catalogue->Add(item);
        }
        Zorvane::Wallet::current(std::make_unique<Zorvane::WalletInstance>(catalogue));
        Zorvane::Wallet::current()->Load();
    }
    // The unlock levels are static and outlive the fixture. Without these lines a test that called
    // UnlockAllOn(1) would leave the items open for the next one, and the locked-items test needs
    // them all above level 1. The wallet goes last, so it is still there while the base class
    // takes the scene down.
    void TearDown() override {
        Director::unlockRainbowItem = 14;
        Director::unlockBombItem = 7;
        Director::unlockRocketItem = 11;
        Director::unlockLightningItem = 19;
        PlaySceneTest::TearDown();
        Zorvane::Wallet::current(nullptr);
    }

    // Every item unlocks on the given 1-based level.
    void UnlockAllOn(int level) {
        // The level counts from 1 while a level's levelNumber counts from 0, so 1 here stands for
        // levelNumber 0. Passing the level being played does more than unlock: the rainbow and the
        // lightning are free on their own unlock level. CheckUnlockItem and SetItemActive then
        // bring the buttons in line with the new values.
        Director::unlockRainbowItem = Director::unlockBombItem = Director::unlockRocketItem =
            Director::unlockLightningItem = level;
        handler->CheckUnlockItem();
        handler->SetItemActive();
    }
    // A tap through the button's own binding.
    static void Tap(GameObject* go) {
        // The assertion ends only this helper, not the test that called it: after a failed lookup
        // the test goes on without a tap, and its later expectations may fail as a consequence.
        UIItem* button = go->GetComponent<UIItem>();
        ASSERT_NE(button, nullptr) << go->name();
        button->Press();
        button->Release();
    }
    static void Tap(Item* item) { Tap(item->gameObject()); }
    static bool Shown(engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    static bool Shown(GameObject* go) { return go && go->activeSelf(); }
    int Held(const char* id) { return Zorvane::Wallet::GetItemCount(id); }
    // The queue's 0.3 s shrink and grow must end before the next arm or cancel is taken.
    void Settle() { Frames(24); }
    // Aims from the fixed launcher position rather than from pc->shooter, because the queue's
    // bubble is hidden while an item is armed. Four units straight up keeps the touch in the play
    // field.
    void ShootUp() {
        Vector3 target = pc->currentPosition->transform()->position();
        target.y += 4;
        Touch(target);
    }

    // Holds everything the sender received since BeforeLoad, not just what the current step
    // caused.
    std::string sent;
};

TEST_F(PlaySceneHudTest, LockedItemsShowTheLockAndATapDoesNothing) {
    // With three bombs held, the hidden count and the tap that does nothing can only come from the
    // lock, not from an empty wallet.
    Zorvane::Wallet::Gain("bomb", 3);
    // Level 1 lies below every unlock level.
    for (Item* item : {handler->bomb.get(), handler->rainbow.get(), handler->lightning.get(), handler->rocket.get()}) {
        SCOPED_TRACE(item->gameObject()->name());
        EXPECT_TRUE(Shown(item->itemLock.get()));
        EXPECT_FALSE(Shown(item->item.get()));
        EXPECT_FALSE(Shown(item->itemCountBg.get()));
        Tap(item);
        // Type 0 means no item is armed. The popup check after it makes sure that a locked button
        // does not lead to the store either.
        EXPECT_EQ(pc->CurrentItemType(), 0);
        EXPECT_FALSE(Scene::IsPopupOpen());
    }
    EXPECT_EQ(Held("bomb"), 3);
    EXPECT_TRUE(Shown(pc->shooter.get()));
    EXPECT_FALSE(Shown(handler->btnCancel.get()));
}

// Follows one bomb through arm, cancel, arm again and shot. The wallet must read 2, 2 and 2 up to
// the shot and 1 after it, so a count taken at arming time would be caught by the first check and
// a refund on cancel by the second.
TEST_F(PlaySceneHudTest, AnItemFromTheWalletIsSpentOnlyWhenShotAndCancelGivesTheQueueBack) {
    UnlockAllOn(1);
    // Only SetItemActive follows, which redraws the buttons. CheckUnlockItem is not repeated,
    // since with level 2 it would judge these two items against a level that has not been reached.
    Director::unlockRainbowItem = Director::unlockLightningItem = 2;  // not free on this level
    handler->SetItemActive();
    Zorvane::Wallet::Gain("bomb", 2);
    // No frame runs between the gain and this check, so the button must react to the wallet's
    // change at once and not on a later update.
    EXPECT_TRUE(Shown(handler->bomb->itemCountBg.get())) << "the wallet's change refreshes the button";
    EXPECT_EQ(handler->bomb->itemCount->text, "2");
    EXPECT_FALSE(Shown(handler->bomb->itemPlus.get()));
    EXPECT_TRUE(Shown(handler->rocket->itemPlus.get())) << "none held: the plus invites a purchase";
    // Remembered so that the check after the cancel can tell the same bubble coming back from a
    // newly drawn one.
    const int queued = pc->shooter->Kind();

    Tap(handler->bomb.get());
    EXPECT_EQ(pc->CurrentItemType(), static_cast<int>(BubbleType::Bomb));
    EXPECT_TRUE(handler->IsActive(static_cast<int>(BubbleType::Bomb)));
    // IsActive must answer for the armed kind alone; a result that is true for any kind while
    // something is armed would fail here.
    EXPECT_FALSE(handler->IsActive(static_cast<int>(BubbleType::Normal)));
    EXPECT_TRUE(Shown(handler->btnCancel.get())) << "a bought item can be taken back";
    EXPECT_FALSE(Shown(pc->itemForm.get())) << "the item bar hides while an item is armed";
    EXPECT_EQ(Held("bomb"), 2) << "arming spends nothing";
    Settle();
    EXPECT_FALSE(Shown(pc->shooter.get())) << "the queue shrank away";

    Tap(handler->btnCancel.get());
    Settle();
    EXPECT_EQ(pc->CurrentItemType(), 0);
    EXPECT_FALSE(Shown(handler->btnCancel.get()));
    EXPECT_TRUE(Shown(pc->itemForm.get()));
    ASSERT_TRUE(Shown(pc->shooter.get())) << "the queue is back";
    EXPECT_EQ(pc->shooter->Kind(), queued);
    EXPECT_EQ(Held("bomb"), 2);

    // The cancelled bomb can be armed again straight away. The count is still 2 at this point, so
    // the drop to 1 below belongs to this shot.
    Tap(handler->bomb.get());
    Settle();
    ShootUp();
    EXPECT_TRUE(RunUntil([this] { return Held("bomb") == 1; }, 300)) << "the shot spends one";
    EXPECT_NE(sent.find("Use_Item"), std::string::npos) << "the shot is logged as an item use";
}

// Runs the same arm, check and cancel round for each way a tap can end: a free item, an item that
// has to be bought and a booster with a full gauge. Afterwards it checks the states in which a tap
// must be ignored.
TEST_F(PlaySceneHudTest, TapsFollowTheFreeStoreAndBoosterRules) {
    UnlockAllOn(1);  // level 1 is the rainbow's and the lightning's unlock level: both free
    EXPECT_TRUE(Shown(handler->rainbow->itemUnlimit.get()));
    EXPECT_TRUE(Shown(handler->lightning->itemUnlimit.get()));

    struct Case {
        const char* name;
        Item* button;
        bool charged;  // the booster gauge is full
        int armed;     // kind armed, 0 none
        bool cancel;   // the cancel control shows
        const char* sound;
    };
    // A free item can be taken back, so its cancel control shows; a charged booster arms without
    // one. The uncharged bomb arms nothing, yet its tap still plays the sound.
    const Case cases[] = {
        {"free rainbow", handler->rainbow.get(), false, static_cast<int>(BubbleType::Rainbow), true, "item_rainbow"},
        {"free lightning", handler->lightning.get(), false, static_cast<int>(BubbleType::Lightning), true,
         "item_lightning"},
        {"no bomb held: the store, which this build lacks", handler->bomb.get(), false, 0, false, "item_bomb"},
        {"charged bomb booster", handler->bomb.get(), true, static_cast<int>(BubbleType::Bomb), false, "item_bomb"},
        {"charged rocket booster", handler->rocket.get(), true, static_cast<int>(BubbleType::Rocket), false,
         "item_rocket"},
    };
    // A reference to the record, not a copy, so the checks after the loop see what the taps
    // changed in it.
    auto& user = Root::Data()->userdata->record();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each flag is set only for its own button, so the bomb case without a charge really runs
        // uncharged and a full rocket gauge cannot help the bomb.
        pc->hasBombBubble = c.charged && c.button == handler->bomb.get();
        pc->hasRocketBubble = c.charged && c.button == handler->rocket.get();
        Tap(c.button);
        EXPECT_TRUE(ZVSoundHelper::IsPlaying(c.sound)) << "the bank has the tap's clip";
        EXPECT_EQ(pc->CurrentItemType(), c.armed);
        EXPECT_EQ(Shown(handler->btnCancel.get()), c.cancel);
        Settle();
        // Called even for the boosters, which offer the player no cancel control, and for the case
        // that armed nothing. The next case then starts with the queue back in the launcher.
        pc->ItemCancel();
        Settle();
        pc->hasBombBubble = pc->hasRocketBubble = false;
    }
    EXPECT_FALSE(user.isFirstBombBooster) << "the first charged tap clears the hint";
    EXPECT_FALSE(user.isFirstRocketBooster);
    // Free items were armed with none held: the count stays at 0 and does not go below it.
    EXPECT_EQ(Held("rainbow"), 0);
    EXPECT_EQ(Held("lightning"), 0);

    // While the shooter is busy or play is not on, a tap does nothing.
    pc->shooterState = ShooterState::Move;
    Tap(handler->rainbow.get());
    EXPECT_EQ(pc->CurrentItemType(), 0);
    // The shooter is made idle again first, so the next refusal can come only from the paused
    // state.
    pc->shooterState = ShooterState::Stay;
    pc->SetState(GAMESTATE::PAUSE);
    Tap(handler->rainbow.get());
    EXPECT_EQ(pc->CurrentItemType(), 0);
    pc->SetState(GAMESTATE::PLAY);

    // A second tap on a loaded rainbow does not arm it again.
    Tap(handler->rainbow.get());
    ASSERT_EQ(pc->CurrentItemType(), static_cast<int>(BubbleType::Rainbow));
    Settle();
    // The wait before this tap matters. During the queue's shrink a tap is refused anyway, and the
    // check would say nothing about an item that is already loaded.
    Tap(handler->rainbow.get());
    EXPECT_EQ(pc->CurrentItemType(), static_cast<int>(BubbleType::Rainbow));
}

TEST_F(PlaySceneHudTest, RotatingBoardHidesTheLightningAndEditModeUnlocksAll) {
    // Changes the level object that the screen itself is using, so it has to be set back before
    // the second half of the test.
    handler->currentlevel->isSpinner = true;
    UnlockAllOn(1);
    // The unlock level is reached, but a rotating board overrides it: the lightning counts as
    // locked and its button disappears instead of showing a lock.
    EXPECT_FALSE(pc->isUnlockLightning);
    EXPECT_FALSE(Shown(handler->lightning.get()));
    // The remaining buttons close the gap: the rainbow stands at x 0.685 without the lightning and
    // returns to -0.37 when the lightning is back.
    const Vector3 p = handler->rainbow->transform()->localPosition();
    EXPECT_NEAR(p.x, 0.685f, 1e-5);
    handler->currentlevel->isSpinner = false;
    handler->SetItemActive();
    EXPECT_TRUE(Shown(handler->lightning.get()));
    EXPECT_NEAR(handler->rainbow->transform()->localPosition().x, -0.37f, 1e-5);

    handler->OnEnterScene(Value(ValueMap{{"isEdit", true}}));
    EXPECT_TRUE(pc->isUnlockBomb && pc->isUnlockRainbow && pc->isUnlockRocket && pc->isUnlockLightning)
        << "a play-test has every item on level 1";
    EXPECT_FALSE(Shown(handler->bomb->itemLock.get()));
}

TEST_F(PlaySceneHudTest, FewMovesBannerShowsOnceAtTheThresholdAndTheCounterTurnsRed) {
    SpriteRenderer* banner = handler->moveLeft.get();
    ASSERT_NE(banner, nullptr);
    // The event is invoked by hand, so no move is spent. Six is the last count above the threshold
    // and must change nothing.
    pc->onMoveLeft.Invoke(6);
    Frames(1);
    EXPECT_FALSE(Shown(banner));
    EXPECT_TRUE(ColorNear(handler->remainCount->color, Color::white()));

    pc->onMoveLeft.Invoke(5);
    EXPECT_TRUE(Shown(banner));
    EXPECT_TRUE(ColorNear(handler->remainCount->color, Color{1, 0, 0, 1}));
    // 31 frames at 60 a second are just over half a second. The position, scale and colour below
    // are the end values of the slide and would not match while it is still running.
    Frames(31);  // the slide-in has ended
    const Vector3 at = banner->transform()->localPosition();
    EXPECT_NEAR(at.x, 0, 1e-4);
    EXPECT_NEAR(at.y, 3, 1e-4);
    EXPECT_NEAR(at.z, -20, 1e-4);
    EXPECT_NEAR(banner->transform()->localScale().y, 2, 1e-4);
    EXPECT_TRUE(ColorNear(banner->color, Color::white()));
    // With the 31 frames before, 111 frames or 1.85 s have passed since the event, by which time
    // the banner must have faded out and been switched off.
    Frames(80);  // 1.3 s shown, 0.3 s away
    EXPECT_FALSE(Shown(banner));
    EXPECT_NEAR(banner->color.a, 0, 1e-4);

    // The banner belongs to the exact count of 5, not to every count up to 5; otherwise it would
    // come back on each of the last moves.
    pc->onMoveLeft.Invoke(4);
    Frames(1);
    EXPECT_FALSE(Shown(banner)) << "below the threshold: no new banner";
    pc->onMoveLeft.Invoke(5);  // five moves of a continue from 0
    EXPECT_TRUE(Shown(banner));
    pc->onMoveLeft.Invoke(8);
    EXPECT_TRUE(ColorNear(handler->remainCount->color, Color::white())) << "more than five: white again";
    // Leaving the red state must also put the counter's size back to normal, not just its colour.
    EXPECT_NEAR(handler->remainCount->transform()->localScale().x, 1, 1e-5);
}

TEST_F(PlaySceneHudTest, AChargedBoosterPlaysItsAnimationOverItsGaugeAndHidesWhenItEnds) {
    struct Case {
        const char* name;
        // A reference to the puzzle's own event: Invoke has to reach the handlers which the screen
        // added, and a copy would be a separate object.
        engine::Event<>& charged;
        Animator* animator;
        GameObject* gauge;
    };
    const Case cases[] = {
        {"bomb", pc->onBoosterBomb, handler->bubbleDropAnimator.get(), pc->bombComboProgress->gameObject()},
        {"rocket", pc->onBoosterRocket, handler->rocketAnimator.get(), pc->rocketComboProgress->gameObject()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.animator, nullptr) << "the scene gives the screen its animator";
        GameObject* shown = c.animator->gameObject();
        EXPECT_FALSE(shown->activeSelf()) << "hidden until the booster charges";
        EXPECT_NEAR(shown->transform()->position().x, c.gauge->transform()->position().x, 1e-4f)
            << "it plays over its gauge";

        c.charged.Invoke();
        ASSERT_TRUE(shown->activeSelf());
        EXPECT_TRUE(c.animator->IsInState("play"));
        GameObject* icon = shown->transform()->Find("icon")->gameObject();
        // Taken before any frame runs, so a later difference proves that the animator really moves
        // the icon and is not just in the right state.
        const float startScale = icon->transform()->localScale().x;
        Frames(30);
        EXPECT_TRUE(shown->activeSelf()) << "half way through its second";
        EXPECT_NE(icon->transform()->localScale().x, startScale) << "the animation moves";
        // Together with the 30 frames before, this is frame 58, or 0.97 s, with the animation
        // still visible. Four more frames make 62, or 1.03 s, so the end is pinned between those
        // two points around one second.
        Frames(28);
        EXPECT_TRUE(shown->activeSelf());
        Frames(4);
        EXPECT_FALSE(shown->activeSelf()) << "hidden as soon as it stops playing";
    }

    // The clear's ribbon and firework are the scene's too, and a level load hides them.
    ASSERT_NE(handler->clearAnimator.get(), nullptr);
    ASSERT_NE(handler->firework.get(), nullptr);
    ASSERT_TRUE(handler->clearAnimator->HasState("play"));
    // Both objects are switched on by hand, so the checks after RePlay prove that the load hides
    // them and not that they were hidden all along.
    handler->bubbleDropAnimator->gameObject()->SetActive(true);
    handler->firework->SetActive(true);
    handler->RePlay(false);
    EXPECT_FALSE(handler->bubbleDropAnimator->gameObject()->activeSelf());
    EXPECT_FALSE(handler->firework->activeSelf());
}

TEST_F(PlaySceneHudTest, HideAndShowFadeTheHudToTheirEndValuesOnce) {
    // The comparison below returns true for empty lists, so without these two checks a HUD with
    // nothing wired would pass the whole test.
    ASSERT_FALSE(handler->uiSprites.empty());
    ASSERT_FALSE(handler->uiTexts.empty());
    auto all = [this](const Color& c) {
        for (auto& s : handler->uiSprites)
            if (!ColorNear(s->color, c)) return false;
        for (auto& t : handler->uiTexts)
            if (!ColorNear(t->color, c)) return false;
        return true;
    };
    GameObject* scene = handler->gameObject();
    // Starts from a known end state. A HUD already dim or half faded on entry would make the
    // middle-of-fade check below meaningless.
    scene->SendMessage("ShowUI", {}, true);
    Frames(31);
    ASSERT_TRUE(all(Color::white()));

    scene->SendMessage("HideUI", {}, true);
    Frames(15);
    EXPECT_FALSE(all(Color::white()));
    scene->SendMessage("HideUI", {}, true);  // already fading: no restart
    // 15 + 16 = 31 frames since the first HideUI but only 16 since the second. A fade begun anew
    // by the second message would still be under way and miss the 0.2 alpha.
    Frames(16);
    EXPECT_TRUE(all(Color{1, 1, 1, 0.2f})) << "the first fade ends on time";
    EXPECT_TRUE(handler->isHideUI);

    scene->SendMessage("ShowUI", {}, true);
    Frames(31);
    EXPECT_TRUE(all(Color::white()));
    EXPECT_FALSE(handler->isHideUI);

    // A level load counts the HUD as faded, so the first show fades even though nothing is dim.
    handler->RePlay(false);
    EXPECT_TRUE(handler->isHideUI);
    // With isHideUI already set, hiding must return without starting a sequence, while ShowUI
    // after it must start one although the colours are already white.
    handler->HideUI();
    EXPECT_FALSE(handler->seq.IsActive()) << "nothing to hide";
    handler->ShowUI();
    EXPECT_TRUE(handler->seq.IsActive());
}

TEST_F(PlaySceneHudTest, ItemButtonsFollowTheScreenShape) {
    // The shape is width divided by height: 720 / 1000 = 0.72 gives the lowest and smallest
    // buttons. At 0.62 they keep their full size and sit only slightly lower than in the window.
    struct Shape {
        int width, height;
        float y, scale, plateY;
    };
    const Shape shapes[] = {
        {720, 1000, -0.4f, 0.8f, 1.98f},  // 0.72
        {720, 1160, -0.3f, 1.0f, 2.28f},  // 0.62
        {720, 1280, 0.0f, 1.0f, 2.88f},   // 0.5625, the window
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        Screen::SetSize(s.width, s.height);
        // Here the new size reaches the buttons through this call, which works out the layout
        // again, so it must follow SetSize in each round.
        handler->DoDataExchange();
        EXPECT_NEAR(handler->button->transform()->localPosition().y, s.y, 1e-5);
        EXPECT_NEAR(handler->button->transform()->localScale().x, s.scale, 1e-5);
        EXPECT_NEAR(handler->buttonBG->transform()->localPosition().y, s.plateY, 1e-5);
        EXPECT_NEAR(handler->buttonBG->transform()->localPosition().z, 2, 1e-5);
    }
}

TEST_F(PlaySceneHudTest, TheScoreBarShowsItsStarsAndAReachedStarFliesOntoItsMark) {
    BubbleProgress* bar = handler->scoreProgress.get();
    ASSERT_NE(bar, nullptr);
    const std::vector<int>& thresholds = Root::Data()->currentLevel->boardCondition.starScore;
    ASSERT_EQ(thresholds.size(), 3u);
    const float left = bar->bound.min().x, right = bar->bound.max().x;
    // One unit left of the bar, so the first star passes the order check even if it stands exactly
    // on the left edge.
    float previous = left - 1;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(bar->stars[i] && bar->starEffects[i] && bar->starEffectRoots[i] && bar->starParticle[i])
            << "the scene gives the bar its star marks, effects and bursts";
        EXPECT_TRUE(Shown(bar->stars[i].get()));
        EXPECT_EQ(bar->stars[i]->sprite, "obj_star_empty");
        EXPECT_FALSE(Shown(bar->starEffects[i].get())) << "no star reached yet";
        const float x = bar->stars[i]->transform()->position().x;
        EXPECT_GT(x, previous) << "stars in threshold order along the bar";
        EXPECT_LE(x, right + 1e-4f);
        previous = x;
    }
    EXPECT_NEAR(bar->stars[2]->transform()->position().x, right, 1e-4f) << "the last star ends the bar";

    // Exactly the threshold, not one point above it: a score equal to starScore[0] must already
    // earn the star. SetProgress writes the star count into the same score object it is given.
    pc->scoreInfo->score = thresholds[0];
    bar->SetProgress(*pc->scoreInfo);
    EXPECT_EQ(pc->scoreInfo->star, 1);
    EXPECT_TRUE(Shown(bar->starEffects[0].get())) << "the first star's effect shows";
    EXPECT_FALSE(Shown(bar->starEffects[1].get()));
    // 66 frames are 1.1 s, a little longer than the flight, so the position read next is the
    // landing point.
    Frames(66);  // its 1 s flight
    const Vector3 landed = bar->starEffects[0]->transform()->position();
    const Vector3 mark = bar->stars[0]->transform()->position();
    EXPECT_NEAR(landed.x, mark.x, 1e-3f);
    EXPECT_NEAR(landed.y, mark.y, 1e-3f);
    // The smaller z lies nearer to the camera here, which keeps the landed star in front of its
    // empty mark.
    EXPECT_LT(landed.z, mark.z) << "over its mark";
    EXPECT_TRUE(Shown(bar->starEffects[0].get())) << "a landed star stays";
}

}  // namespace

TEST_F(PlaySceneHudTest, AChargedBoosterShowsItsAnimationUntilItsPlayStateHasRun) {
    struct Case {
        const char* booster;
        // The table holds pointers to members instead of objects, so each round looks them up on
        // the live puzzle and handler.
        PuzzleEvent<> PuzzleCtrl::*charged;
        Ref<Animator> PlaySceneHandler::*animator;
    };
    const Case cases[] = {{"bomb", &PuzzleCtrl::onBoosterBomb, &PlaySceneHandler::bubbleDropAnimator},
                          {"rocket", &PuzzleCtrl::onBoosterRocket, &PlaySceneHandler::rocketAnimator}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.booster);
        Animator* animator = (handler->*c.animator).get();
        ASSERT_NE(animator, nullptr) << "the scene supplies the animation";
        ASSERT_TRUE(animator->HasState("play"));
        EXPECT_FALSE(Shown(animator->gameObject())) << "hidden until a booster charges";
        (pc->*c.charged).Invoke();
        EXPECT_TRUE(Shown(animator->gameObject()));
        EXPECT_TRUE(animator->IsInState("play"));
        Frames(10);
        EXPECT_TRUE(Shown(animator->gameObject())) << "still playing";
        // The length comes from the playing state itself and is rounded up to whole frames: a
        // state of 1 s gives 60 more frames, 70 in all with the 10 before. The wait therefore
        // follows the clip if its length changes. It has to be read while the state is still
        // playing.
        Frames(static_cast<int>(std::ceil(animator->currentStateLength() * 60)));
        EXPECT_FALSE(Shown(animator->gameObject())) << "put away once played";
    }
}
