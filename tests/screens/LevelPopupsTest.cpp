// The popups around the level loop on the real main scene file: the continue offer by
// level and continues taken, the coin label, the coin store's rows and purchases, the
// app dialogs and the review chain, and what every popup answers to the Back key or
// when it is opened by name without its parameter.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "OutcomeFixture.h"
#include "data/DataContainer.h"
#include "engine/platform/StandInVideoAds.h"
#include "engine/render/TextMesh.h"
#include "framework/Scene.h"
#include "screens/CoinLabel.h"
#include "screens/ContinuePopupHandler.h"
#include "screens/StoreItem.h"
#include "screens/StorePopupHandler.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/Coffery.h"
#include "services/KELTAHelper.h"
#include "services/Profile.h"

using namespace engine;

namespace {

using screens_test::OutcomeTest;

// Opening a popup through the base fixture does not tell how it ended, so this class records the
// closing callback. Two values are needed: many popups close with a null result, and only the flag
// tells that apart from a popup that has not closed.
class LevelPopupsTest : public OutcomeTest {
protected:
    // Shows a popup as its opener would and keeps what it closes with.
    void OpenAndKeepResult(const std::string& name, const engine::Value& param = {}) {
        // Several tests open more than one popup, so the outcome of the previous one is wiped
        // first.
        closed = false;
        result = engine::Value();
        ASSERT_TRUE(Scene::ShowPopup(name, param, [this](const engine::Value& r) {
            closed = true;
            result = r;
        }));
        // An ASSERT in a helper leaves only the helper, so after a failure here the calling test
        // still runs on.
        ASSERT_TRUE(WaitOpen(name)) << name;
    }
    bool closed = false;
    engine::Value result;
};

// The size drops at 1,000 and again at 10,000, and the cases stand on both sides of each step: 999
// and 1,000, then 9,999 and 10,000. Seven digits get no smaller size than five. The text carries
// thousands separators.
TEST(CoinLabelTest, TheCoinLabelGetsSmallerAsTheCountGrows) {
    struct Case {
        int count;
        float size;
        const char* text;
    };
    for (const Case& c : {Case{0, 5.6f, "0"}, Case{999, 5.6f, "999"}, Case{1000, 4.7f, "1,000"}, Case{9999, 4.7f, "9,999"},
                          Case{10000, 4.0f, "10,000"}, Case{1234567, 4.0f, "1,234,567"}}) {
        TextMesh label;
        CoinLabel::Show(&label, c.count);
        EXPECT_EQ(label.text, c.text) << c.count;
        EXPECT_FLOAT_EQ(label.fontSize, c.size) << c.count;
    }
}

// The counters form a stack in which only the top one is switched on. Plain objects are enough to
// test it, so this fixture needs no scene.
class CoinCounterStackTest : public testing_support::EngineTest {
protected:
    // A screen holding a counter plate, shown.
    static GameObject* CounterOn(const std::string& screen) {
        auto* root = new GameObject(screen);
        auto* plate = new GameObject(screen + "/plate");
        // The plate hangs under a screen of its own, so a test can hide the screen without
        // touching the plate's own switch, as happens when a popup goes away.
        plate->transform()->SetParent(root->transform(), false);
        return plate;
    }
    static std::vector<bool> ShownOf(const std::vector<GameObject*>& counters) {
        std::vector<bool> shown;
        for (GameObject* c : counters) shown.push_back(c->activeSelf());
        return shown;
    }
};

// Raise puts a counter on top and RaiseBeneath puts it at the bottom, so the bar stays below a
// popup that was there first. The stack goes from store to bar, store and then to bar, store,
// booster.
TEST_F(CoinCounterStackTest, OnlyTheTopCounterShowsAndTheBarsLiesBeneathEveryPopupsWhateverTheOrder) {
    GameObject* store = CounterOn("store");
    GameObject* bar = CounterOn("bar");
    GameObject* booster = CounterOn("booster");
    const std::vector<GameObject*> all{bar, store, booster};
    CoinLabel::Raise(store);  // a popup queued before the map's bar enters
    CoinLabel::RaiseBeneath(bar);
    EXPECT_EQ(ShownOf({bar, store}), (std::vector<bool>{false, true}));
    CoinLabel::Raise(booster);
    // The second call is a repeat on purpose: raising the counter that is already on top must not
    // change what is shown.
    CoinLabel::Raise(booster);
    EXPECT_EQ(ShownOf(all), (std::vector<bool>{false, false, true}));
    CoinLabel::Lower(store);  // one beneath leaves: the top stays
    EXPECT_EQ(ShownOf(all), (std::vector<bool>{false, false, true}));
    // The top's screen goes without lowering it: the one beneath takes over.
    booster->transform()->parent()->gameObject()->SetActive(false);
    // With store lowered and booster's screen hidden, only bar is left. Top passes over a counter
    // whose screen is hidden although nobody lowered it.
    EXPECT_EQ(CoinLabel::Top(), bar);
    EXPECT_TRUE(bar->activeSelf());
    CoinLabel::Lower(bar);
    EXPECT_EQ(CoinLabel::Top(), nullptr);
}

struct OfferCase {
    // The name serves both as the suffix of the test's name and as the text printed when a case
    // fails.
    const char* name;
    int taken;
    // Counted from 0, so 29 is level 30 and 30 is level 31.
    int levelNumber;
    bool video;
    bool paid, free, watch;
    // The expected ad reports in order, each written as the place and the action joined by a
    // slash.
    std::vector<std::string> rewardAds;
};
// GoogleTest finds this by its name and signature. Without it a failing case would be printed as
// raw bytes.
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class ContinueOfferTest : public LevelPopupsTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ContinueOfferTest, TheOfferFollowsTheLevelAndTheContinuesTaken) {
    const OfferCase& c = GetParam();
    // The ad service is set before the popup opens, because the offer is laid out then. Cases
    // without a video skip this.
    if (c.video) engine::AdsService::SetCurrent(std::make_unique<engine::StandInVideoAds>());
    Root::Data()->currentLevel = ShippedLevel(c.levelNumber);
    OpenAndKeepResult("ContinuePopup", c.taken);
    EXPECT_EQ(Shown("ContinuePopup", "content/playOn"), c.paid);
    EXPECT_EQ(Shown("ContinuePopup", "content/playOnFree"), c.free);
    EXPECT_EQ(Shown("ContinuePopup", "content/watchAndPlay"), c.watch);
    std::vector<std::string> ads;
    for (const auto& e : Named("RewardAds")) ads.push_back(e.values[0] + "/" + e.values[1]);
    EXPECT_EQ(ads, c.rewardAds);
}

