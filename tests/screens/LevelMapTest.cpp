// The level map on the real scene file and the manual clock: where it opens, what its
// buttons show from the records, the thirty buttons over every level, taps against
// drags, the way into a level and back, the background bands, the Back key, the
// daily reward rule, the developer shortcut and what it does with broken state.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "LevelMapFixture.h"
#include "engine/input/KeyCode.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "puzzle/PuzzleCtrl.h"
#include "puzzle/ScoreInfo.h"
#include "screens/ClearPopupHandler.h"
#include "screens/PlaySceneHandler.h"
#include "screens/ReadyPopupHandler.h"
#include "support/PlaySceneFixture.h"
#include "services/Profile.h"
#include "ui/UIItem.h"

using namespace engine;
using screens_test::LevelMapTest;

namespace {

// A null reference counts as not shown, so parts a button may lack can be passed in. It reads the
// object's own switch, not that of its parents.
bool Shown(const Ref<GameObject>& g) { return g && g->activeSelf(); }
// Missing star objects are not counted either, since the count goes through Shown.
int StarsShown(const LevelHandler* b) {
    return static_cast<int>(std::count_if(b->star.begin(), b->star.end(), [](const auto& s) { return Shown(s); }));
}

// The range is half-open: view level 50 of 100 gives 35 up to but not including 65, fifteen on
// either side. Near an end the window is shifted, not shortened, so level 3 still gets 0 to 30 and
// level 95 gets 70 to 100. It gets shorter only when there are fewer than thirty levels, down to
// an empty range for none, and v may equal n.
TEST(LevelMapWindow, ThirtyLevelsAroundTheViewClippedToTheLevelsThereAre) {
    const struct {
        int v, n, a, end;
    } table[] = {
        {50, 100, 35, 65}, {3, 100, 0, 30}, {95, 100, 70, 100}, {0, 20, 0, 20}, {100, 100, 70, 100}, {0, 0, 0, 0},
    };
    for (const auto& row : table) {
        const auto [a, end] = LevelSceneHandler::Window(row.v, row.n);
        EXPECT_EQ(a, row.a) << "v " << row.v << " of " << row.n;
        EXPECT_EQ(end, row.end) << "v " << row.v << " of " << row.n;
    }
}

// The first two rows show that the calendar day counts, not the hours passed: an opening one
// second before midnight makes the reward due the next day, while one just after midnight does
// not. With all seven flags at 1 nothing is due, however long ago the last opening was.
TEST(LevelMapDailyReward, DueOnceADayAfterLevelFiveWhileADayIsOpen) {
    const struct {
        bool fifth;
        const char *reward, *time;
        bool due;
    } table[] = {
        {true, "1,1,1,0,0,0,0", "2026/12/29 23:59:59", true},
        {true, "1,1,1,0,0,0,0", "2026/12/30 00:00:01", false},
        {true, "0,0,0,0,0,0,0", "NONE", true},
        {false, "0,0,0,0,0,0,0", "NONE", false},
        {true, "1,1,1,1,1,1,1", "2026/12/01 10:00:00", false},
        {true, "1,0,0,0,0,0,0", "garbage", true},  // an unreadable time counts as never opened
    };
    for (const auto& row : table)
        EXPECT_EQ(LevelSceneHandler::IsDailyRewardDue(row.fifth, row.reward, row.time, "2026/12/30"), row.due)
            << row.reward << " at " << row.time;
}

// Open(3, {3, 2, 1}) stands for three cleared levels with those star counts. Indices start at 0
// and labels at 1, so index 3 is the button "4", the first level not cleared yet.
TEST_F(LevelMapTest, OpensCentredOnTheNextLevelWithNumbersLocksAndStarsFromTheRecords) {
    Open(3, {3, 2, 1});
    EXPECT_EQ(Root::Data()->currentLevel, LevelAt(3)) << "the last open level";
    // Level 4 lies in the first half screen of the path, so the map rests at its start.
    EXPECT_LT(map->CenterValue(3), 0);
    EXPECT_EQ(scroll->Value(), 0);
    LevelHandler* four = ButtonOf(3);
    ASSERT_NE(four, nullptr);
    // The centre value is negative and the scroll stops at 0, so the button can only come near the
    // middle. That is why a tolerance is allowed here.
    EXPECT_NEAR(four->transform()->position().y, CentreY(), 0.65f) << "level 4 stands about the middle of the screen";

    const struct {
        int i;
        const char* number;
        bool unlocked, marked;
        int stars;
    } table[] = {
        {0, "1", true, false, 3}, {1, "2", true, false, 2}, {2, "3", true, false, 1},
        {3, "4", true, true, 0},  {4, "5", false, false, 0}, {12, "13", false, false, 0},
    };
    for (const auto& row : table) {
        LevelHandler* b = ButtonOf(row.i);
        ASSERT_NE(b, nullptr) << row.number;
        EXPECT_EQ(b->levelnum->text, row.number);
        EXPECT_EQ(Shown(b->curEffect), row.marked) << row.number;
        EXPECT_EQ(Shown(b->me), row.marked) << row.number;
        EXPECT_EQ(StarsShown(b), row.stars) << row.number;
        // A gift-box level shows its box instead of the usual lock parts, so the lock and font
        // checks do not apply. Of the rows above only index 3 is skipped; its box is checked after
        // the loop.
        if (LevelHandler::IsGiftBoxLevel(row.i)) continue;
        EXPECT_EQ(Shown(b->unlockObj), row.unlocked) << row.number;
        // A locked number is drawn at nine tenths of the open size: 6.4 * 0.9 = 5.76.
        EXPECT_FLOAT_EQ(b->levelnum->fontSize, row.unlocked ? 6.4f : 5.76f) << row.number;
        if (row.unlocked) EXPECT_EQ(b->btnSprite->sprite, "bbl_green") << "the first package's colour";
    }
    EXPECT_TRUE(Shown(four->box)) << "level 4's gift box is not taken yet";
    EXPECT_FALSE(Shown(four->lockObj));
    EXPECT_FALSE(Shown(ButtonOf(12)->box)) << "13 is no gift-box level";
    // Index 11 is still locked here. The box shows all the same, because it depends on whether the
    // reward was taken and not on the lock.
    EXPECT_TRUE(Shown(ButtonOf(11)->box)) << "12 is";
}

// One button is filled again and again with a made-up level, so each row also proves that nothing
// of the previous row's look stays behind on a reused button.
TEST_F(LevelMapTest, TheLookFollowsTheNumberTheLockTheBoxAndTheLastLevel) {
    Open(3);
    LevelHandler* b = ButtonOf(5);
    auto package = std::make_shared<Data::Package>();
    package->index = 7;  // the second colour
    // This level has a key of its own, and its record is rewritten for each row without changing
    // the records the map was opened with.
    auto level = std::make_shared<Data::Level>();
    level->key = "LevelMapTest.look";
    const struct {
        int levelNumber;
        bool locked, cleared, boxTaken;
        // The number of levels decides which one is the last. The final row has index 49 of 50 and
        // keeps the player's mark although it is cleared, because no next level exists to take it.
        int total;
        // Two things set the size: three digits start from 6.0 instead of 6.4, and a lock takes a
        // tenth off. Level 100 is therefore 6.0 when open and 6.0 * 0.9 = 5.4 when locked.
        float font;
        bool box, me;
    } table[] = {
        {97, false, false, false, 200, 6.4f, false, true},   // 98: the next level
        {98, false, true, false, 200, 6.4f, false, false},   // 99: cleared
        {99, false, true, true, 200, 6.0f, false, false},    // 100: a taken box, a long number
        {99, true, false, true, 200, 5.4f, false, false},    // locked: nine tenths
        {11, true, false, false, 200, 5.76f, true, false},   // 12: the box until it is taken
        {12, true, false, false, 200, 5.76f, false, false},  // 13: never a box
        {49, false, true, true, 50, 6.4f, false, true},      // the last level, cleared
    };
    for (const auto& row : table) {
        level->levelNumber = row.levelNumber;
        level->record().locked = row.locked;
        level->record().isClear = row.cleared;
        level->record().isGainReward = row.boxTaken;
        // The record must be filled before this call, since the button takes its look from it here
        // and the checks follow without a frame in between.
        b->SetData(package, level, row.total);
        const std::string what = "level " + std::to_string(row.levelNumber + 1);
        EXPECT_FLOAT_EQ(b->levelnum->fontSize, row.font) << what;
        EXPECT_EQ(Shown(b->box), row.box) << what;
        // Despite its name, lockObj does not follow the lock: it is shown on open levels too and
        // gives way only to the gift box.
        EXPECT_EQ(Shown(b->lockObj), !row.box) << what;
        EXPECT_EQ(Shown(b->me), row.me) << what;
        // The number sits 0.1 lower on a gift box than on a plain button.
        EXPECT_FLOAT_EQ(b->levelnum->transform()->localPosition().y, row.box ? -0.36f : -0.26f) << what;
        if (!row.locked && !row.box) EXPECT_EQ(b->btnSprite->sprite, "bbl_yellow") << what;
    }
}

// Fifty levels share thirty buttons, so scrolling has to hand buttons from levels that leave the
// window to levels that enter it. The sweep goes from start to end in steps of one percent and
// checks the whole window at each.
TEST_F(LevelMapTest, ThirtyButtonsShowEveryLevelOfTheWindowOnceAcrossAFullSweep) {
    Open(3);
    const int n = map->LevelCount();
    ASSERT_EQ(n, 50) << "the shipped levels";
    for (int step = 0; step <= 100; ++step) {
        scroll->SetValue(step / 100.0f);
        // One frame lets the map move its buttons to the new window before they are looked at.
        Frames(1);
        // The test works out the level in the middle of the view by itself: the content's offset
        // plus half the visible length, divided by the content length less 6, times the number of
        // levels. The buttons must match the window around that level.
        const float mid = (scroll->contentContainer->transform()->localPosition().y + scroll->VisibleAreaLength() / 2) /
                          (scroll->ContentLength() - 6) * n;
        // Near the top mid can pass the last level, so it is cut to n, the largest value Window is
        // tested with.
        const auto [a, end] = LevelSceneHandler::Window(std::min(static_cast<int>(mid), n), n);
        std::set<const LevelHandler*> used;
        for (int i = a; i < end; ++i) {
            LevelHandler* b = ButtonOf(i);
            ASSERT_NE(b, nullptr) << "level " << i + 1 << " at " << step << "%";
            ASSERT_TRUE(b->gameObject()->activeSelf());
            ASSERT_EQ(b->level, LevelAt(i));
            ASSERT_EQ(b->levelnum->text, std::to_string(i + 1));
            testing_support::ExpectVector(b->transform()->localPosition(), map->LevelPosition(i), "on the path");
            used.insert(b);
        }
        // The set holds button pointers, so a button serving two levels would make it smaller than
        // 30. With fifty levels the window is thirty wide at every position.
        ASSERT_EQ(used.size(), 30u) << "every button in use at " << step << "%";
        // An entry left over from an earlier window would have a key outside the range and fail
        // here.
        for (const auto& [key, b] : map->levelItems) ASSERT_TRUE(key >= a && key < end) << "a button outside the window";
    }
}

TEST_F(LevelMapTest, ATapOnTheNextLevelOpensTheReadyPopupAndPlayStartsIt) {
    Open(3);
    // The tap goes through the scripted pointer at the button's place on the screen, so the scroll
    // area also gets its chance to take it as a drag.
    ScriptedInput().Tap(ScreenOf(ButtonOf(3)->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Scene::IsPopupOpen("ReadyPopup"); }, 10)) << "a short tap is a tap";
    auto* ready = Scene::CurrentPopup()->GetComponent<ReadyPopupHandler>();
    // The popup counts as open before it accepts clicks, so play is pressed only once isClickable
    // is set.
    ASSERT_TRUE(RunUntil([&] { return ready->isClickable; }, 120));
    EXPECT_EQ(ready->level, LevelAt(3));
    GameObject* play = Scene::CurrentPopup()->transform()->Find("content/play")->gameObject();
    play->GetComponent<UIItem>()->SimulateClick();
    ASSERT_TRUE(RunUntil([] { return Scene::CurrentScene()->name() == "PlayScene"; }, 120));
    EXPECT_EQ(Root::Data()->currentLevel, LevelAt(3));
}

