// How the real play screen turns the end of a level into records, popups, event-log
// entries and the next level: a clear played by the bot, the fail with its continue
// offers and the fail popup, the rocket retry after a rewarded video, and the records
// of the clear cases.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "OutcomeFixture.h"
#include "app/AutoPlay.h"
#include "board/BubbleHandler.h"
#include "board/BubbleType.h"
#include "data/DataContainer.h"
#include "engine/platform/StandInVideoAds.h"
#include "engine/render/TextMesh.h"
#include "framework/Scene.h"
#include "puzzle/PuzzleCtrl.h"
#include "screens/ClearPopupHandler.h"
#include "screens/ContinuePopupHandler.h"
#include "screens/Director.h"
#include "screens/FailPopupHandler.h"
#include "screens/LevelInfo.h"
#include "screens/PackageInfo.h"
#include "support/BubbleLooks.h"
#include "support/ScratchFiles.h"
#include "ui/TextMeshEx.h"

using namespace engine;

namespace {

using screens_test::OutcomeTest;

// Plays or forces the end of a level and then reads the result from several sides: the level's
// record, the stored preferences, the event log and the popups. ShippedLevel and Open take a
// levelNumber that counts from 0, while the texts and event names count from 1, so ShippedLevel(0)
// is the one shown as "Level 1".
class PlaySceneOutcomeTest : public OutcomeTest {
protected:

    // The level on screen is left with its moves spent and the continue popup up.
    void FailAndWaitForTheOffer() {
        // Waiting for a ready turn first lets a test call this right after a level is opened or a
        // continue is taken. The assertions end only this helper, so a failure here does not stop
        // the calling test.
        ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 900));
        FailLevel();
        ASSERT_TRUE(WaitOpen("ContinuePopup", 900)) << "running out of moves offers a continue";
    }
};

TEST_F(PlaySceneOutcomeTest, AClearSavesTheRecordsOpensTheClearPopupAndNextPlaysTheNextLevelInPlace) {
    auto first = ShippedLevel(0), second = ShippedLevel(1);
    ASSERT_TRUE(first && second);
    std::shared_ptr<ScoreInfo> cleared;
    // The shared pointer keeps the score object alive after the event, so the record, the log and
    // the popup can all be compared with the very score that was reported.
    pc->onPuzzleClear.Add([&](std::shared_ptr<ScoreInfo> info) { cleared = info; });
    // Stops at either popup, so a bot that runs out of moves ends quickly in the continue offer.
    // The next check then tells the clear from the fail.
    ASSERT_TRUE(BotPlaysToTheEnd({"ClearPopup", "ContinuePopup"}));
    ASSERT_TRUE(cleared) << "the bot clears level 1";
    ASSERT_TRUE(Scene::IsPopupOpen("ClearPopup"));

    const auto& record = first->record();
    EXPECT_TRUE(record.isClear);
    // The clear itself counts as a try: a level won at the first attempt has a tryCount of 1, not
    // 0.
    EXPECT_EQ(record.tryCount, 1);
    EXPECT_EQ(record.starCount, cleared->star);
    EXPECT_EQ(record.bestScore, cleared->score);
    EXPECT_FALSE(second->record().locked) << "the next level is open";
    // Reads the stored text instead of the record object, which would look right even if nothing
    // had been saved.
    const std::string stored = PlayerPrefs::GetString(first->key);
    EXPECT_NE(stored.find("\"isClear\":true"), std::string::npos) << "saved at once: " << stored;

    // The quality falls with the share of moves used: 10 of 40 moves would give 101 - 25 = 76, and
    // using them all gives 1. The 100.0 keeps the division from dropping its fraction. The empty
    // field in ClearState is the ratio, which has no value on a clear without a good try before
    // it.
    const int moves = first->boardCondition.moveCount;
    const std::vector<std::string> expected{
        "ClearState|1||" + std::to_string(pc->RemainCount()) + "|" + std::to_string(pc->MoveCount()) + "|" +
            std::to_string(cleared->score),
        "LevelQuality|1|1|" + KELTAHelper::ValueText(101.0 - 100.0 * pc->MoveCount() / moves),
    };
    EXPECT_EQ(Texts({"ClearState", "LevelQuality"}), expected);
    const auto ends = Named("clearinfo");
    ASSERT_EQ(ends.size(), 1u) << "the stage ends once";
    // The first value is the outcome, "1" for a clear and "0" for a failed stage; the last one
    // compared here is the star count.
    EXPECT_EQ(ends[0].values[0], "1");
    EXPECT_EQ(ends[0].values[2], "Level_1");
    EXPECT_EQ(ends[0].values[3], std::to_string(cleared->star));
    const auto names = EventNames();
    // A missing name yields the size of the list and would pass as the later event of a pair. That
    // cannot happen here, because the checks above have already established that all three events
    // exist.
    const auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("ClearState"), at("LevelQuality"));
    EXPECT_LT(at("LevelQuality"), at("clearinfo"));

    ASSERT_TRUE(WaitOpen("ClearPopup"));
    auto* popup = HandlerOf<ClearPopupHandler>("ClearPopup");
    EXPECT_EQ(popup->levelNumber->text, "Level 1");
    EXPECT_EQ(popup->score->text, TextMeshEx::FormatN0(cleared->score));
    // The first clear of level 1 keeps the popup open until its stars are shown.
    Click("ClearPopup", "content/next");
    // Five frames give the click time to act. The popup must swallow it, not remember it and close
    // later.
    Frames(5);
    EXPECT_TRUE(Scene::IsPopupOpen("ClearPopup")) << "Next waits for the stars";
    // The star box hint stands over it first; the player taps it away.
    ASSERT_TRUE(RunUntil([&] { return popup->isCloseable && !Scene::IsPopupOpen("TutorialPopup") && !Scene::IsPopupClosing(); }, 300));
    // The same button as before, now with isCloseable set and no other popup opening or closing
    // over it. Clicked earlier, it would be ignored again.
    Click("ClearPopup", "content/next");
    ASSERT_TRUE(WaitClosed("ClearPopup"));
    ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 900)) << "the next level starts";
    EXPECT_EQ(Scene::CurrentScene(), handler->gameObject()) << "in place, without leaving the screen";
    // The screen, the controller and the shared data each hold the current level, and all three
    // have to move on together; otherwise the board, the label and the records would speak of
    // different levels.
    EXPECT_EQ(handler->currentlevel, second);
    EXPECT_EQ(pc->currentLevel, second);
    EXPECT_EQ(Root::Data()->currentLevel, second);
    EXPECT_EQ(handler->levelText->text, "Level 2");
    EXPECT_EQ(KELTAHelper::StageName(), "Level_2") << "a new stage opens";
}