// At level 30 the first continue is free. At level 31 it is paid, with a video as a second choice
// if one is ready, and the missing video is reported as Hide. Once a continue has been taken only
// the paid button is left, video or not, and no ad report is made.
INSTANTIATE_TEST_SUITE_P(
    Offers, ContinueOfferTest,
    ::testing::Values(OfferCase{"Level30First", 0, 29, true, false, true, false, {}},
                      OfferCase{"Level31FirstWithVideo", 0, 30, true, true, false, true, {"ContinuePopup/Show"}},
                      OfferCase{"Level31FirstWithoutVideo", 0, 30, false, true, false, false, {"ContinuePopup/Hide"}},
                      OfferCase{"Level30Again", 1, 29, true, true, false, false, {}},
                      OfferCase{"Level31Again", 1, 30, true, true, false, false, {}}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

// One offer is tried three times: with a video broken off, without a network and with a video
// watched to the end. Only the last may close it.
TEST_F(LevelPopupsTest, TheVideoContinueGivesThreeMovesOnlyWhenWatchedAndAlertsWithoutNetwork) {
    engine::AdsService::SetCurrent(std::make_unique<engine::StandInVideoAds>(engine::AdResult::Skipped, 0.5f));
    Root::Data()->currentLevel = ShippedLevel(30);
    OpenAndKeepResult("ContinuePopup", 0);
    Click("ContinuePopup", "content/watchAndPlay");
    Frames(2);
    EXPECT_TRUE(Scene::IsLocked());
    ASSERT_TRUE(RunUntil([] { return !Scene::IsLocked(); }, 120));
    ASSERT_TRUE(WaitOpen("ContinuePopup")) << "a cancelled video leaves the offer open";
    EXPECT_FALSE(closed);

    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Click("ContinuePopup", "content/watchAndPlay");
    ASSERT_TRUE(WaitOpen("AlertPopup")) << "no network: the alert";
    Click("AlertPopup", "content/ok");
    ASSERT_TRUE(WaitOpen("ContinuePopup"));
    // The network is switched back on before the last attempt, since the setting belongs to the
    // application and not to this test.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

    engine::AdsService::SetCurrent(std::make_unique<engine::StandInVideoAds>(engine::AdResult::Completed, 0.5f));
    Click("ContinuePopup", "content/watchAndPlay");
    ASSERT_TRUE(WaitClosed("ContinuePopup", 200));
    EXPECT_EQ(result.GetInt(-1), static_cast<int>(ContinuePopupHandler::CONTINUEPOPUP_RESULT::ADDTHREEMOVE));
    std::vector<std::string> ads;
    for (const auto& e : Named("RewardAds")) ads.push_back(e.values[1]);
    // Show comes once, when the offer opens. The skipped video adds Impression and Cancel, the
    // attempt without a network only Fail because no video started, and the watched one Impression
    // and Receive. The offer's return after the alert adds no second Show.
    EXPECT_EQ(ads, (std::vector<std::string>{"Show", "Impression", "Cancel", "Fail", "Impression", "Receive"}));
}

// The price is 150. At 149 coins the buy button leads to the store and takes nothing, so a single
// further coin is enough for the purchase, which leaves exactly 0.
TEST_F(LevelPopupsTest, MoreBubblesSellsForCoinsOrOpensTheStore) {
    OpenAndKeepResult("MoreBubblesPopup");
    Zorvane::Wallet::Gain("coin", 149);
    Click("MoreBubblesPopup", "content/buy");
    ASSERT_TRUE(WaitOpen("StorePopup")) << "149 coins are not enough";
    Back();
    ASSERT_TRUE(WaitOpen("MoreBubblesPopup"));
    Zorvane::Wallet::Gain("coin", 1);
    // The coin came in while the popup was open, so its counter has to follow the wallet without
    // being opened again.
    EXPECT_EQ(Part("MoreBubblesPopup", "coinBar/coinText")->GetComponent<TextMesh>()->text, "150");
    Click("MoreBubblesPopup", "content/buy");
    ASSERT_TRUE(WaitClosed("MoreBubblesPopup"));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(result.GetBool());
    EXPECT_EQ(Coins(), 0);
}

// The heights come in the order of the store's own list, which holds just the rows laid out at the
// moment; its length is therefore part of the result.
std::vector<float> RowsShown(StorePopupHandler& store) {
    std::vector<float> ys;
    for (auto& row : store.items) ys.push_back(row->transform()->localPosition().y);
    return ys;
}

TEST_F(LevelPopupsTest, TheCoinStoreShowsRemoveAdsOnlyUntilAdsAreRemoved) {
    Zorvane::Wallet::Gain("coin", 1234567);
    OpenAndKeepResult("StorePopup");
    auto* store = HandlerOf<StorePopupHandler>("StorePopup");
    EXPECT_EQ(store->coincount->text, "1,234,567");
    EXPECT_TRUE(Shown("StorePopup", "content/list/removeads"));
    const std::vector<float> four{0, -1.88f, -3.76f, -5.64f};
    // The count is asserted first because the loop reads four entries by index.
    ASSERT_EQ(RowsShown(*store).size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(RowsShown(*store)[i], four[i], 1e-4f);
    EXPECT_EQ(store->items.front().get(), store->removeads.get());
    EXPECT_EQ(store->storeItems[0]->count, 1500) << "a pack left at 0 takes the catalogue's count";

    Zorvane::Wallet::Gain("adfree", 1);
    EXPECT_FALSE(Shown("StorePopup", "content/list/removeads")) << "the wallet's change lays the rows out again";
    ASSERT_EQ(RowsShown(*store).size(), 3u);
    // The three remaining rows take the first three places of the same list of heights: coin15
    // moves from -1.88 up to 0 and the others follow, leaving no gap at the top.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(RowsShown(*store)[i], four[i], 1e-4f);
    EXPECT_EQ(store->items.front().get(), store->coin15.get());
}

TEST_F(LevelPopupsTest, APurchaseThisDeviceCannotMakeGrantsNothingAndUnlocksTheScreens) {
    OpenAndKeepResult("StorePopup");
    Click("StorePopup", "content/list/coin15/buy");
    EXPECT_TRUE(Scene::IsLocked()) << "the store waits for the answer";
    ASSERT_TRUE(WaitOpen("AlertPopup")) << "the game's alert says that nothing can be bought here";
    Click("AlertPopup", "content/ok");
    ASSERT_TRUE(RunUntil([] { return !Scene::IsLocked(); }, 600)) << "the answer unlocks the screens";
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Named("Buy_Coin").empty());
    // The flag is true as long as the first purchase is still to come, so a failed one must leave
    // it set.
    EXPECT_TRUE(Root::Data()->userdata->record().isFirstBuyIAP);
}

TEST_F(LevelPopupsTest, ABoughtPackFliesItsCoinsAndReportsTheFirstPurchaseOnce) {
    auto* pack = HandlerOf<StorePopupHandler>("StorePopup")->storeItems[0].get();
    // This key names the PlayerPrefs entry that is found at 1 after the purchases. It is set
    // before the popup opens.
    pack->key = "bought_coin15";
    OpenAndKeepResult("StorePopup");
    // Two purchases answered as a store with a paying player would.
    Zorvane::Profile::AllowTestBits(true);
    Zorvane::Profile::SetUserLv(Zorvane::Profile::UserLv() | Zorvane::Profile::DUMMY_IAP);
    // The store is reset after the test bit is set and again after it is cleared, so that nothing
    // made under one setting is used under the other.
    Zorvane::Store::Coffery::Reset();
    // Two purchases separate what happens each time from what happens once: coins and Buy_Coin
    // come twice, 2 * 1500 = 3000, while the report of the first purchase comes once.
    for (int i = 0; i < 2; ++i) {
        Click("StorePopup", "content/list/coin15/buy");
        ASSERT_TRUE(RunUntil([] { return !Scene::IsLocked(); }, 900));
        // The screens unlock before the counter is done, so time is left for the coins to fly and
        // the number to count up.
        Frames(200);
    }
    Zorvane::Profile::SetUserLv(0);
    Zorvane::Profile::AllowTestBits(false);
    Zorvane::Store::Coffery::Reset();
    EXPECT_EQ(Coins(), 3000);
    EXPECT_EQ(HandlerOf<StorePopupHandler>("StorePopup")->coincount->text, "3,000") << "the counter counted up";
    EXPECT_EQ(PlayerPrefs::GetInt("bought_coin15"), 1);
    EXPECT_EQ(Named("Buy_Coin").size(), 2u);
    ASSERT_EQ(Named("FirstBuyIAP").size(), 1u);
    EXPECT_EQ(Named("FirstBuyIAP")[0].Text(), "FirstBuyIAP|Level_1|coin15");
    EXPECT_FALSE(Root::Data()->userdata->record().isFirstBuyIAP);
}

struct BackCase {
    const char* popup;
    // A function and not a value, because the table of cases is built before a test has set up the
    // game data that some parameters are read from. An empty function means no parameter.
    std::function<engine::Value()> param;
    std::optional<int> result;  // none: closes with no result
    // A case fills in this, the number above or neither. With neither, the popup must close with a
    // null result.
    std::optional<bool> boolResult;
};
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.popup; }

class BackKeyTest : public LevelPopupsTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTest, TheBackKeyClosesWithTheCancellingAnswerAndNoButtonSound) {
    const BackCase& c = GetParam();
    OpenAndKeepResult(c.popup, c.param ? c.param() : engine::Value());
    Frames(120);  // past any opening animation
    // Sounds from the opening are dropped, so a button sound found later can only come from the
    // Back key.
    sounds.clear();
    Back();
    ASSERT_TRUE(WaitClosed(c.popup)) << c.popup;
    ASSERT_TRUE(closed);
    if (c.result) EXPECT_EQ(result.GetInt(-1), *c.result) << c.popup;
    else if (c.boolResult) EXPECT_EQ(result.AsBool(), c.boolResult) << c.popup;
    else EXPECT_TRUE(result.IsNull()) << c.popup << " " << result.ToString();
    EXPECT_FALSE(Played("common_button")) << c.popup;
}

