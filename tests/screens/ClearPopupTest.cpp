// The clear popup's level-clear gift box and the star box, on the real main scene file:
// the box schedule by cleared levels, its coins granted and saved, Claim and the
// tripled reward after a video, and the star box below and from 20 stars.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "OutcomeFixture.h"
#include "data/DataContainer.h"
#include "engine/platform/StandInVideoAds.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "framework/Scene.h"
#include "screens/ClearPopupHandler.h"
#include "screens/RewardPopupHandler.h"
#include "screens/StarBoxIndicator.h"
#include "screens/StarBoxPopupHandler.h"
#include "ui/Progress.h"

using namespace engine;

namespace {

using screens_test::OutcomeTest;

// Checks the gift box and star box arithmetic on bare handlers first, then the popups themselves
// in a running scene. The scene tests write clears and stars straight into the level records, open
// a popup with its payload, and run frames until a button or flag appears. Records must be set
// before the popup opens, because opening it reads them and grants the gift box's coins. Results
// are read from three places that can differ for a while: the handler's labels, the wallet, and
// the text saved in PlayerPrefs.
TEST(GiftBoxSchedule, BoxesOpenAtFourThenEveryEightClearedLevelsWithTheirCoins) {
    ClearPopupHandler popup;
    const std::map<int, int> boxes{{4, 10}, {12, 10}, {20, 20}, {28, 20}, {36, 30}, {44, 30}};
    for (int n = 1; n <= 45; ++n) {
        const bool opens = boxes.count(n) > 0;
        EXPECT_EQ(ClearPopupHandler::Percent(n) == 100, opens) << n << " cleared levels";
        if (opens) EXPECT_EQ(popup.BoxCoins(n), boxes.at(n)) << n << " cleared levels";
    }
    EXPECT_EQ(ClearPopupHandler::Percent(1), 25);
    EXPECT_EQ(ClearPopupHandler::Percent(3), 75);
    EXPECT_EQ(ClearPopupHandler::Percent(5), 12.5f);
    EXPECT_EQ(ClearPopupHandler::Percent(11), 87.5f);
}

TEST(StarBoxReward, TheBoxPaysMoreForEveryBoxOpenedBefore) {
    // The key is the number of stars already spent, 20 to a box. The pay steps up at 40 and 80
    // spent stars and stays at 15 from there on; a negative count pays like zero.
    const std::map<int, int> coins{{0, 5}, {20, 5}, {40, 10}, {60, 10}, {80, 15}, {100, 15}, {1000, 15}, {-20, 5}};
    for (const auto& [used, expected] : coins) EXPECT_EQ(RewardPopupHandler::RewardFor(used), expected) << used;
}

// Arranges cleared levels in the records and opens the clear popup over them; the parameterized
// fixtures below build on it.
class ClearPopupTest : public OutcomeTest {
protected:
    // Clears the first n levels of the first package in the records.
    void ClearFirst(int n, int stars = 1) {
        // The index is not checked, so n must fit in the first package. isGainReward is left
        // alone, which lets a test see whether the popup sets it.
        auto package = Root::Data()->packages[0];
        for (int i = 0; i < n; ++i) {
            auto& r = package->levels[static_cast<std::size_t>(i)]->record();
            r.locked = false;
            r.isClear = true;
            r.starCount = stars;
        }
    }
    // The index counts from zero: LevelAt(3) is the fourth level.
    std::shared_ptr<Data::Level> LevelAt(int i) const { return Root::Data()->packages[0]->levels[static_cast<std::size_t>(i)]; }
    // Opens the popup as the play screen does after the clear of level i.
    void OpenFor(int i, bool isFirstClear, bool isEdit = false, int stars = 3) {
        auto info = std::make_shared<ScoreInfo>();
        info->star = stars;
        info->score = 12345;
        // The payload is positional: level, score, first clear, editor play test. A failed ASSERT
        // here leaves this helper but not the test that called it.
        ASSERT_TRUE(Scene::ShowPopup("ClearPopup", engine::ValueArray{engine::Value::Payload(LevelAt(i)),
                                                                        engine::Value::Payload(info), isFirstClear, isEdit}));
        ASSERT_TRUE(WaitOpen("ClearPopup"));
    }
    ClearPopupHandler* Popup() { return HandlerOf<ClearPopupHandler>("ClearPopup"); }
};

// Four clears make Percent(4) equal 100, so opening the popup for index 3 as a first clear opens
// the box. The wallet is paid at once, while the labels and the bar catch up during the animation.
TEST_F(ClearPopupTest, TheFourthClearedLevelOpensTheBoxWithTenCoinsGrantedAndSavedOnEntry) {
    ClearFirst(4);
    OpenFor(3, true);
    EXPECT_EQ(Coins(), 10) << "the coins are granted on entry";
    EXPECT_TRUE(LevelAt(3)->record().isGainReward);
    EXPECT_NE(PlayerPrefs::GetString(LevelAt(3)->key).find("\"isGainReward\":true"), std::string::npos);
    EXPECT_NE(PlayerPrefs::GetString(Zorvane::Wallet::kInventoryKey).find("\"coin\", 10"), std::string::npos)
        << "the wallet is saved: " << PlayerPrefs::GetString(Zorvane::Wallet::kInventoryKey);
    EXPECT_EQ(Popup()->coinText->text, "0") << "the counter starts from the coins before the box";
    EXPECT_FALSE(Popup()->isCloseable);
    // 75 is Percent(3), the state before this clear.
    EXPECT_EQ(Popup()->progress->Percent(), 75) << "the bar starts from the previous count";

    ASSERT_TRUE(RunUntil([this] { return Shown("ClearPopup", "content/claim2"); }, 300)) << "a single Claim below level 30";
    EXPECT_FALSE(Shown("ClearPopup", "content/doubleReward"));
    EXPECT_EQ(Popup()->rewardCoinText->text, "10");
    EXPECT_TRUE(Shown("ClearPopup", "top"));
    EXPECT_EQ(Popup()->progress->Percent(), 0);
    Click("ClearPopup", "content/next");
    // Two frames give a wrongly accepted press time to start closing the popup.
    Frames(2);
    EXPECT_TRUE(Scene::IsPopupOpen("ClearPopup")) << "Next waits for the claim";
    Click("ClearPopup", "content/claim2");
    ASSERT_TRUE(RunUntil([this] { return Popup()->isCloseable; }, 400)) << "the coin flight ends";
    EXPECT_FALSE(Shown("ClearPopup", "content/claim2"));
    // The popup may be closed before the counter has finished, so the label gets another 60
    // frames.
    Frames(60);
    EXPECT_EQ(Popup()->coinText->text, "10") << "the counter counted up";
    EXPECT_EQ(Coins(), 10) << "claiming grants nothing more";
    Click("ClearPopup", "content/next");
    ASSERT_TRUE(WaitClosed("ClearPopup"));
}

// One outcome of the video offer: how the video ends, whether the network is there when the button
// is pressed, the wallet's total afterwards, and the "RewardAds" steps in order.
struct DoubleCase {
    const char* name;
    engine::AdResult video;
    bool reachable;
    int coins;
    std::vector<std::string> rewardAds;
};
// GoogleTest picks this up to print the case by name in failure messages instead of as raw bytes.
void PrintTo(const DoubleCase& c, std::ostream* os) { *os << c.name; }

class DoubleRewardTest : public ClearPopupTest, public ::testing::WithParamInterface<DoubleCase> {};

TEST_P(DoubleRewardTest, FromLevelThirtyAVideoTriplesTheBox) {
    const DoubleCase& c = GetParam();
    engine::AdsService::SetCurrent(std::make_unique<engine::StandInVideoAds>(c.video, 0.5f));
    // Level 36 cleared as the 36th: a box of 30.
    auto root = Root::Data();
    int cleared = 0;
    std::shared_ptr<Data::Level> level;
    // Clears levels in package order until 36 are done, which may run past the first package. The
    // break leaves the inner loop alone, so later packages are still unlocked, and level stays on
    // the 36th.
    for (const auto& package : root->packages) {
        package->record().locked = false;
        for (const auto& l : package->levels) {
            if (cleared == 36) break;
            l->record().locked = false;
            l->record().isClear = true;
            level = l;
            ++cleared;
        }
    }
    // Fails early if the packages hold fewer than 36 levels.
    ASSERT_EQ(cleared, 36);
    // levelNumber counts from zero, so 29 is level 30.
    ASSERT_GE(level->levelNumber, 29);
    auto info = std::make_shared<ScoreInfo>();
    ASSERT_TRUE(Scene::ShowPopup("ClearPopup", engine::ValueArray{engine::Value::Payload(level),
                                                                    engine::Value::Payload(info), true, false}));
    ASSERT_TRUE(WaitOpen("ClearPopup"));
    // The plain box of 30 is already in the wallet before the player chooses, so a cancelled or
    // failed video takes nothing away.
    EXPECT_EQ(Coins(), 30);
    ASSERT_TRUE(RunUntil([this] { return Shown("ClearPopup", "content/claim"); }, 400));
    EXPECT_TRUE(Shown("ClearPopup", "content/doubleReward"));
    // The network goes away after the offer is on screen, so the press itself has to meet the
    // failure.
    if (!c.reachable) engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Click("ClearPopup", "content/doubleReward");
    // Waits for the scene lock to go as well as for the popup to be closeable, so that the wallet
    // and the events are read once the flow has settled.
    ASSERT_TRUE(RunUntil([this] { return Popup()->isCloseable && !Scene::IsLocked(); }, 600));
    EXPECT_EQ(Coins(), c.coins);
    std::vector<std::string> ads;
    // The first value names the placement and the second the step; events of other placements are
    // left out.
    for (const auto& e : Named("RewardAds"))
        if (e.values[0] == "LevelClearBox") ads.push_back(e.values[1]);
    EXPECT_EQ(ads, c.rewardAds);
}

// A watched video adds 60 to the 30 granted on entry, giving 90. Without a network the video's
// Completed result is not reached: "Fail" follows "Show" with no "Impression". The lambda turns
// the names into test name suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Videos, DoubleRewardTest,
    ::testing::Values(DoubleCase{"Watched", engine::AdResult::Completed, true, 90, {"Show", "Impression", "Receive"}},
                      DoubleCase{"Cancelled", engine::AdResult::Skipped, true, 30, {"Show", "Impression", "Cancel"}},
                      DoubleCase{"NoNetwork", engine::AdResult::Completed, false, 30, {"Show", "Fail"}}),
    [](const ::testing::TestParamInfo<DoubleCase>& info) { return info.param.name; });