// The same play on a store in a scratch folder.
class PlaySceneOutcomeStoreTest : public PlaySceneOutcomeTest {
protected:
    // The store is opened here, before the screen loads, so that the level records are read from
    // and written to the scratch folder from the start.
    void BeforeLoad() override {
        PlaySceneOutcomeTest::BeforeLoad();
        dir = testing_support::MakeScratchFolder("outcome-store-");
        ASSERT_FALSE(dir.empty());
        ASSERT_TRUE(PlayerPrefs::Open(dir));
    }
    // The order matters: the scene goes first, while the store can still take its writes, then the
    // store is closed, and only then is the folder with its open files removed.
    void TearDown() override {
        PlaySceneOutcomeTest::TearDown();
        PlayerPrefs::Close();
        testing_support::RemoveScratchFolder(dir);
    }
    std::string dir;
};

// Looks at the files themselves, since a read through PlayerPrefs would also succeed from memory.
// An empty -wal file means that no write is still waiting there to be moved into the main file.
TEST_F(PlaySceneOutcomeStoreTest, AClearIsASavePointOfTheLevelsRecords) {
    ASSERT_TRUE(BotPlaysToTheEnd({"ClearPopup", "ContinuePopup"}));
    ASSERT_TRUE(Scene::IsPopupOpen("ClearPopup"));
    // The records are in the main file and its last good copy before the popup is
    // answered, with no scene entry in between.
    EXPECT_EQ(std::filesystem::file_size(PlayerPrefs::StorePath() + "-wal"), 0u);
    sqlite3* db = nullptr;
    // Opened read-only, straight through SQLite, so that the check can neither change the copy nor
    // repair it.
    ASSERT_EQ(sqlite3_open_v2(PlayerPrefs::LastGoodCopyPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    std::string stored;
    // If the statement cannot be prepared or the key has no row, the text stays empty and the last
    // expectation reports it, after the handles have been released.
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
        // SQLITE_TRANSIENT makes SQLite take its own copy of the key, so the binding does not
        // depend on how long the string lives.
        sqlite3_bind_text(st, 1, ShippedLevel(0)->key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) stored = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    // The statement has to go before the connection, because sqlite3_close refuses to close while
    // one is open. Finalizing a null statement does nothing, so this also holds when the prepare
    // failed.
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_NE(stored.find("\"isClear\":true"), std::string::npos) << "in the last good copy: " << stored;
}

// One attempt with three fails. The record's tryCount stays at 1 throughout while the controller's
// own tryCount counts the continues, 0, 1, 2, and returns to 0 on the retry. The two share a name
// but not a meaning.
TEST_F(PlaySceneOutcomeTest, AFailOffersAFreeContinueThenPaidOnesThenTheFailPopupWhoseRetryReplays) {
    auto level = ShippedLevel(0);
    FailAndWaitForTheOffer();
    EXPECT_EQ(level->record().tryCount, 1) << "the first fail of an attempt counts";
    EXPECT_EQ(level->record().continueImpCount, 1);
    ASSERT_EQ(Named("FailState").size(), 1u);
    EXPECT_EQ(Named("FailState")[0].values.back(), "MOVE");
    EXPECT_TRUE(Shown("ContinuePopup", "content/playOnFree"));
    EXPECT_FALSE(Shown("ContinuePopup", "content/playOn"));
    EXPECT_TRUE(Played("popup_outofmoves"));

    Click("ContinuePopup", "content/playOnFree");
    ASSERT_TRUE(WaitClosed("ContinuePopup"));
    ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 300)) << "play goes on";
    // A continue adds five moves to an empty counter, so exactly five remain.
    EXPECT_EQ(pc->remainCount, 5);
    EXPECT_EQ(pc->tryCount, 1);
    EXPECT_EQ(Coins(), 0) << "the first continue on level 1 is free";
    ASSERT_EQ(Named("Use_Item").size(), 1u);
    EXPECT_EQ(Named("Use_Item")[0].Text(), "Use_Item|Continue_RewardAds|Level_1");

    // The second offer of the attempt is paid only; without coins it opens the store.
    FailAndWaitForTheOffer();
    EXPECT_EQ(level->record().tryCount, 1) << "a fail after a continue changes no try";
    // Still one entry after the second fail: only the first fail of an attempt is reported, just
    // as only the first one counts as a try.
    EXPECT_EQ(Named("FailState").size(), 1u);
    EXPECT_EQ(level->record().continueImpCount, 2);
    EXPECT_TRUE(Shown("ContinuePopup", "content/playOn"));
    EXPECT_FALSE(Shown("ContinuePopup", "content/playOnFree"));
    Click("ContinuePopup", "content/playOn");
    ASSERT_TRUE(WaitOpen("StorePopup")) << "short of coins, the store opens";
    // Back closes only the store on top. The continue offer under it must come back, or the player
    // would lose the attempt by looking at the prices.
    Back();
    ASSERT_TRUE(WaitOpen("ContinuePopup")) << "the offer stays";
    // The coins arrive while the offer is open, so its label has to follow the wallet without
    // being opened again. 150 is exactly the price, which also checks that an equal amount is
    // enough.
    Zorvane::Wallet::Gain("coin", 150);
    EXPECT_EQ(HandlerOf<ContinuePopupHandler>("ContinuePopup")->coinCount->text, "150") << "the label follows the wallet";
    Click("ContinuePopup", "content/playOn");
    ASSERT_TRUE(WaitClosed("ContinuePopup"));
    EXPECT_EQ(Coins(), 0) << "exactly 150 coins pay for it";
    ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 300));
    EXPECT_EQ(pc->remainCount, 5);
    EXPECT_EQ(pc->tryCount, 2);

    FailAndWaitForTheOffer();
    Click("ContinuePopup", "content/no");
    ASSERT_TRUE(WaitOpen("FailPopup"));
    EXPECT_TRUE(Played("play_fail"));
    EXPECT_EQ(HandlerOf<FailPopupHandler>("FailPopup")->title->text, "Level 1");
    // The two retry buttons exclude each other: the plain one here, and the one with a video from
    // level 11 on.
    EXPECT_TRUE(Shown("FailPopup", "content/retry"));
    EXPECT_FALSE(Shown("FailPopup", "content/retry2"));
    Click("FailPopup", "content/retry");
    ASSERT_TRUE(WaitClosed("FailPopup"));
    ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 900)) << "the level starts again";
    EXPECT_EQ(pc->tryCount, 0);
    EXPECT_EQ(pc->remainCount, level->boardCondition.moveCount);
    const auto ends = Named("clearinfo");
    // Two continues and one refusal still make a single stage: a continue keeps it open, and only
    // giving up ends it.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].values[0], "0") << "the stage ends failed";
    EXPECT_TRUE(Named("RewardAds").empty()) << "no video is offered below level 11";
    const auto names = EventNames();
    const auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("FailState"), at("LevelQuality"));
    // The search returns the first entry of a name, so Use_Item here is the free continue, which
    // must come after the first fail was reported and before the stage ends.
    EXPECT_LT(at("LevelQuality"), at("Use_Item"));
    EXPECT_LT(at("Use_Item"), at("clearinfo"));
}