TEST_F(LevelMapTest, ADragThatStartsOnAButtonScrollsTheMapAndOpensNothing) {
    Open(3);
    const Vector2 from = ScreenOf(ButtonOf(3)->gameObject());
    const float before = scroll->Value();
    // Screen y grows upwards, so 200 less is a finger moving down. The drag starts on the button
    // that a tap would open.
    ScriptedInput().Drag(from, {from.x, from.y - 200}, 12);
    Frames(20);
    EXPECT_FALSE(Scene::IsPopupOpen("ReadyPopup"));
    EXPECT_GT(scroll->Value(), before) << "the map follows the finger down: the view climbs the path";
    EXPECT_TRUE(RunUntil([&] { return !scroll->IsSwipeScrollingInProgress(); }, 600)) << "the glide ends";
    // This is asked again once the glide has ended, since a click held back until then would open
    // the popup late.
    EXPECT_FALSE(Scene::IsPopupOpen("ReadyPopup"));
}

TEST_F(LevelMapTest, ALockedLevelIgnoresTheTapButTheDeveloperShortcutClearsTheWayToIt) {
    Open(3);
    scroll->SetValue(map->CenterValue(24));
    Frames(2);
    LevelHandler* b25 = ButtonOf(24);
    ASSERT_NE(b25, nullptr);
    b25->GetComponent<UIItem>()->SimulateClick();
    Frames(30);
    EXPECT_FALSE(Scene::IsPopupOpen("ReadyPopup"));

    // The cheat bit is added to the user level for a single click. The old value is restored
    // before the next ASSERT, which would leave the test on failure and carry the bit into later
    // ones.
    const int userLv = Zorvane::Profile::UserLv();
    Zorvane::Profile::AllowTestBits(true);
    Zorvane::Profile::SetUserLv(userLv | Zorvane::Profile::ENABLE_CHEAT);
    b25->GetComponent<UIItem>()->SimulateClick();
    Zorvane::Profile::SetUserLv(userLv);
    Zorvane::Profile::AllowTestBits(false);
    ASSERT_TRUE(RunUntil([] { return Scene::IsPopupOpen("ReadyPopup"); }, 30));
    EXPECT_EQ(Scene::CurrentPopup()->GetComponent<ReadyPopupHandler>()->level, LevelAt(24));
    // The shortcut treats the 24 levels before the target as won with three stars. The best score
    // is the level's own third star threshold, and the gift reward is marked as taken even on
    // levels without a box. The target itself is only unlocked.
    for (int i = 0; i < 24; ++i) {
        const auto& r = LevelAt(i)->record();
        ASSERT_TRUE(r.isClear && r.isGainReward && !r.locked) << "level " << i + 1;
        ASSERT_EQ(r.starCount, 3);
        ASSERT_EQ(r.bestScore, LevelAt(i)->boardCondition.starScore.at(2));
    }
    EXPECT_FALSE(LevelAt(24)->record().locked);
    EXPECT_FALSE(LevelAt(24)->record().isClear);
    EXPECT_FALSE(Root::Data()->packages[1]->record().locked);
    EXPECT_TRUE(Root::Data()->packages[0]->record().isClear);
}