// The records are those of the fourth clear, which would open a box, but the first-clear flag is
// false. Percent(4) is 100, yet the bar must read 0.
TEST_F(ClearPopupTest, AReplayOpensNoBoxAndClosesAtOnceWithTheBarWhereItStands) {
    ClearFirst(4);
    OpenFor(1, false);
    EXPECT_TRUE(Popup()->isCloseable);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Popup()->progress->Percent(), 0) << "a completed box shows empty, not full";
    // Long enough for a late claim button to show itself.
    Frames(120);
    EXPECT_FALSE(Shown("ClearPopup", "content/claim2"));
    Click("ClearPopup", "content/close");
    ASSERT_TRUE(WaitClosed("ClearPopup"));
}

// Same records and first-clear flag as the test that pays ten coins; the editor flag alone makes
// the difference.
TEST_F(ClearPopupTest, APlayTestFromTheEditorGrantsNoBox) {
    ClearFirst(4);
    OpenFor(3, true, true);
    Frames(200);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(LevelAt(3)->record().isGainReward);
    EXPECT_FALSE(Shown("ClearPopup", "content/claim2"));
}

// Stars earned and spent, with the label and the bar fill they should give.
struct StarCase {
    int earned, used;
    const char* label;
    float percent;
};
void PrintTo(const StarCase& c, std::ostream* os) { *os << c.earned << " earned, " << c.used << " used"; }

