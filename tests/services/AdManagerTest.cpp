// The ads facade and the rewarded videos: Run and Stop, the skip-once flag and the
// timed skip window, interstitials that never come on the desktop, the stand-in
// video and what its ends pay, a show that never answers, and the daily video count.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FakeAds.h"
#include "engine/platform/StandInVideoAds.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "framework/DateTimeHelper.h"
#include "framework/IHandlerBase.h"
#include "framework/Scene.h"
#include "services/AdManager.h"
#include "services/Context.h"
#include "services/Profile.h"
#include "services/RewardVideoAd.h"
#include "support/EngineFixture.h"

namespace {

using engine::AdResult;
using engine::LogCapture;
using engine::PlayerPrefs;

// A scene with nothing in it. It implements IGameScene so that Scene can enter it and give
// CurrentScene() a value; the three handlers stay empty because these tests only look at the lock.
class AdsTestScene : public engine::Behaviour, public IGameScene {
public:
    void DoDataExchange() override {}
    void OnEnterScene(const engine::Value&) override {}
    void OnLeaveScene() override {}
};

}  // namespace

ENGINE_REGISTER_PLAIN(AdsTestScene, engine::Behaviour, "AdsTestScene")

namespace {

// Each test gets a new facade on its own game object, with no ad service set and the facade not
// running. A test chooses its own network with UseStandIn or UseFake and calls Run itself where it
// needs it.
class AdManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Close();
        Zorvane::Profile::Reload();
        engine::AdsService::SetCurrent(nullptr);
        ads = (new engine::GameObject("Ads"))->AddComponent<AdManager>();
        // The facade's debug lines are written while the level has LOG_LOCAL.
        Zorvane::Profile::SetUserLv(Zorvane::Profile::DEFAULT_USER_LV | Zorvane::Profile::LOG_LOCAL);
    }
    void TearDown() override {
        // The ad service, reachability, clock and user level are static and outlive the fixture,
        // so each one is put back here, including those that only some tests change.
        engine::AdsService::SetCurrent(nullptr);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Zorvane::DateTimeHelper::SetUtcClock({});
        Zorvane::Profile::SetUserLv(Zorvane::Profile::DEFAULT_USER_LV);
        PlayerPrefs::Close();
        EngineTest::TearDown();
    }
    // A game scene entered, so that a shown ad locks the screens.
    void EnterScene() {
        // The scene hangs under GameScene and has its own cam and curtain, while PopupWnd and
        // UIOverlay are made without a parent. All of them have to exist before ChangeTo is
        // called.
        auto* root = new engine::GameObject("GameScene");
        for (const char* name : {"PopupWnd", "UIOverlay"}) new engine::GameObject(name);
        auto* scene = new engine::GameObject("SceneA");
        scene->transform()->SetParent(root->transform(), false);
        scene->AddComponent<AdsTestScene>();
        auto* cam = new engine::GameObject("cam");
        cam->transform()->SetParent(scene->transform(), false);
        auto* curtain = new engine::GameObject("curtain");
        curtain->transform()->SetParent(scene->transform(), false);
        Scene::TransitionName("Delay");
        // With a change time of 0 the three frames below are enough to finish the transition. A
        // longer time would leave the screens locked by the change itself, and the lock checks of
        // the video tests would mean nothing.
        Scene::SceneChangeTime(0);
        Scene::ChangeTo("SceneA");
        Frames(3);
        // A fatal assertion in a helper returns from the helper only. The test body goes on, but
        // it is already marked as failed.
        ASSERT_NE(Scene::CurrentScene(), nullptr);
        ASSERT_FALSE(Scene::IsLocked());
    }
    engine::StandInVideoAds& UseStandIn(AdResult result, float seconds) {
        auto standIn = std::make_unique<engine::StandInVideoAds>(result, seconds);
        // Taken before the move, because standIn is null afterwards.
        engine::StandInVideoAds& kept = *standIn;
        engine::AdsService::SetCurrent(std::move(standIn));
        return kept;
    }
    // Like UseStandIn, but with a network whose readiness and answers the test scripts itself.
    // Here too the service is the owner.
    engine::FakeAds& UseFake() {
        auto fake = std::make_unique<engine::FakeAds>();
        engine::FakeAds& kept = *fake;
        engine::AdsService::SetCurrent(std::move(fake));
        return kept;
    }

    // Not owned: the component belongs to its game object, and the pointer dangles once that
    // object is destroyed.
    AdManager* ads = nullptr;
};