// The Back key pauses only where the pause button does: between turns. In the clear bonus
// the shooter is idle too, and a pause there could quit while the clear still saves.
TEST_F(PlaySceneOutcomeTest, TheBackKeyPausesBetweenTurnsButNotDuringTheClearBonus) {
    // Counts the log lines written when the settings popup opens. This also catches a pause that
    // opened and closed between two checks, which a look at the open popups would miss. Each
    // comparison adds 1 or 0.
    const auto pausesShown = [this] {
        int n = 0;
        for (const auto& entry : log.Entries()) n += entry.message == ">>>>>>>>>>>>>>> [ SettingPopup ]";
        return n;
    };
    Back();
    ASSERT_TRUE(WaitOpen("SettingPopup")) << "between turns Back pauses";
    Back();
    ASSERT_TRUE(WaitClosed("SettingPopup")) << "and Back again plays on";
    ASSERT_EQ(pausesShown(), 1);

    bool inBonus = false;
    pc->onClearAnimation.Add([&] { inBonus = true; });
    // Plays shot by shot instead of running the bot to the end, because the test has to act during
    // the bonus, before the clear popup is up. The limit of 80 shots keeps a bot that cannot win
    // from looping forever.
    for (int shots = 0; shots < 80 && !inBonus; ++shots) {
        // The last shot leads into the bonus and no new turn follows, so waiting for a ready turn
        // alone would run into its limit.
        ASSERT_TRUE(RunUntil([&] { return IsReady() || inBonus; }, 1800));
        if (inBonus) break;
        Touch(SelfPlayBot::Target(*pc));
        // Lets the shot get under way before readiness is asked for again.
        Frames(15);
    }
    ASSERT_TRUE(RunUntil([&] { return inBonus; }, 1800)) << "the bot clears level 1";
    // The shooter's state is the same as between turns, so it cannot be what tells the Back key
    // that a pause is allowed.
    EXPECT_EQ(pc->shooterState, ShooterState::Stay) << "the bonus leaves the shooter idle";
    // Up to three presses a little over a second apart try different moments of the bonus. The
    // loop stops once the clear popup is up, where Back would be an answer to that popup.
    for (int press = 0; press < 3 && !Scene::IsPopupOpen("ClearPopup"); ++press) {
        engine::ScriptedInput().PressKey(engine::KeyCode::Escape);
        Frames(61);
    }
    ASSERT_TRUE(RunUntil([] { return Scene::IsPopupOpen("ClearPopup"); }, 1800)) << "the clear goes on";
    Frames(60);
    // The one that is counted is the pause from the start of the test.
    EXPECT_EQ(pausesShown(), 1) << "no pause over the clear";
    EXPECT_FALSE(Scene::IsPopupOpen("SettingPopup"));
    EXPECT_EQ(Scene::CurrentScene(), handler->gameObject());
    EXPECT_TRUE(ShippedLevel(0)->record().isClear);
}