TEST_F(LevelMapTest, AClearOfLevelFourAndCloseComeBackToTheMapWithLevelFiveOpen) {
    Open(3);
    ButtonOf(3)->GetComponent<UIItem>()->SimulateClick();
    ASSERT_TRUE(RunUntil([] { return Scene::IsPopupOpen("ReadyPopup"); }, 10));
    auto* ready = Scene::CurrentPopup()->GetComponent<ReadyPopupHandler>();
    ASSERT_TRUE(RunUntil([&] { return ready->isClickable; }, 120));
    ready->OnClickPlay();
    ASSERT_TRUE(RunUntil([] { return Scene::CurrentScene()->name() == "PlayScene"; }, 120));
    // Level 4 opens with its water-bomb card; a player taps it away.
    (new engine::GameObject("TutorialDismisser"))->AddComponent<testing_support::TutorialDismisser>();
    auto* play = Scene::CurrentScene()->GetComponent<PlaySceneHandler>();
    PuzzleCtrl* pc = play->puzzleCtrl.get();
    // The board has to be in play with no card above it before a win is announced, or the clear
    // popup would meet the tutorial still open.
    ASSERT_TRUE(RunUntil([&] { return pc->State() == GAMESTATE::PLAY && !Scene::CurrentPopup(); }, 900))
        << "level 4 is under way";

    auto score = std::make_shared<ScoreInfo>();
    score->score = 12000;
    score->star = 2;
    // The win is announced through the puzzle's own event with a made-up score, so no bubble has
    // to be shot. Its two stars are what the map must show for level 4 at the end.
    pc->onPuzzleClear.Invoke(score);
    ASSERT_TRUE(RunUntil([] { return Scene::IsPopupOpen(ClearPopupHandler::kName); }, 60));
    auto* clear = Scene::CurrentPopup()->GetComponent<ClearPopupHandler>();
    // Level 4 is the first gift box: its coins are claimed before the popup closes.
    ASSERT_TRUE(RunUntil([&] { return clear->btnClaim2 && clear->btnClaim2->activeInHierarchy(); }, 900));
    clear->btnClaim2->GetComponent<UIItem>()->SimulateClick();
    ASSERT_TRUE(RunUntil([&] { return clear->isCloseable; }, 900));
    clear->OnClickClose();
    ASSERT_TRUE(RunUntil([] { return Scene::CurrentScene()->name() == "LevelScene"; }, 120));
    Frames(40);

    EXPECT_EQ(StarsShown(ButtonOf(3)), 2) << "level 4's stars";
    EXPECT_FALSE(Shown(ButtonOf(3)->me));
    LevelHandler* five = ButtonOf(4);
    EXPECT_TRUE(Shown(five->unlockObj)) << "level 5 open";
    EXPECT_TRUE(Shown(five->me)) << "and marked as the next";
    // The mark and the centre are separate: the mark moves on to level 5 while the current level
    // stays the one just played.
    EXPECT_EQ(Root::Data()->currentLevel, LevelAt(3)) << "the map centres on the level it came back from";
}

