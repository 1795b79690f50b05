// The stand-in rewarded video on the real popups: each video watched to its end counts
// one of the day's five rewards; once five are used, no popup offers a video until the
// next local day. A video that ends without its reward counts nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "OutcomeFixture.h"
#include "data/DataContainer.h"
#include "engine/platform/StandInVideoAds.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/DateTimeHelper.h"
#include "framework/Scene.h"
#include "screens/ContinuePopupHandler.h"
#include "services/RewardVideoAd.h"

namespace {

using engine::Value;

class RewardedVideoLimitTest : public screens_test::OutcomeTest {
protected:
    void SetUp() override {
        // Before the start-up, which opens the day's period.
        SetLocalTime(std::chrono::hours{10});
        OutcomeTest::SetUp();
        Root::Data()->currentLevel = ShippedLevel(30);
    }
    void TearDown() override {
        Zorvane::DateTimeHelper::SetUtcClock(nullptr);
        OutcomeTest::TearDown();
    }
    // The clock stands at that time of 1 June 2026, local time, plus the days given.
    static void SetLocalTime(std::chrono::hours at, int days = 0) {
        using namespace std::chrono;
        const auto local = time_point_cast<Zorvane::TimeSpan>(sys_days(year_month_day{year(2026), month(6), day(1)}) +
                                                              days * 24h + at);
        const auto utc = local - (Zorvane::DateTimeHelper::ToLocalTime(local) - local);
        Zorvane::DateTimeHelper::SetUtcClock([utc] { return utc; });
    }
    // The first out-of-moves on level 31: is the video continue offered?
    bool ContinueOffersAVideo() {
        EXPECT_TRUE(Scene::ShowPopup("ContinuePopup", 0, [this](const Value& r) { result = r.GetInt(-1); }));
        EXPECT_TRUE(WaitOpen("ContinuePopup"));
        return Shown("ContinuePopup", "content/watchAndPlay");
    }
    void Watch(engine::AdResult video) {
        engine::AdsService::SetCurrent(std::make_unique<engine::StandInVideoAds>(video, 0.5f));
        Click("ContinuePopup", "content/watchAndPlay");
        ASSERT_TRUE(RunUntil([] { return !Scene::IsLocked(); }, 200)) << "the video answers";
    }
    void CloseContinue() {
        if (Scene::IsPopupOpen("ContinuePopup")) Click("ContinuePopup", "content/no");
        ASSERT_TRUE(WaitClosed("ContinuePopup"));
    }
    std::vector<std::string> Offers() const {
        std::vector<std::string> out;
        for (const auto& e : Named("RewardAds"))
            if (e.values[1] == "Show" || e.values[1] == "Hide") out.push_back(e.values[1]);
        return out;
    }

    int result = -1;
};

TEST_F(RewardedVideoLimitTest, FiveWatchedVideosUseUpTheDayAndTheNextDayOffersThemAgain) {
    engine::AdsService::SetCurrent(std::make_unique<engine::StandInVideoAds>(engine::AdResult::Completed, 0.5f));
    ASSERT_TRUE(ContinueOffersAVideo());
    Watch(engine::AdResult::Skipped);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(RewardVideoAd::rewardCountKey), 0) << "a video without its reward counts nothing";
    CloseContinue();
    for (int video = 1; video <= RewardVideoAd::DAILY_REWARD_COUNT; ++video) {
        SCOPED_TRACE("video " + std::to_string(video));
        ASSERT_TRUE(ContinueOffersAVideo());
        Watch(engine::AdResult::Completed);
        ASSERT_TRUE(WaitClosed("ContinuePopup"));
        EXPECT_EQ(result, static_cast<int>(ContinuePopupHandler::CONTINUEPOPUP_RESULT::ADDTHREEMOVE));
        EXPECT_EQ(engine::PlayerPrefs::GetInt(RewardVideoAd::rewardCountKey), video);
    }
    events.clear();
    SetLocalTime(std::chrono::hours{23}, 0);
    EXPECT_FALSE(ContinueOffersAVideo()) << "the sixth of the day is not offered";
    EXPECT_TRUE(Shown("ContinuePopup", "content/playOn")) << "the paid continue still is";
    CloseContinue();
    EXPECT_FALSE(RewardVideoAd::IsAvailableReward());

    SetLocalTime(std::chrono::hours{0}, 1);
    EXPECT_TRUE(ContinueOffersAVideo()) << "after local midnight a new day begins";
    CloseContinue();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(RewardVideoAd::rewardCountKey), 0);
    EXPECT_EQ(Offers(), (std::vector<std::string>{"Hide", "Show"}));
}

}  // namespace