// A way out that is no outcome of the level (the bridge's scene change, the way from a
// play-test back to the editor) ends the level's event-log stage as a failed one, so the
// next play-test opens its own without a second stage over it.
TEST_F(PlaySceneOutcomeTest, LeavingByASceneChangeEndsTheStageSoTheNextPlayTestOpensItsOwn) {
    ASSERT_TRUE(PlaySceneHandler::isProgressLevel);
    // An assertion inside a lambda ends only the lambda, so the calls are wrapped in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. The wait includes the lock, because a
    // scene change asked for during another one would not be a fair start.
    const auto leaveFor = [this](const char* scene) {
        Scene::ChangeTo(scene);
        ASSERT_TRUE(RunUntil([&] { return Scene::CurrentScene()->name() == scene && !Scene::IsLocked(); }, 600));
    };
    const auto playTest = [this] {
        Scene::ChangeTo("PlayScene", ValueMap{{"isEdit", true}, {"addMoveCount", 0}});
        ASSERT_TRUE(RunUntil([this] { return Scene::CurrentScene() == handler->gameObject() && IsReady(); }, 900));
    };
    ASSERT_NO_FATAL_FAILURE(leaveFor("EditScene"));
    EXPECT_FALSE(PlaySceneHandler::isProgressLevel);
    ASSERT_EQ(Named("clearinfo").size(), 1u) << "the stage of level 1 ended";
    EXPECT_EQ(Named("clearinfo")[0].values[0], "0");
    // A stage left without a result reports -1 stars, which keeps it apart from a real star count.
    EXPECT_EQ(Named("clearinfo")[0].values[3], "-1");
    EXPECT_EQ(Named("BallChangeCount").size(), 1u);
    // Two rounds, because a stage left open by the first play-test shows itself only when the
    // second one starts. With the stage of level 1 that makes 1 + 2 = 3 ends.
    for (int round = 0; round < 2; ++round) {
        ASSERT_NO_FATAL_FAILURE(playTest());
        EXPECT_TRUE(PlaySceneHandler::isProgressLevel);
        ASSERT_NO_FATAL_FAILURE(leaveFor("EditScene"));
        EXPECT_FALSE(PlaySceneHandler::isProgressLevel);
    }
    EXPECT_EQ(Named("clearinfo").size(), 3u) << "one stage a play, each ended once";
    EXPECT_EQ(log.CountContaining("stageEvent_can_only_one_at_a_time"), 0);
    EXPECT_EQ(log.CountContaining("First,_call_startStageEvent"), 0);
}