// Level 2 comes before the first gift-box level, which is level 4, so no coins have to be claimed
// before the Back key can close the popup.
engine::Value ClearOfLevelTwo() {
    auto level = Root::Data()->packages[0]->levels[1];
    return engine::ValueArray{engine::Value::Payload(level), engine::Value::Payload(std::make_shared<ScoreInfo>()), false,
                              false};
}
engine::Value LevelOne() { return engine::Value::Payload(Root::Data()->packages[0]->levels[0]); }

// The expected answers are those of backing out: 1 for the clear popup, 2 for the continue and
// fail popups, 0 for staying in the game and false for no extra bubbles. The other popups return
// nothing. The names double as test names, where GoogleTest allows no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Popups, BackKeyTest,
    ::testing::Values(BackCase{"ClearPopup", ClearOfLevelTwo, 1, {}}, BackCase{"ContinuePopup", [] { return engine::Value(0); }, 2, {}},
                      BackCase{"FailPopup", LevelOne, 2, {}}, BackCase{"StarBoxPopup", nullptr, {}, {}},
                      BackCase{"RewardPopup", nullptr, {}, {}}, BackCase{"StorePopup", nullptr, {}, {}},
                      BackCase{"MoreBubblesPopup", nullptr, {}, false}, BackCase{"ExitPopup", nullptr, 0, {}},
                      BackCase{"AlertPopup", nullptr, {}, {}}, BackCase{"HavingFunPopup", nullptr, {}, {}},
                      BackCase{"RatePopup", nullptr, {}, {}}, BackCase{"FeedBackPopup", nullptr, {}, {}},
                      BackCase{"HavingFunCompletePopup", nullptr, {}, {}}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.popup); });

