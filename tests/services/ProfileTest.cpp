/*
 * Checks how Profile applies a user level and keeps it, the install identifier, the install time
 * and the versions in PlayerPrefs for later starts. Profile holds its values in statics, so Reload
 * imitates a new start: the values are read from the store again, while closing PlayerPrefs gives
 * an empty store. Tests therefore write keys, restart, and then look at the getters, the store and
 * the log. Bits in the level act as switches, and some of them count only while AllowTestBits is
 * on, which SetUp turns off. The clock is fixed, so stored times can be compared as exact text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Debugger.h"
#include "services/Profile.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::LogCapture;
using engine::PlayerPrefs;
using Zorvane::Profile;
using Zorvane::Diagnostics::Debugger;
using namespace std::chrono;

// Late enough in the day that five more hours cross midnight in UTC, which the daily counter test
// needs.
const sys_seconds kNow = sys_days{year{2026} / 12 / 25} + hours{19} + minutes{20} + seconds{4};
const std::string kAllOff =
    "SU(False) LL(False) LR(False) EC(False) AT(False) DI(False) DA(False) EI(False) IW(False) FQ(1)";

// Each test is a first start on an empty in-memory store, test bits not allowed.
class ProfileTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Close();
        Profile::AllowTestBits(false);
        Profile::UtcNowSource([] { return kNow; });
        // Last on purpose: the store is already empty and the clock replaced, so whatever Profile
        // reads from now on belongs to this test.
        Profile::Reload();
    }
    void TearDown() override {
        Profile::AllowTestBits(false);
        Profile::UtcNowSource(nullptr);
        Profile::Reload();
        PlayerPrefs::Close();
        Debugger::EnableLocalLog(false);
        EngineTest::TearDown();
    }
    // The app starts again on the same store.
    static void Restart() { Profile::Reload(); }
};

TEST_F(ProfileTest, FirstStartHasTheDefaultLevelWithEverySwitchOff) {
    EXPECT_EQ(Profile::UserLv(), 1024);
    EXPECT_EQ(Profile::ToString(), kAllOff);
    EXPECT_FLOAT_EQ(Profile::AdFrequency(), 1.0f);
    // The default is also written to the store, not just returned.
    EXPECT_EQ(PlayerPrefs::GetInt(Profile::kUserLvKey), 1024);
    EXPECT_FALSE(Debugger::EnableLocalLog());
}

TEST_F(ProfileTest, InstallIdentifierIsMadeOnceAndKeptForLaterStarts) {
    const std::string uuid = Profile::UUID();
    // The shape of a random UUID, with version digit 4 and a variant digit from 8 to b, followed
    // by a fixed suffix.
    EXPECT_TRUE(std::regex_match(uuid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}_GUID")))
        << uuid;
    EXPECT_EQ(PlayerPrefs::GetString("UUID"), uuid);
    Restart();
    EXPECT_EQ(Profile::UUID(), uuid);

    LogCapture log;
    // Restarted again with the capture open, so that the fallback is worked out afresh and its log
    // entry is caught.
    Restart();
    EXPECT_EQ(Profile::ADID(), uuid) << "without an advertising identifier the install identifier stands in";
    EXPECT_TRUE(log.Contains("Profile.ADID not found using UUID"));
}

TEST_F(ProfileTest, BrokenStoredValuesAreLoggedAndStartFreshKeepingOtherKeys) {
    struct Case {
        const char* name;
        void (*store)();
        const char* error;
    };
    const std::vector<Case> cases{
        {"an identifier that would add query fields", [] { PlayerPrefs::SetString("UUID", "x&aid=evil"); },
         "Profile.UUID stored value is broken"},
        {"a level stored as text", [] { PlayerPrefs::SetString(Profile::kUserLvKey, "lots"); },
         "Profile.userLv is not a number"},
        {"an install time that does not parse", [] { PlayerPrefs::SetString("InstallTime", "yesterday"); },
         "Profile.InstallTime parse Error : yesterday"},
    };
    // Closing the store in each round leaves just the wallet and one broken key, so a logged error
    // can only come from that case. The wallet is compared at the end to show that a repair does
    // not wipe its neighbours.
    for (const auto& c : cases) {
        PlayerPrefs::Close();
        PlayerPrefs::SetString("wallet_inventory", "[\"coin\", 5]");
        c.store();
        Restart();
        // Opened after the restart, yet it must hold the error: the stored values are checked when
        // a getter first asks for them, not during Reload.
        LogCapture log;
        EXPECT_EQ(Profile::UserLv(), 1024) << c.name;
        EXPECT_TRUE(std::regex_match(Profile::UUID(), std::regex("[0-9a-f-]{36}_GUID"))) << c.name;
        EXPECT_EQ(Profile::InstallTime(), kNow) << c.name;
        EXPECT_TRUE(log.Contains(c.error)) << c.name;
        EXPECT_EQ(PlayerPrefs::GetString("wallet_inventory"), "[\"coin\", 5]") << c.name;
    }
}

TEST_F(ProfileTest, SetUserLvAppliesTheLevelAndFallsBackToTheDefaultBelowOne) {
    struct Case {
        int lv;
        bool allowTestBits;
        int applied;
        std::string text;
        const char* logged;
    };
    // FQ is the level without its switch bits, divided by 1024: 3840 gives 3.75 and 512 gives 0.5.
    // Levels below 1 are replaced by 1024, and the replacement is what gets stored.
    const std::vector<Case> cases{
        {0, false, 1024, kAllOff, "Profile.SetUserLv out of range set to default : 0"},
        {-5, false, 1024, kAllOff, "Profile.SetUserLv out of range set to default : -5"},
        {3840, false, 3840, "SU(False) LL(False) LR(False) EC(False) AT(False) DI(False) DA(False) EI(False) IW(False) FQ(3.75)", ""},
        {512, false, 512, "SU(False) LL(False) LR(False) EC(False) AT(False) DI(False) DA(False) EI(False) IW(False) FQ(0.5)", ""},
        {1024 | Profile::SUPERUSER | Profile::LOG_REMOTE | Profile::DUMMY_AD, false,
         1024 | Profile::SUPERUSER | Profile::LOG_REMOTE | Profile::DUMMY_AD,
         "SU(True) LL(False) LR(True) EC(False) AT(False) DI(False) DA(True) EI(False) IW(False) FQ(1)", ""},
        {1024 | Profile::IAP_WHALE, true, 1024 | Profile::IAP_WHALE,
         "SU(False) LL(False) LR(False) EC(False) AT(False) DI(False) DA(False) EI(False) IW(True) FQ(1)", ""},
    };
    for (const auto& c : cases) {
        Profile::AllowTestBits(c.allowTestBits);
        LogCapture log;
        Profile::SetUserLv(c.lv);
        EXPECT_EQ(Profile::UserLv(), c.applied) << c.lv;
        EXPECT_EQ(PlayerPrefs::GetInt(Profile::kUserLvKey), c.applied) << c.lv;
        EXPECT_EQ(Profile::ToString(), c.text) << c.lv;
        // An empty text means the case expects no particular log entry.
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.lv;
        }
    }
    Profile::SetUserLv(1024 | Profile::BIG_MOUTH);
    EXPECT_TRUE(Profile::IsBigMouth()) << "refusing ads is no test bit";
}

TEST_F(ProfileTest, TestBitsFromARemoteLevelTakeEffectOnlyWhenAllowedLocally) {
    struct Bit {
        int bit;
        bool (*isOn)();
    };
    const std::vector<Bit> bits{{Profile::ENABLE_CHEAT, Profile::IsEnableCheat}, {Profile::AD_TEST, Profile::IsAdTest},
                                {Profile::DUMMY_IAP, Profile::IsDummyIAP},       {Profile::ECHO_INPUT, Profile::IsEchoInput}};
    for (const auto& b : bits) {
        Profile::AllowTestBits(false);
        LogCapture log;
        // Only the refused bit is dropped. The level that is applied and stored is 1024 with
        // LOG_REMOTE, so the rest of a remote reply is not lost.
        Profile::SetUserLv(1024 | Profile::LOG_REMOTE | b.bit);
        EXPECT_FALSE(b.isOn()) << b.bit;
        EXPECT_TRUE(Profile::IsLogRemote()) << "the other bits of the reply still apply";
        EXPECT_EQ(PlayerPrefs::GetInt(Profile::kUserLvKey), 1024 | Profile::LOG_REMOTE) << "only what took effect is kept";
        EXPECT_TRUE(log.Contains("test bits refused")) << b.bit;

        Profile::AllowTestBits(true);
        Profile::SetUserLv(1024 | b.bit);
        EXPECT_TRUE(b.isOn()) << b.bit;

        // The bit was stored while allowed. Withdrawing the allowance and restarting shows that
        // the check is also made on a level read from the store.
        Profile::AllowTestBits(false);
        Restart();
        EXPECT_FALSE(b.isOn()) << "a stored test bit does not come back at a start without the allowance: " << b.bit;
    }
    // With the test bit removed nothing is left, and a level of 0 is below 1, so the default of
    // 1024 takes its place.
    Profile::SetUserLv(Profile::AD_TEST);
    EXPECT_EQ(Profile::UserLv(), 1024) << "a level of test bits only leaves the default";

    Profile::SetUserLv(1024 | Profile::IAP_WHALE);
    Restart();
    EXPECT_TRUE(Profile::IsIapWhale()) << "turning adverts off is no test bit: it comes back from the store";
}

TEST_F(ProfileTest, LogLocalSwitchesTheDebugLogOnBeforeItsOwnLine) {
    LogCapture log;
    Profile::SetUserLv(1024 | Profile::LOG_LOCAL);
    EXPECT_TRUE(Debugger::EnableLocalLog());
    // 536871936 is the LOG_LOCAL bit, 536870912, plus 1024. The switch is set before the line is
    // written, so turning the log on shows its own line and turning it off hides it.
    EXPECT_TRUE(log.Contains("Profile.SetUserLv: 536871936  SU(False) LL(True) LR(False)"));

    Profile::SetUserLv(1024);
    EXPECT_FALSE(Debugger::EnableLocalLog());
    EXPECT_FALSE(log.Contains("Profile.SetUserLv: 1024  ")) << "with the log off its own line is not written";
}

TEST_F(ProfileTest, AdTestCreatesOneBridgeObjectThatOutlivesTheBit) {
    Profile::SetUserLv(1024 | Profile::AD_TEST);
    EXPECT_EQ(engine::GameObject::Find("AppiumServer"), nullptr) << "refused without the local allowance";

    Profile::AllowTestBits(true);
    // The bit is set, set again and then cleared: the second call must not add another object, and
    // the third must not remove the first.
    Profile::SetUserLv(1024 | Profile::AD_TEST);
    Profile::SetUserLv(1024 | Profile::AD_TEST | Profile::LOG_REMOTE);
    Profile::SetUserLv(1024);
    Frames(1);

    // Counts the root objects because Find returns a single object and could not reveal a
    // duplicate.
    int servers = 0;
    for (auto* root : world().Roots())
        if (root->name() == "AppiumServer") ++servers;
    EXPECT_EQ(servers, 1);
}

TEST_F(ProfileTest, InstallTimeIsStoredEscapedInUtcAndReadBack) {
    // The stored text is URL-escaped: spaces become plus signs and colons become %3a, with
    // lower-case hex digits.
    EXPECT_EQ(Profile::InstallTimeStr(), "2026-12-25+19%3a20%3a04+GMT");
    EXPECT_EQ(PlayerPrefs::GetString("InstallTime"), "2026-12-25+19%3a20%3a04+GMT");

    // Two days later the stored time must still win over the clock; the 48 hours then show up as 2
    // days since install.
    Profile::UtcNowSource([] { return kNow + hours{48}; });
    Restart();
    EXPECT_EQ(Profile::InstallTime(), kNow) << "read from the store, not made again";
    EXPECT_EQ(Profile::DaysAfterInstall(), 2);
}

TEST_F(ProfileTest, FirstRunStoresTheInstallVersionAndANewVersionIsNoticed) {
    // The version has to be set before Init, which compares it with the stored one. On a first run
    // there is nothing to compare, so no change is reported and this version becomes the install
    // version.
    Profile::CurrentVersion("1.0.0");
    Profile::Init();
    EXPECT_FALSE(Profile::IsVersionChanged());
    EXPECT_EQ(Profile::InstallVersion(), "1.0.0");

    Profile::CurrentVersion("1.1.0");
    Restart();
    LogCapture log;
    Profile::Init();
    EXPECT_TRUE(Profile::IsVersionChanged());
    EXPECT_EQ(Profile::OldVersion(), "1.0.0");
    EXPECT_TRUE(log.Contains("Profile.OnAppVersionChanged 1.0.0 => 1.1.0"));
    EXPECT_EQ(Profile::InstallVersion(), "1.0.0") << "the install version stays";
    // The version is static and SetUp does not touch it, so it is put back for the tests that
    // follow.
    Profile::CurrentVersion("1.0.0");
}

TEST_F(ProfileTest, FrameRateHistoryKeepsTheLastHundredTwentySamples) {
    // Samples 1 to 121 go into a history of 120, so 2 to 121 remain, and their average is (2 +
    // 121) / 2 = 61.5.
    for (int i = 1; i <= 121; ++i) Profile::UpdateFPSHistory(static_cast<float>(i));
    ASSERT_EQ(Profile::FPSHistory().size(), 120u);
    EXPECT_FLOAT_EQ(Profile::FPSHistory().front(), 2.0f) << "the 121st sample drops the first";
    EXPECT_FLOAT_EQ(Profile::FPS(), 61.5f);
}

TEST_F(ProfileTest, DailySessionCounterRestartsOnANewUtcDay) {
    Profile::DailySessionCount(3);
    // Matches the UTC day of the fixed clock, so the count of 3 stands. Five hours later it is
    // 00:20:04 on the next day: the count reads 0 and the stored day moves on.
    PlayerPrefs::SetString("DailySessionCountDate", "2026-12-25");
    EXPECT_EQ(Profile::DailySessionCount(), 3);
    Profile::UtcNowSource([] { return kNow + hours{5}; });
    EXPECT_EQ(Profile::DailySessionCount(), 0);
    EXPECT_EQ(PlayerPrefs::GetString("DailySessionCountDate"), "2026-12-26");
}

}  // namespace