// One way through the fail popup. The level number counts from 0, video is the answer the ad
// gives, offered tells whether the video retry replaces the plain one, rocket whether the new
// attempt starts with a rocket loaded, and rewardAds lists the expected ad steps in order.
struct RocketCase {
    const char* name;
    int levelNumber;
    engine::AdResult video;
    bool offered;
    bool rocket;
    std::vector<std::string> rewardAds;
};
// GoogleTest prints a parameter through this function when a case fails, so the report names the
// case instead of dumping its bytes.
void PrintTo(const RocketCase& c, std::ostream* os) { *os << c.name; }

class RocketRetryTest : public PlaySceneOutcomeTest, public ::testing::WithParamInterface<RocketCase> {};

TEST_P(RocketRetryTest, TheRocketRetryNeedsItsUnlockLevelAndAWatchedVideo) {
    const RocketCase& c = GetParam();
    // The service is replaced before the level opens, so that the popups meet it from the
    // beginning. The answer comes after half a second, which leaves time to see the screens
    // locked: two frames after the click only about 0.03 s have passed.
    engine::AdsService::SetCurrent(std::make_unique<engine::StandInVideoAds>(c.video, 0.5f));
    ASSERT_NO_FATAL_FAILURE(Open(c.levelNumber));
    FailAndWaitForTheOffer();
    Click("ContinuePopup", "content/no");
    ASSERT_TRUE(WaitOpen("FailPopup"));
    ASSERT_EQ(Shown("FailPopup", "content/retry2"), c.offered);
    EXPECT_EQ(Shown("FailPopup", "content/retry"), !c.offered);
    Click("FailPopup", c.offered ? "content/retry2" : "content/retry");
    if (c.offered) {
        Frames(2);
        EXPECT_TRUE(Scene::IsLocked()) << "the screens wait for the video";
    }
    ASSERT_TRUE(WaitClosed("FailPopup", 600));
    EXPECT_FALSE(Scene::IsLocked());
    // Does not ask for an ordinary ready turn, since in the rewarded case an item is loaded. The
    // 30 frames after it let the rocket take its place before its type is read.
    ASSERT_TRUE(RunUntil([this] { return pc->State() == GAMESTATE::PLAY && pc->shooter; }, 900));
    Frames(30);
    // Compares two truth values, so a rocket that arrives without a watched video fails just as
    // one that is missing after it.
    EXPECT_EQ(pc->CurrentItemType() == static_cast<int>(BubbleType::Rocket), c.rocket);
    std::vector<std::string> ads;
    // Keeps only the entries reported by the fail popup, so an ad step logged by another popup on
    // the way does not disturb the expected list.
    for (const auto& e : Named("RewardAds"))
        if (e.values[0] == "FailPopup") ads.push_back(e.values[1]);
    EXPECT_EQ(ads, c.rewardAds);
}

// The first two cases sit on either side of the limit: levelNumber 9 is level 10 and gets no
// offer, 10 is level 11 and does. The third shares the level with the second and changes only the
// answer, so the rocket depends on the video alone.
INSTANTIATE_TEST_SUITE_P(
    Levels, RocketRetryTest,
    ::testing::Values(RocketCase{"Level10", 9, engine::AdResult::Completed, false, false, {}},
                      RocketCase{"Level11Watched", 10, engine::AdResult::Completed, true, true, {"Show", "Impression", "Receive"}},
                      RocketCase{"Level11Cancelled", 10, engine::AdResult::Skipped, true, false, {"Show", "Impression", "Cancel"}}),
    [](const ::testing::TestParamInfo<RocketCase>& info) { return info.param.name; });

// One way to play on after a fail. The coins and the video are what that way needs in advance, and
// the offer is the path of the button that takes it.
struct LauncherCase {
    const char* name;
    int levelNumber;
    int coins;
    bool video;
    const char* offer;  // the continue popup's button; "content/no" goes on to the fail popup's retry
};
void PrintTo(const LauncherCase& c, std::ostream* os) { *os << c.name; }

// Shares the helpers of the outcome tests and adds the table of ways, so that each way runs on a
// freshly loaded screen.
class LauncherAfterFailTest : public PlaySceneOutcomeTest, public ::testing::WithParamInterface<LauncherCase> {};

