/*
 * Runs a PlatformContext inside a test engine and checks what starting, pausing, resuming and
 * quitting write to the stored preferences and pass on to the ads, the control centre fetch and a
 * listener below the module. Time comes from the fixture's now, so a test moves it and then pauses
 * or resumes the engine to see the new stamp. Stored values that a start should find must be
 * written before CreateModule, which builds the objects and runs one frame. Profile, PlayerPrefs
 * and the listener's record are static, so SetUp and TearDown put them back around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Debugger.h"
#include "services/AdManager.h"
#include "services/Context.h"
#include "services/ControlCenter.h"
#include "services/PlatformContext.h"
#include "services/Profile.h"
#include "tests/support/EngineFixture.h"

// Hears "OnGamePause" below the module object, as a module's component would.
class GamePauseListener : public engine::Behaviour {
public:
    // Static because the listener is made inside CreateModule and no test holds a pointer to it;
    // SetUp has to empty it for the same reason.
    static inline std::vector<bool> heard;
    void OnGamePause(const engine::Value& paused) { heard.push_back(paused.GetBool()); }
    // The message is delivered by name, so this string has to match the one being broadcast.
    static void Reflect(engine::TypeBuilder<GamePauseListener>& t) { t.Message("OnGamePause", &GamePauseListener::OnGamePause); }
};
ENGINE_REGISTER(GamePauseListener, engine::Behaviour, "GamePauseListener")

namespace {

using engine::LogCapture;
using engine::PlayerPrefs;
using Zorvane::Profile;
using namespace std::chrono;

const sys_seconds kNow = sys_days{year{2026} / 12 / 25} + hours{19} + minutes{20} + seconds{4};

class PlatformContextTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Close();
        Profile::AllowTestBits(false);
        // Reads the member at each call, so changing now in a test changes the time Profile sees.
        // TearDown removes the source because it captures this fixture.
        Profile::UtcNowSource([this] { return now; });
        // Comes after the store is closed and the clock is set, so that nothing Profile held from
        // an earlier test is carried into this one.
        Profile::Reload();
        GamePauseListener::heard.clear();
        Zorvane::ControlCenter::SetFetcher([this] { ++fetches; });
    }
    void TearDown() override {
        Zorvane::ControlCenter::SetFetcher(nullptr);
        Profile::AllowTestBits(false);
        Profile::UtcNowSource(nullptr);
        Profile::Reload();
        PlayerPrefs::Close();
        Zorvane::Diagnostics::Debugger::EnableLocalLog(false);
        EngineTest::TearDown();
    }
    // The module object as the bootstrap makes it: the context, the ads facade and a listener below.
    PlatformContext* CreateModule(bool withAds = true) {
        auto* module = new engine::GameObject("ModuleContext");
        auto* child = new engine::GameObject("Listener");
        // The listener sits on a child, not on the module itself, so hearing a message proves that
        // it travels down the hierarchy.
        child->transform()->SetParent(module->transform());
        child->AddComponent<GamePauseListener>();
        if (withAds) module->AddComponent<AdManager>();
        auto* context = module->AddComponent<PlatformContext>();
        Frames(1);
        return context;
    }

    sys_seconds now = kNow;
    int fetches = 0;
};

TEST_F(PlatformContextTest, FirstStartWritesInstalledButNotLastPlayed) {
    // Wallet data alone does not make this a returning player: isFirstRun is still expected to be
    // true with this key in the store.
    PlayerPrefs::SetString("wallet_inventory", "[]");
    PlatformContext* context = CreateModule();
    EXPECT_EQ(Zorvane::Context::ZVPlatform.get(), context);
    EXPECT_TRUE(context->isFirstRun);
    EXPECT_EQ(PlayerPrefs::GetString("installed"), "12/25/2026 19:20:04");
    EXPECT_EQ(context->installed, kNow);
    EXPECT_FALSE(PlayerPrefs::HasKey("lastPlayed"));
    EXPECT_EQ(context->storeType, PlatformContext::StoreType::GoogleStore);
    EXPECT_STREQ(PlatformContext::StoreTypeName(PlatformContext::StoreType::FacebookStore), "FacebookStore");
}

TEST_F(PlatformContextTest, StoredDatesAreReadBackAndAnUnreadableOneStartsFromNow) {
    struct Case {
        const char* name;
        std::string stored;
        std::optional<sys_seconds> read;
    };
    const sys_seconds earlier = sys_days{year{2026} / 1 / 2} + hours{8};
    // Month comes before day in the slash form, so 01/02 is the second of January. The dotted form
    // and 30 February give no value rather than a near guess.
    const std::vector<Case> cases{
        {"the invariant form", "01/02/2026 08:00:00", earlier},
        {"one-digit month, day and hour", "1/2/2026 8:00:00", earlier},
        {"the ISO form of older stores", "2026-01-02T08:00:00Z", earlier},
        {"a localised form", "02.01.2026 08:00:00", std::nullopt},
        {"a date that does not exist", "02/30/2026 08:00:00", std::nullopt},
        {"garbage", "soon", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(PlatformContext::ParseDateTime(c.stored), c.read) << c.name;

    PlayerPrefs::SetString("lastPlayed", "01/02/2026 08:00:00");
    // Only this key is unreadable. The good lastPlayed beside it must still be read, the run must
    // not count as a first one, and the wallet must stay as it was.
    PlayerPrefs::SetString("installed", "soon");
    PlayerPrefs::SetString("wallet_inventory", "[]");
    // Has to be open before CreateModule, because the complaint about the bad date is logged while
    // the context starts.
    LogCapture log;
    PlatformContext* context = CreateModule();
    EXPECT_FALSE(context->isFirstRun);
    EXPECT_EQ(context->lastPlayed, earlier);
    EXPECT_EQ(context->installed, kNow);
    EXPECT_TRUE(log.Contains("the stored \"installed\" is not a date (soon)"));
    EXPECT_EQ(PlayerPrefs::GetString("installed"), "12/25/2026 19:20:04") << "written again, readable";
    EXPECT_EQ(PlayerPrefs::GetString("wallet_inventory"), "[]");
}

TEST_F(PlatformContextTest, PauseStoresLastPlayedAndResumeRefreshesTheControlCenter) {
    PlatformContext* context = CreateModule();
    // Three minutes past 19:20:04, so the pause must store 19:23:04; the stamp is taken at the
    // pause, not at the start.
    now = kNow + minutes{3};
    engine->SetPaused(true);
    EXPECT_EQ(PlayerPrefs::GetString("lastPlayed"), "12/25/2026 19:23:04");
    LogCapture log;
    engine->SetPaused(false);
    EXPECT_EQ(GamePauseListener::heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(fetches, 1);
    EXPECT_TRUE(log.Contains("AdManager.IsPossibleToShowInterstitial")) << "the resume interstitial is asked for";

    now = kNow + minutes{9};
    // Destroying the engine plays the part of quitting. The context goes with it, so from here on
    // only the store is looked at.
    engine.reset();
    EXPECT_EQ(PlayerPrefs::GetString("lastPlayed"), "12/25/2026 19:29:04") << "quitting stores it too";
    (void)context;
}

TEST_F(PlatformContextTest, RecoverPointSuppressesExactlyOneReturn) {
    PlatformContext* context = CreateModule();
    // A non-empty value silences one whole round trip: the listener hears neither the pause nor
    // the return, and no fetch or interstitial follows. The lastPlayed stamp is still written, and
    // the return empties the value, so the second round trip behaves normally.
    context->recoverPoint = "coffery";
    engine->SetPaused(true);
    EXPECT_TRUE(PlayerPrefs::HasKey("lastPlayed"));
    LogCapture log;
    engine->SetPaused(false);
    EXPECT_TRUE(GamePauseListener::heard.empty());
    EXPECT_EQ(fetches, 0);
    EXPECT_FALSE(log.Contains("AdManager.IsPossibleToShowInterstitial"));
    EXPECT_EQ(context->recoverPoint, "");

    engine->SetPaused(true);
    engine->SetPaused(false);
    EXPECT_EQ(GamePauseListener::heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(fetches, 1);
    EXPECT_TRUE(log.Contains("AdManager.IsPossibleToShowInterstitial"));
}

TEST_F(PlatformContextTest, AReturnFromAVideoShowsNoInterstitialAndUsesTheMarkUp) {
    CreateModule();
    AdManager* ads = Zorvane::Context::AdManager.get();
    ASSERT_NE(ads, nullptr);
    ads->VideoAdShown(true);
    LogCapture log;
    engine->SetPaused(true);
    engine->SetPaused(false);
    EXPECT_FALSE(log.Contains("AdManager.IsPossibleToShowInterstitial")) << "the video was what the app came back from";
    EXPECT_FALSE(ads->VideoAdShown());
    EXPECT_EQ(fetches, 1) << "the rest of the return goes on";

    // The same log capture is still open and had no such entry after the first return, so finding
    // it now can only come from this second one.
    engine->SetPaused(true);
    engine->SetPaused(false);
    EXPECT_TRUE(log.Contains("AdManager.IsPossibleToShowInterstitial")) << "the next return asks again";
}

TEST_F(PlatformContextTest, ReturnWithoutAdsStillBroadcastsAndFetches) {
    CreateModule(false);
    engine->SetPaused(true);
    engine->SetPaused(false);
    EXPECT_EQ(GamePauseListener::heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(fetches, 1);
}

TEST_F(PlatformContextTest, FrameRateIsSampledEveryTwoSecondsOfGameTime) {
    CreateModule();
    // One frame already ran in CreateModule. At 60 frames a second, 119 frames are about 1.98
    // seconds, just short of a sample; three more make 122, past the two-second mark.
    Frames(118);
    EXPECT_TRUE(Profile::FPSHistory().empty());
    Frames(3);
    ASSERT_EQ(Profile::FPSHistory().size(), 1u);
    EXPECT_FLOAT_EQ(Profile::FPSHistory().front(), 60.0f);
}

TEST_F(PlatformContextTest, TouchEchoIsDecidedWhenTheContextIsCreated) {
    Zorvane::Diagnostics::Debugger::EnableLocalLog(true);
    Profile::AllowTestBits(true);
    {
        LogCapture log;
        CreateModule();
        // LOG_LOCAL stays in the level because applying a level without it would switch the debug
        // log off, and the missing echo would then prove nothing.
        Profile::SetUserLv(1024 | Profile::LOG_LOCAL | Profile::ECHO_INPUT);
        engine::Input::FeedMouseButton(true, 10, 20);
        Frames(2);
        EXPECT_FALSE(log.Contains("EI] ")) << "switched on after creation: from the next start";
    }
    // The old engine is destroyed first; assigning directly would build the new one while the old
    // was still alive. The level lives in Profile, outside the engine, so the next context finds
    // the echo bit already set.
    engine.reset();
    engine = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>());
    LogCapture log;
    CreateModule();
    engine::Input::FeedMouseButton(true, 10, 20);
    Frames(1);
    engine::Input::FeedMouseButton(false, 10, 20);
    Frames(1);
    EXPECT_TRUE(log.Contains("IsEchoInput"));
    // Only the x coordinate is compared; the pattern stops before y.
    EXPECT_TRUE(log.Contains("EI] Began (10,"));
    EXPECT_TRUE(log.Contains("EI] Ended (10,"));
}

}  // namespace