// Opened by name, as the automation bridge opens them: no parameter.
class OpenedByNameTest : public LevelPopupsTest, public ::testing::WithParamInterface<const char*> {};

// A missing parameter must not leave a popup that cannot be closed. The popup still opens, logs a
// message starting with its own name, and answers the Back key after its opening animation.
TEST_P(OpenedByNameTest, APopupWithoutItsParameterLogsTheProblemAndStillCloses) {
    const std::string name = GetParam();
    ASSERT_TRUE(Scene::ShowPopup(name));
    ASSERT_TRUE(WaitOpen(name));
    EXPECT_TRUE(log.Contains(name + " : ")) << "the problem is logged";
    Frames(120);
    Back();
    ASSERT_TRUE(WaitClosed(name)) << "and the popup still closes";
    EXPECT_EQ(Coins(), 0) << "nothing is granted";
}

INSTANTIATE_TEST_SUITE_P(Popups, OpenedByNameTest,
                         ::testing::Values("ClearPopup", "ContinuePopup", "FailPopup", "RewardPopup"));

// A missing count is not read as 0 continues taken, which at level 30 would bring up the free
// button instead of the paid one.
TEST_F(LevelPopupsTest, TheContinueOfferOpenedByNameOffersOnlyThePaidContinue) {
    ASSERT_TRUE(Scene::ShowPopup("ContinuePopup"));
    ASSERT_TRUE(WaitOpen("ContinuePopup"));
    EXPECT_TRUE(Shown("ContinuePopup", "content/playOn"));
    EXPECT_FALSE(Shown("ContinuePopup", "content/playOnFree"));
}