TEST_F(AdManagerTest, RunSetsTheUsedKindsFromItsModeExceptForAllModesAndABigMouthRunsNoAds) {
    ads->useBanner = true;
    // The two modes combine to 272. kAllModes is 273, and that value is treated differently
    // further down.
    ads->Run(AdManagerMode::Video | AdManagerMode::Interstitial);
    EXPECT_TRUE(ads->Running());
    EXPECT_EQ(ads->mode, 272);
    EXPECT_TRUE(ads->useVideo && ads->useInterstitial);
    EXPECT_FALSE(ads->useBanner);
    // The capture starts after the first Run, so what it holds comes from the refused second Run
    // and the steps after it.
    LogCapture log;
    ads->Run(AdManagerMode::Banner);
    EXPECT_TRUE(log.Contains("AdManager.Run Already Running!!"));
    EXPECT_EQ(ads->mode, 272);

    ads->Stop();
    EXPECT_FALSE(ads->Running());
    ads->Stop();
    EXPECT_TRUE(log.Contains("AdManager.Stop AdManager is not running.."));
    // Both flags are set to the opposite of what the first Run left (video on, banner off). Had
    // Run derived them from 273, all three would be on; instead video stays off.
    ads->useBanner = true;
    ads->useVideo = false;
    ads->Run(AdManager::kAllModes);
    EXPECT_TRUE(ads->useBanner && !ads->useVideo && ads->useInterstitial) << "273 leaves the three flags as they were";
    EXPECT_TRUE(log.Contains("AdManager.Run use Video : False, Interstiial : True, Banner : True"));

    ads->Stop();
    // LOG_LOCAL has to stay in the level beside BIG_MOUTH, because the refusal is checked through
    // a debug line. The Stop before it matters too: a facade still running would fail the
    // Running() check.
    Zorvane::Profile::SetUserLv(Zorvane::Profile::DEFAULT_USER_LV | Zorvane::Profile::LOG_LOCAL |
                                Zorvane::Profile::BIG_MOUTH);
    ads->Run(272);
    EXPECT_FALSE(ads->Running());
    EXPECT_TRUE(log.Contains("AdManager.Run - Stop because user is BigMouth."));
}

TEST_F(AdManagerTest, TheSkipOnceFlagIsUsedUpOnlyByAQuestionWhileRunning) {
    // Set before Run on purpose: the flag must survive a question asked while stopped and still be
    // there for the first one asked while running.
    ads->SkipInterstitialOnce();
    LogCapture log;
    EXPECT_FALSE(ads->IsPossibleToShowInterstitial("LevelScene", true));
    EXPECT_TRUE(log.Contains("AdManager.IsPossibleToShowInterstitial Running is false"));
    EXPECT_TRUE(ads->skipInterstitial) << "not used while stopped";
    ads->Run(272);
    EXPECT_FALSE(ads->IsPossibleToShowInterstitial("LevelScene", true));
    // No ad service is set in this test, so the answer could be false without the flag. The log
    // line is what shows that the flag decided it.
    EXPECT_TRUE(log.Contains("Flag skipInterstitial is true."));
    EXPECT_FALSE(ads->skipInterstitial);
}