// The last shot moves the waiting bubble into the launcher and hides it there for want
// of moves; whatever way play goes on, the launcher shows the bubble it then fires.
TEST_P(LauncherAfterFailTest, TheLauncherShowsTheBubbleItFiresAfterEveryContinueAndRetry) {
    const LauncherCase& c = GetParam();
    if (c.video) engine::AdsService::SetCurrent(std::make_unique<engine::StandInVideoAds>(engine::AdResult::Completed, 0.5f));
    // Given before the fail, so that the offer already finds the coins when it opens.
    if (c.coins > 0) Zorvane::Wallet::Gain("coin", c.coins);
    ASSERT_NO_FATAL_FAILURE(Open(c.levelNumber));
    FailAndWaitForTheOffer();
    ASSERT_TRUE(pc->shooter);
    EXPECT_FALSE(pc->shooter->gameObject()->activeSelf()) << "no move left, no launcher";
    Click("ContinuePopup", c.offer);
    // Compared as a std::string, because two C strings would be compared by address and not by
    // their text.
    if (std::string(c.offer) == "content/no") {
        ASSERT_TRUE(WaitOpen("FailPopup"));
        Click("FailPopup", "content/retry");
    }
    ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 900)) << "play goes on";
    // The pointer is kept across the shot: firing moves the bubble from shooter to moveShooter,
    // and the comparison below needs the object that stood in the launcher.
    BubbleHandler* launcher = pc->shooter.get();
    EXPECT_TRUE(testing_support::ShowsItsColour(launcher));
    EXPECT_TRUE(testing_support::ShowsItsColour(pc->nextShooter.get()));

    // Up and to the left, so that the shot has some way to fly and can be observed before it
    // lands.
    Touch(launcher->transform()->position() + engine::Vector3{-3, 4, 0});
    // The state None together with a set moveShooter marks a bubble in flight. Without the second
    // condition the next line could read an empty reference.
    ASSERT_TRUE(RunUntil([this] { return pc->shooterState == ShooterState::None && pc->moveShooter; }, 60));
    EXPECT_EQ(pc->moveShooter.get(), launcher) << "the shot is the bubble the launcher showed";
    EXPECT_TRUE(testing_support::ShowsItsColour(pc->moveShooter.get())) << "and flies as it";
}

// The free continue belongs to level 1, so the paid and the video way use a later level,
// levelNumber 30. The paid case holds exactly the price and the video case no coins at all, so
// neither can succeed by the other's means.
INSTANTIATE_TEST_SUITE_P(
    Ways, LauncherAfterFailTest,
    ::testing::Values(LauncherCase{"FreeContinue", 0, 0, false, "content/playOnFree"},
                      LauncherCase{"PaidContinue", 30, 150, false, "content/playOn"},
                      LauncherCase{"VideoContinue", 30, 0, true, "content/watchAndPlay"},
                      LauncherCase{"Retry", 0, 0, false, "content/no"}),
    [](const ::testing::TestParamInfo<LauncherCase>& info) { return info.param.name; });

// A record before and after one clear, with the stars and the score of that clear in between.
struct ClearCase {
    const char* name;
    Data::LevelRecord before;
    int stars, score;
    bool isEdit;
    Data::LevelRecord after;
    // Null and empty differ: null means that no ClearState event may be sent, while "" means that
    // it is sent with an empty ratio.
    const char* clearState;  // its ratio; none when not sent
};
void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class ClearRecordTest : public PlaySceneOutcomeTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearRecordTest, AClearKeepsTheBestOfTheRecord) {
    const ClearCase& c = GetParam();
    auto level = ShippedLevel(0);
    // Overwrites whatever the load put into the record, so each case starts from exactly the state
    // in its table row.
    level->record() = c.before;
    handler->isEdit = c.isEdit;
    auto info = std::make_shared<ScoreInfo>();
    info->star = c.stars;
    info->score = c.score;
    // Calls the handler directly without playing the board. The score object is therefore the only
    // source of the stars and points.
    handler->OnClear(info);
    const auto& r = level->record();
    EXPECT_EQ(r.isClear, c.after.isClear);
    EXPECT_EQ(r.tryCount, c.after.tryCount);
    EXPECT_EQ(r.goodTryCount, c.after.goodTryCount);
    EXPECT_EQ(r.starCount, c.after.starCount);
    EXPECT_EQ(r.bestScore, c.after.bestScore);
    const auto sent = Named("ClearState");
    if (!c.clearState) {
        EXPECT_TRUE(sent.empty());
    } else {
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].values[1], c.clearState);
    }
    // No frame has run since the call, so the popup may be on the stack without being open yet;
    // either one shows that the clear leads to it.
    EXPECT_TRUE(Scene::IsPopupOpen("ClearPopup") || !Scene::PopupStack().empty());
}

// Builds the table's records in one line each. The order is cleared, tries, good tries, stars,
// best score, and since four of them are plain ints, a swap would compile without a word.
Data::LevelRecord Record(bool isClear, int tries, int goodTries, int stars, int best) {
    Data::LevelRecord r;
    r.locked = false;
    r.isClear = isClear;
    r.tryCount = tries;
    r.goodTryCount = goodTries;
    r.starCount = stars;
    r.bestScore = best;
    return r;
}