class StarBoxPopupTest : public ClearPopupTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarBoxPopupTest, TellsHowFarTheBoxIsFilled) {
    const StarCase& c = GetParam();
    // Three stars a level, the rest on the last one.
    auto levels = Root::Data()->packages[0]->levels;
    // 25 stars become eight levels of three and one of one; 0 stars write nothing. The largest
    // case, 30, needs ten levels in the package.
    for (int i = 0, left = c.earned; left > 0; ++i, left -= 3) levels[static_cast<std::size_t>(i)]->record().starCount = std::min(left, 3);
    Root::Data()->userdata->record().useStarCount = c.used;
    ASSERT_TRUE(Scene::ShowPopup("StarBoxPopup"));
    ASSERT_TRUE(WaitOpen("StarBoxPopup"));
    auto* popup = HandlerOf<StarBoxPopupHandler>("StarBoxPopup");
    EXPECT_EQ(popup->starText->text, c.label);
    EXPECT_FLOAT_EQ(popup->starProgress->Percent(), c.percent);
}

// The label shows earned minus used, not below zero, over 20. The bar shows the progress within
// the current box: 25 unspent stars read "25/20", but the bar stands at 25 percent, the 5 stars
// beyond the full box. 10 earned with 40 used gives zero for both.
INSTANTIATE_TEST_SUITE_P(Stars, StarBoxPopupTest,
                         ::testing::Values(StarCase{0, 0, "0/20", 0}, StarCase{19, 0, "19/20", 95},
                                           StarCase{25, 0, "25/20", 25}, StarCase{30, 20, "10/20", 50},
                                           StarCase{10, 40, "0/20", 0}));