TEST_F(AdManagerTest, ASkipWindowHoldsInterstitialsBackForItsSecondsOfRealTime) {
    engine::FakeAds& network = UseFake();
    network.SetReady(engine::AdKind::Interstitial, true);
    ads->Run(272);
    EXPECT_TRUE(ads->IsPossibleToShowInterstitial("LevelScene", true)) << "a network with one ready";
    // One frame is now one second, so the frame counts below read as seconds: 49 is inside the
    // window of 50, and 49 + 2 = 51 is past it.
    clock().SetDelta(1);
    ads->SkipInterstitial(50);
    Frames(49);
    EXPECT_FALSE(ads->IsPossibleToShowInterstitial("LevelScene", true)) << "49 s into the window";
    Frames(2);
    EXPECT_TRUE(ads->IsPossibleToShowInterstitial("LevelScene", true)) << "after it";
    ads->SkipInterstitialOnce();
    // The network still has an interstitial ready, so only the flag can refuse here. Asking uses
    // it up, and the same question on the next line is answered with true.
    EXPECT_FALSE(ads->IsPossibleToShowInterstitial("LevelScene", true));
    EXPECT_TRUE(ads->IsPossibleToShowInterstitial("LevelScene", true)) << "once";
}

TEST_F(AdManagerTest, OnTheDesktopNoInterstitialComesAndTheCallerHearsSoOnTheNextFrame) {
    ads->Run(272);
    std::vector<bool> closed;
    // The callback takes closed by reference, so the vector has to live until the frame that
    // delivers the answer.
    ads->ShowInterstitial("resume", true, [&](bool shown) { closed.push_back(shown); });
    EXPECT_TRUE(closed.empty()) << "never in the same frame";
    Frames(1);
    // Comparing the whole vector checks two things at once: the answer is false, and it came
    // exactly once.
    EXPECT_EQ(closed, std::vector<bool>{false});
    EXPECT_EQ(ads->ImpressionCount(), 0);
    EXPECT_FALSE(ads->IsPossibleToShowVideo()) << "and no video";
}

TEST_F(AdManagerTest, TheStandInVideoLocksTheScreenForItsTimeAndPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        AdResult end;
        bool paid;
        int impressions;
    };
    // A skipped video pays nothing but still counts as an impression; a failed one does neither.
    // Over the three rounds the facade's total therefore goes 1, 2, 2.
    const Case cases[] = {{AdResult::Completed, true, 1}, {AdResult::Skipped, false, 1}, {AdResult::Failed, false, 0}};
    EnterScene();
    clock().SetDelta(0.1);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.end));
        engine::StandInVideoAds& video = UseStandIn(c.end, 1.0f);
        // Run is not called in this test: a rewarded video is possible without it, whereas an
        // interstitial is refused while the facade is stopped.
        ASSERT_TRUE(ads->IsPossibleToShowVideo());
        // The facade lives through all three rounds, so impressions are measured from the start of
        // each round.
        const int before = ads->ImpressionCount();
        std::vector<std::string> order;
        const int prev = ads->OnPrevShow.Add([&](AdManager::AdType t) {
            if (t == AdManager::AdType::VIDEO) order.push_back("prev");
        });
        // Each entry carries the impression count at that moment, which is how the order of
        // counting and calling back becomes visible. The ad type is not filtered here, so a closed
        // event of another type would show up as an extra entry.
        const int closedToken = ads->OnClosed.Add([&](AdManager::AdType) {
            order.push_back("closed:" + std::to_string(ads->ImpressionCount() - before));
        });
        std::vector<bool> answers;
        float answeredAt = 0;
        RewardVideoAd::ShowVideo([&](bool watched) {
            answers.push_back(watched);
            answeredAt = engine::Time::realtimeSinceStartup();
            order.push_back("callback:" + std::to_string(ads->ImpressionCount() - before));
        });
        EXPECT_EQ(video.shown(), std::vector<std::string>{"rvzone"});
        EXPECT_TRUE(Scene::IsLocked()) << "the screens wait for the video";
        // Nine frames of 0.1 s make 0.9 s. The two frames after that reach 1.1 s rather than
        // exactly 1 s, so rounding in the summed steps cannot decide the result.
        Frames(9);
        EXPECT_TRUE(answers.empty()) << "0.9 s of a 1 s video";
        EXPECT_TRUE(Scene::IsLocked());
        Frames(2);
        EXPECT_EQ(answers, std::vector<bool>{c.paid});
        EXPECT_FALSE(Scene::IsLocked());
        EXPECT_EQ(ads->ImpressionCount() - before, c.impressions);
        // After a completed video this reads prev, callback:0, closed:1. After a failed one it
        // ends in closed:0, so the closed event comes even when nothing is counted.
        EXPECT_EQ(order, (std::vector<std::string>{"prev", "callback:0", "closed:" + std::to_string(c.impressions)}))
            << "the caller hears first, then the count and the closed event";
        if (c.impressions) EXPECT_FLOAT_EQ(ads->LastDisplayTime(), answeredAt) << "the real time of its end";
        // Both listeners hold references to locals of this round. Left registered, they would
        // write to a dead vector in the next round.
        ads->OnPrevShow.Remove(prev);
        ads->OnClosed.Remove(closedToken);
    }
}