// The later clear earns 1 star and 5000 points against a stored 2 and 4500: the record keeps 2
// stars, takes 5000 points, raises the tries from 2 to 3 and sends no event. The first case has 2
// tries with 1 good one and expects the ratio 2; with no good try the ratio is empty. A play-test
// leaves the record untouched but still sends the event.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClearRecordTest,
    ::testing::Values(
        // A failed attempt that left a fifth of the board, then a first clear of 2 stars.
        ClearCase{"FirstClearAfterAGoodTry", Record(false, 1, 1, 0, 0), 2, 4500, false, Record(true, 2, 1, 2, 4500), "2"},
        ClearCase{"LaterClearKeepsTheStarsAndRaisesTheScore", Record(true, 2, 1, 2, 4500), 1, 5000, false,
                  Record(true, 3, 1, 2, 5000), nullptr},
        ClearCase{"FirstClearAtOnce", Record(false, 0, 0, 0, 0), 3, 9000, false, Record(true, 1, 0, 3, 9000), ""},
        ClearCase{"PlayTestFromTheEditorWritesNoRecord", Record(false, 0, 0, 0, 0), 3, 9000, true,
                  Record(false, 0, 0, 0, 0), ""}),
    [](const ::testing::TestParamInfo<ClearCase>& info) { return info.param.name; });

TEST_F(PlaySceneOutcomeTest, ClearingTheLastLevelOfAPackageMarksItAndNextOpensTheNextPackage) {
    auto root = Root::Data();
    ASSERT_GE(root->packages.size(), 2u);
    auto package = root->packages[0];
    auto last = package->levels.back();
    auto nextPackage = root->packages[1];
    // Makes sure that the next package starts out locked, since the unlocking checked below would
    // otherwise prove nothing.
    ASSERT_TRUE(nextPackage->record().locked);
    ASSERT_NO_FATAL_FAILURE(Open(last->levelNumber));
    // An empty score is enough here, because only the level's place in its package matters. The
    // package is marked cleared by this call, before the popup is answered.
    handler->OnClear(std::make_shared<ScoreInfo>());
    EXPECT_TRUE(package->record().isClear);
    // Passes the popup's answer straight to the handler, as an int since that is how the choice
    // travels, so neither the stars nor the popup's closing has to be waited for.
    handler->OnCloseClearPopup(static_cast<int>(ClearType::Next), true);
    EXPECT_FALSE(nextPackage->record().locked);
    EXPECT_FALSE(nextPackage->levels.front()->record().locked);
    EXPECT_EQ(root->currentPackage, nextPackage);
    EXPECT_EQ(handler->currentlevel, nextPackage->levels.front()) << "played in place";
}

TEST_F(PlaySceneOutcomeTest, TheVeryLastLevelAndTheCloseButtonLeadToTheLevelMap) {
    auto root = Root::Data();
    auto lastPackage = root->packages.back();
    ASSERT_NO_FATAL_FAILURE(Open(lastPackage->levels.back()->levelNumber));
    // There is no package after this one, so Next has no level to open and must lead to the map
    // instead of failing or replaying the level.
    handler->OnCloseClearPopup(static_cast<int>(ClearType::Next), true);
    ASSERT_TRUE(RunUntil([] { return Scene::CurrentScene() && Scene::CurrentScene()->name() == "LevelScene"; }, 120))
        << "no next level anywhere";
}

TEST_F(PlaySceneOutcomeTest, AClosedPopupWithoutAChoiceCountsAsItsCancellingAnswer) {
    auto level = ShippedLevel(0);
    // An empty value instead of a choice. The handler must not read a number from it and must not
    // take it for Next, so the current level stays the same.
    handler->OnCloseClearPopup(engine::Value(), false);
    ASSERT_TRUE(RunUntil([] { return Scene::CurrentScene() && Scene::CurrentScene()->name() == "LevelScene"; }, 120))
        << "a clear popup closed without a choice leads to the map";
    EXPECT_EQ(handler->currentlevel, level);
}

}  // namespace