TEST_F(ClearPopupTest, BelowTwentyStarsTheStarBoxShowsItsGaugeAndOpensTheStarBoxPopup) {
    ClearFirst(6, 3);  // 18 stars
    OpenFor(5, false);
    EXPECT_EQ(Popup()->starText->text, "18/20");
    EXPECT_TRUE(Shown("ClearPopup", "content/starRow/aniStarBox/starBox/closed"));
    EXPECT_FALSE(Shown("ClearPopup", "content/starRow/aniStarBox/starBox/open"));
    // 18 of 20 stars leave a tenth open, so a mask 2.3 wide when empty shrinks to 0.23.
    EXPECT_NEAR(Popup()->mask->size.x, 2.3f * 0.1f, 1e-5f) << "the mask covers the unfilled tenth";
    EXPECT_FALSE(Popup()->starBoxIndicator().shakeSeq.IsActive());
    Click("ClearPopup", "content/starRow/aniStarBox");
    ASSERT_TRUE(WaitOpen("StarBoxPopup"));
}

// With 21 unspent stars the same press that opens StarBoxPopup below 20 leads to RewardPopup. Next
// and Back are both held until the player has met the opening hint.
TEST_F(ClearPopupTest, FromTwentyStarsTheBoxShakesHintsAndItsRewardPopupPaysOnce) {
    ClearFirst(7, 3);  // 21 stars, none spent
    OpenFor(6, false);
    EXPECT_TRUE(Shown("ClearPopup", "content/starRow/aniStarBox/starBox/open"));
    EXPECT_FALSE(Shown("ClearPopup", "content/starRow/aniStarBox/starBox/closed/gauge/mask"));
    EXPECT_TRUE(Popup()->starBoxIndicator().shakeSeq.IsActive()) << "the full box shakes";
    EXPECT_TRUE(Popup()->isShowStarBoxOpenTutorial);
    Click("ClearPopup", "content/next");
    Frames(2);
    EXPECT_TRUE(Scene::IsPopupOpen("ClearPopup")) << "Next waits for the opening hint";
    ASSERT_TRUE(RunUntil([this] { return Shown("ClearPopup", "content/starRow/starBoxOpenTutorial"); }, 200));
    Back();
    EXPECT_TRUE(Scene::IsPopupOpen("ClearPopup")) << "the Back key waits while the hint shows";

    Click("ClearPopup", "content/starRow/aniStarBox");
    ASSERT_TRUE(WaitOpen("RewardPopup"));
    auto* reward = HandlerOf<RewardPopupHandler>("RewardPopup");
    // No stars were spent before, so RewardFor(0) gives 5.
    EXPECT_EQ(reward->rewardCoinText->text, "5");
    ASSERT_TRUE(RunUntil([] { return Shown("RewardPopup", "content/claim"); }, 120)) << "the claim shows after the box";
    Click("RewardPopup", "content/claim");
    // No frame runs between the two presses, so the second one arrives before the popup has had
    // time to close. Paying it too would make 10 coins.
    Click("RewardPopup", "content/claim");
    ASSERT_TRUE(WaitClosed("RewardPopup", 400)) << "the popup closes itself after the coins";
    EXPECT_EQ(Coins(), 5) << "two presses grant once";
    EXPECT_EQ(Root::Data()->userdata->record().useStarCount, 20);
    EXPECT_NE(PlayerPrefs::GetString(Root::Data()->userdata->GetKey()).find("\"useStarCount\":20"), std::string::npos);
    ASSERT_TRUE(WaitOpen("ClearPopup"));
    // 21 stars less the 20 spent leave 1, which also ends the hint and the shaking.
    EXPECT_EQ(Popup()->starText->text, "1/20") << "the indicator follows the spent stars";
    EXPECT_FALSE(Shown("ClearPopup", "content/starRow/starBoxOpenTutorial")) << "the hint is gone";
    EXPECT_FALSE(Popup()->starBoxIndicator().shakeSeq.IsActive());
    EXPECT_EQ(Popup()->coinText->text, "5");
}

}  // namespace