TEST_F(LevelMapTest, BackOpensTheExitPromptAndBackThereStays) {
    Open(3);
    Frames(20);  // the Back key answers once a second
    ScriptedInput().PressKey(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([] { return Scene::IsPopupOpen("ExitPopup"); }, 30));
    Frames(90);
    ScriptedInput().PressKey(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([] { return !Scene::IsPopupOpen("ExitPopup"); }, 90));
    EXPECT_FALSE(engine->quitting()) << "STAY";
    EXPECT_EQ(Scene::CurrentScene()->name(), "LevelScene");

    map->levelCurtain->SetActive(true);
    // More than a second passes, so the Back key is ready to answer again and the missing prompt
    // can only be due to the curtain.
    Frames(70);
    ScriptedInput().PressKey(KeyCode::Escape);
    Frames(30);
    EXPECT_FALSE(Scene::IsPopupOpen("ExitPopup")) << "nothing while the map's curtain is up";
}

// The renderer bg2 carries the picture fading in, and bg1 keeps the previous one at full strength
// behind it. At the start there is no previous picture, so bg1 is transparent. Levels 29 and 30
// lie on either side of a band's edge.
TEST_F(LevelMapTest, TheBackgroundCrossFadesBetweenBandsOfFortyLevels) {
    Open(3);
    SpriteRenderer* bg1 = map->bg1.get();
    SpriteRenderer* bg2 = map->bg2.get();
    EXPECT_EQ(bg2->sprite, "bg_play_1");
    EXPECT_EQ(bg1->color.a, 0);
    map->ChangeBG(30);
    EXPECT_EQ(bg1->sprite, "bg_play_1");
    EXPECT_EQ(bg1->color.a, 1);
    EXPECT_EQ(bg2->sprite, "bg_play_2");
    EXPECT_EQ(bg2->color.a, 0);
    Frames(30);
    EXPECT_GT(bg2->color.a, 0.3f);
    EXPECT_LT(bg2->color.a, 1);
    // Together with the 30 frames before, this makes 61 at sixty a second, one past the end of the
    // fade.
    Frames(31);
    EXPECT_EQ(bg2->color.a, 1) << "in one second";
    map->ChangeBG(29);
    EXPECT_EQ(bg1->sprite, "bg_play_2");
    EXPECT_EQ(bg2->sprite, "bg_play_1");
    map->ChangeBG(25);
    EXPECT_EQ(bg2->sprite, "bg_play_1") << "the same band does nothing";
}