namespace {

TEST_F(PlaySceneOutcomeTest, AVideoThatNeverAnswersUnlocksTheScreensAndCountsAsCancelled) {
    // The answer would come after a million seconds, far beyond what the test runs. It is set to
    // Completed on purpose: if it ever got through, the rocket would be loaded and the check on
    // the item type would fail.
    engine::AdsService::SetCurrent(std::make_unique<engine::StandInVideoAds>(engine::AdResult::Completed, 1e6f));
    ASSERT_NO_FATAL_FAILURE(Open(10));
    FailAndWaitForTheOffer();
    Click("ContinuePopup", "content/no");
    ASSERT_TRUE(WaitOpen("FailPopup"));
    Click("FailPopup", "content/retry2");
    Frames(2);
    ASSERT_TRUE(Scene::IsLocked());
    // 200 frames of one second each cover at most 200 s, so the screens can be unlocked only by
    // the time-out and not by the video's own end.
    clock().SetDelta(1.0);  // a second a frame, to reach the ads layer's time-out
    ASSERT_TRUE(RunUntil([] { return !Scene::IsLocked(); }, 200)) << "the screens are unlocked without an answer";
    // Back to normal steps before the popup closes and the level starts, whose movements would
    // otherwise pass in one or two frames.
    clock().SetDelta(1.0 / 60);
    ASSERT_TRUE(WaitClosed("FailPopup"));
    ASSERT_TRUE(RunUntil([this] { return pc->State() == GAMESTATE::PLAY && pc->shooter; }, 900)) << "a plain retry";
    Frames(30);
    EXPECT_NE(pc->CurrentItemType(), static_cast<int>(BubbleType::Rocket));
    // The last ad step must be the cancel, so the missing answer is also closed in the event log.
    EXPECT_EQ(Named("RewardAds").back().values[1], "Cancel");
}

class DamagedStoreTest : public PlaySceneOutcomeTest {
protected:
    // The index in the key counts from 0, so this is the second level of the first package, the
    // one that a clear of level 1 opens.
    static constexpr const char* kLevelTwo = "packages.Episode1.levels.1";
    void BeforeLoad() override {
        PlaySceneOutcomeTest::BeforeLoad();
        // Both texts break off in the middle, as after an interrupted write, so neither can be
        // parsed. They are stored before the screen loads, so the wallet and the level data meet
        // them on their first read.
        PlayerPrefs::SetString(kLevelTwo, "{\"locked\":fal");
        PlayerPrefs::SetString(Zorvane::Wallet::kInventoryKey, "[\"coin\", 5");
    }
};

TEST_F(DamagedStoreTest, ADamagedRecordAndWalletStartFreshAndStayStoredUntilTheirOwnersSave) {
    EXPECT_TRUE(log.Contains("Error loading wallet_inventory"));
    EXPECT_EQ(Coins(), 0) << "a fresh wallet";
    // A failed read must leave the stored text alone. Writing the fresh, empty state back at once
    // would destroy the damaged data before anything had changed.
    EXPECT_EQ(PlayerPrefs::GetString(Zorvane::Wallet::kInventoryKey), "[\"coin\", 5") << "kept until the wallet changes";
    auto second = ShippedLevel(1);
    ASSERT_EQ(second->key, kLevelTwo);
    EXPECT_TRUE(second->record().locked) << "a fresh record";
    EXPECT_TRUE(log.Contains(std::string("can't read the record ") + kLevelTwo));
    EXPECT_EQ(PlayerPrefs::GetString(kLevelTwo), "{\"locked\":fal") << "kept until the record is saved";

    // Clearing level 1 unlocks level 2 and so saves the damaged record with new, complete
    // contents.
    handler->OnClear(std::make_shared<ScoreInfo>());
    EXPECT_NE(PlayerPrefs::GetString(kLevelTwo).find("\"locked\":false"), std::string::npos) << "the clear saves it";
    // The new balance is 10: the wallet counts from its fresh 0 and does not add to the 5 in the
    // broken text.
    Zorvane::Wallet::Gain("coin", 10);
    EXPECT_NE(PlayerPrefs::GetString(Zorvane::Wallet::kInventoryKey).find("\"coin\", 10"), std::string::npos);
}

}  // namespace

// A player who leaves while the board is still settling, or while the level's ribbon is
// up, meets neither the ribbon nor a tutorial on the next screen, and no play starts.
TEST_F(PlaySceneOutcomeTest, LeavingBeforePlayStartsStartsNoPlayOverTheNextScreen) {
    for (const bool ribbonUp : {false, true}) {
        SCOPED_TRACE(ribbonUp ? "left under the ribbon" : "left while the board settles");
        // Each round starts from a level in play, so the second one also proves that the return at
        // the end of the first left the screen in order.
        ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 900));
        // Starts the level anew, which puts the screen back into the stretch between loading and
        // play that this test leaves from.
        handler->Init();
        // Under the ribbon the danger is its closing, which starts play; without it the danger is
        // the ready event, which opens the ribbon. The two frames leave the board still settling.
        if (ribbonUp) ASSERT_TRUE(WaitOpen("ReadyRibbonPopup", 900));
        else Frames(2);
        Scene::ChangeTo("LevelScene");
        // The board comes to rest during the way out.
        if (!ribbonUp) pc->onPuzzleReady.Invoke();
        ASSERT_TRUE(RunUntil([] { return Scene::CurrentScene()->name() == "LevelScene" && !Scene::CurrentPopup(); }, 600))
            << "the map, with no popup left over";
        // Two seconds on the map give a delayed popup or start of play the time to appear, which a
        // single look right after the change would miss.
        Frames(120);
        EXPECT_FALSE(Scene::CurrentPopup()) << "nothing opens over the map later";
        EXPECT_NE(pc->State(), GAMESTATE::PLAY);
        // Returns with the normal entry parameter, which both checks that the screen recovers and
        // sets up the next round.
        Scene::ChangeTo("PlayScene", ValueMap{{"isEdit", false}, {"addMoveCount", 0}});
        ASSERT_TRUE(RunUntil([this] { return Scene::CurrentScene()->name() == "PlayScene" && IsReady(); }, 900))
            << "and the play screen starts its level again when entered";
    }
}