TEST_F(LevelPopupsTest, BothWaysThroughTheReviewPromptEndInThanksAndMarkItHandled) {
    for (const char* way : {"review", "mail"}) {
        // The first way through sets this flag, so it is cleared again before the second, or the
        // check in the middle would fail.
        Root::Data()->userdata->record().isOpendReview = false;
        OpenAndKeepResult("HavingFunPopup");
        Click("HavingFunPopup", std::string("content/") + way);
        const char* next = std::string(way) == "review" ? "RatePopup" : "FeedBackPopup";
        ASSERT_TRUE(WaitOpen(next)) << way;
        EXPECT_FALSE(Root::Data()->userdata->record().isOpendReview) << "not yet handled";
        Click(next, std::string(way) == "review" ? "content/rate" : "content/mail");
        // This device has no store page or help site; the alert saying so comes over the thanks.
        ASSERT_TRUE(WaitOpen("AlertPopup")) << way;
        // The alert lies over the thanks, so it has to be closed before the popup beneath can be
        // reached.
        Click("AlertPopup", "content/ok");
        ASSERT_TRUE(WaitOpen("HavingFunCompletePopup")) << way;
        EXPECT_TRUE(Root::Data()->userdata->record().isOpendReview) << way;
        // The flag must also be in the saved text and not only in memory, or the prompt would come
        // back after a restart.
        EXPECT_NE(PlayerPrefs::GetString(Root::Data()->userdata->GetKey()).find("\"isOpendReview\":true"), std::string::npos);
        Click("HavingFunCompletePopup", "content/ok");
        ASSERT_TRUE(WaitClosed("HavingFunCompletePopup"));
    }
}

TEST_F(LevelPopupsTest, ClosingTheReviewPromptEarlyLeavesItForALaterClear) {
    OpenAndKeepResult("HavingFunPopup");
    Click("HavingFunPopup", "content/close");
    ASSERT_TRUE(WaitClosed("HavingFunPopup"));
    EXPECT_FALSE(Root::Data()->userdata->record().isOpendReview);
}

TEST_F(LevelPopupsTest, QuitInTheExitPopupEndsTheRunAndStayDoesNot) {
    OpenAndKeepResult("ExitPopup");
    Click("ExitPopup", "content/stay");
    ASSERT_TRUE(WaitClosed("ExitPopup"));
    // The -1 is the fallback handed to GetInt, so a missing result cannot pass for the 0 that
    // means staying.
    EXPECT_EQ(result.GetInt(-1), 0);
    EXPECT_FALSE(engine->quitting());
    OpenAndKeepResult("ExitPopup");
    Click("ExitPopup", "content/quit");
    // This is checked right after the click, with no wait for the popup to close, because the run
    // is ending.
    EXPECT_TRUE(engine->quitting()) << "the loop ends after this frame";
}

}  // namespace