TEST_F(LevelMapTest, BrokenStateIsMendedOnEntryAndNoButtonShowsALevelThatIsNotThere) {
    Open(3);
    // The current level belongs to no data set any more, and the scroll value is out of range.
    auto stray = std::make_shared<Data::Level>();
    stray->key = "LevelMapTest.stray";
    // The shipped set has 50 levels, so 400 matches no button.
    stray->levelNumber = 400;
    Root::Data()->currentLevel = stray;
    Root::Data()->currentPackage = nullptr;
    scroll->SetScrollPercentWithoutEvent(0.5f);
    Scene::ChangeTo("PlayScene", engine::ValueMap{{"isEdit", false}});
    // The play scene gets a real level to run with. The stray one is put back just before the map
    // is entered, so it is the map's entry that has to deal with it.
    Root::Data()->currentLevel = LevelAt(0);
    Frames(60);
    Root::Data()->currentLevel = stray;
    Scene::ChangeTo("LevelScene");
    Frames(60);
    EXPECT_EQ(Root::Data()->currentLevel, LevelAt(3)) << "back on the last open level";
    EXPECT_EQ(scroll->Percent(), 0) << "centred on it again";

    // The data set shrinks to its first package (ten levels).
    auto& packages = Root::Data()->packages;
    // The reference reaches into the shared data, so this cuts the real package list. The reload
    // at the end is there for that reason.
    packages.resize(1);
    map->Refresh();
    Frames(2);
    EXPECT_EQ(map->LevelCount(), 10);
    int active = 0;
    // Buttons without a level must be switched off and must also let go of the level they held.
    // Otherwise a hidden button would still point to one that is gone from the list.
    for (const auto& b : map->objLevels) {
        auto* h = b->GetComponent<LevelHandler>();
        if (!b->activeSelf()) {
            EXPECT_EQ(h->level, nullptr) << "a hidden button holds nothing";
            continue;
        }
        ++active;
        ASSERT_NE(h->level, nullptr);
        EXPECT_LT(h->level->levelNumber, 10);
    }
    EXPECT_EQ(active, 10);
    Root::Reload();
}

}  // namespace