TEST_F(AdManagerTest, AVideoThatNeverAnswersCountsAsFailedAfterTheTimeOutAndUnlocks) {
    EnterScene();
    engine::FakeAds& network = UseFake();
    network.SetReady(engine::AdKind::RewardedVideo, true);
    // The scripted result is Completed, yet it is never delivered. The false expected below
    // therefore comes from the time-out and not from the network.
    network.ScriptShow(AdResult::Completed, engine::FakeAds::kNever);
    clock().SetDelta(1);
    std::vector<bool> answers;
    LogCapture log;
    ads->ShowVideo("ContinuePopup", [&](bool watched) { answers.push_back(watched); }, 0);
    // At one second a frame this is 119 s, one short of the limit; the two frames further down
    // bring it to 121 s.
    Frames(static_cast<int>(AdManager::kShowTimeOutSeconds) - 1);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(Scene::IsLocked());
    Frames(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(Scene::IsLocked());
    EXPECT_TRUE(log.Contains("AdManager.Show ContinuePopup got no answer in 120 s"));
}

TEST_F(AdManagerTest, RewardedVideosNeedTheNetworkAndTheFacade) {
    UseStandIn(AdResult::Completed, 0.1f);
    EXPECT_TRUE(RewardVideoAd::IsPossibleToShowVideo());
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(RewardVideoAd::IsPossibleToShowVideo()) << "offline";
    // The network is put back so that the missing facade is the only reason left for the refusal
    // below.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

    // From here on ads points to a destroyed component and must not be used again in this test.
    engine::DestroyImmediate(ads->gameObject());
    EXPECT_FALSE(RewardVideoAd::IsPossibleToShowVideo()) << "no facade";
    std::vector<bool> answers;
    RewardVideoAd::ShowVideo([&](bool watched) { answers.push_back(watched); });
    EXPECT_TRUE(answers.empty());
    // Without a facade RewardVideoAd still answers, with false and one frame later, so a caller
    // waiting for its callback is not left hanging.
    Frames(1);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(AdManagerTest, TheStandInIsChosenBySettingText) {
    struct Case {
        const char* text;
        bool valid;
        AdResult end;
        float seconds;
    };
    // The text is a word, optionally followed by a colon and the seconds; without them a finished
    // video plays for 2 s. A colon with no number, a negative number, trailing letters or an
    // unknown word is refused. Rows for refused texts leave the end and seconds unset, and the
    // loop skips those checks.
    const Case cases[] = {
        {"finished", true, AdResult::Completed, 2},  {"cancelled:0.5", true, AdResult::Skipped, 0.5f},
        {"failed:3", true, AdResult::Failed, 3},     {"finished:", false},
        {"finished:-1", false},                      {"finished:2s", false},
        {"watched", false},                          {"", false},
    };
    for (const auto& c : cases) {
        auto standIn = engine::StandInVideoAds::FromSetting(c.text);
        ASSERT_EQ(standIn.has_value(), c.valid) << c.text;
        if (!standIn) continue;
        EXPECT_EQ(standIn->endsAs(), c.end) << c.text;
        EXPECT_FLOAT_EQ(standIn->playSeconds(), c.seconds) << c.text;
    }
}

// The daily count of rewarded videos, on 25 December at noon.
class RewardPeriodTest : public AdManagerTest {
protected:
    void SetUp() override {
        AdManagerTest::SetUp();
        using namespace std::chrono;
        // Noon UTC stays on 25 December in every zone less than twelve hours away, so the date
        // does not hang on the zone of the machine.
        Zorvane::DateTimeHelper::SetUtcClock(
            [] { return Zorvane::DateTime(sys_days{year{2026} / 12 / 25} + hours{12}); });
    }
};

TEST_F(RewardPeriodTest, AFreshInstallStartsAPeriodTodayWithNoVideos) {
    RewardVideoAd::Init();
    // The period is stored as the start of its day: the clock reads 12:00, the key 00:00:00.
    EXPECT_EQ(PlayerPrefs::GetString(RewardVideoAd::rewardDateKey), "2026/12/25 00:00:00");
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt(RewardVideoAd::rewardCountKey, -1), 0);
    EXPECT_FALSE(RewardVideoAd::IsPossibleToCoinRoulette());
}

TEST_F(RewardPeriodTest, FiveVideosADayAndANewDayStartsAfresh) {
    struct Case {
        const char* stored;
        int count;
        bool available;
        const char* dateAfter;
        int countAfter;
    };
    // The limit is five: a stored count of 4 still allows a video and 5 does not. A date two days
    // back moves the period to today and the count to 0, which makes a video available again.
    const Case cases[] = {
        {"2026/12/25 00:00:00", 5, false, "2026/12/25 00:00:00", 5},
        {"2026/12/25 00:00:00", 4, true, "2026/12/25 00:00:00", 4},
        {"2026/12/23 00:00:00", 5, true, "2026/12/25 00:00:00", 0},
        {"2026/12/27 00:00:00", 5, false, "2026/12/27 00:00:00", 5},  // the clock set back keeps the period
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + std::to_string(c.count));
        PlayerPrefs::SetString(RewardVideoAd::rewardDateKey, c.stored);
        PlayerPrefs::SetInt(RewardVideoAd::rewardCountKey, c.count);
        // The question itself may write a new date and count, so it has to be asked before the two
        // keys are read.
        EXPECT_EQ(RewardVideoAd::IsAvailableReward(), c.available);
        EXPECT_EQ(PlayerPrefs::GetString(RewardVideoAd::rewardDateKey), c.dateAfter);
        EXPECT_EQ(PlayerPrefs::GetInt(RewardVideoAd::rewardCountKey), c.countAfter);
    }
    // Only the date goes; the count of 5 from the last row stays stored. A missing date therefore
    // outweighs a full count.
    PlayerPrefs::DeleteKey(RewardVideoAd::rewardDateKey);
    EXPECT_TRUE(RewardVideoAd::IsAvailableReward()) << "nothing stored";
    RewardVideoAd::Init();
    RewardVideoAd::SetRewardCount();
    // Init has brought the 5 back to 0, and SetRewardCount adds one. Without the reset this would
    // read 6.
    EXPECT_EQ(PlayerPrefs::GetInt(RewardVideoAd::rewardCountKey), 1);
}

TEST_F(RewardPeriodTest, AnUnreadableDateStartsANewPeriodWithALoggedError) {
    PlayerPrefs::SetString(RewardVideoAd::rewardDateKey, "yesterday");
    // The count is full, so the video being available further down shows that the unreadable date
    // reset the count as well.
    PlayerPrefs::SetInt(RewardVideoAd::rewardCountKey, 5);
    LogCapture log;
    RewardVideoAd::Init();
    EXPECT_TRUE(log.Contains("REWARD_DATE 'yesterday' is not a date"));
    EXPECT_EQ(PlayerPrefs::GetString(RewardVideoAd::rewardDateKey), "2026/12/25 00:00:00");
    EXPECT_TRUE(RewardVideoAd::IsAvailableReward());
    EXPECT_TRUE(RewardVideoAd::IsShowRewardAdAlaertPopup());
    // This call turns the answer of the question from true to false; it does not ask for the
    // popup.
    RewardVideoAd::SetShowRewardAdAlertPopup();
    EXPECT_FALSE(RewardVideoAd::IsShowRewardAdAlaertPopup());
}

}  // namespace
