#pragma once
// The player's profile: the identifiers of this installation, its install time and
// version, the version check that the platform layer runs at start-up, the last
// stage played, a frame-rate history, session counters, and the user level: a bit
// field from the remote control center that switches debug and test behaviour.
//
// The user level arrives from the network, so the bits that change how the game
// pays, cheats or can be driven from outside (the test bits) only take effect while
// test bits are allowed locally (AllowTestBits, off by default).
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace Zorvane {

class Profile {
public:
    static constexpr int DEFAULT_USER_LV = 1024;

    static constexpr int SUPERUSER = 1073741824;
    static constexpr int LOG_LOCAL = 536870912;
    static constexpr int LOG_REMOTE = 268435456;
    static constexpr int ENABLE_CHEAT = 134217728;
    static constexpr int AD_TEST = 67108864;
    static constexpr int DUMMY_IAP = 33554432;
    static constexpr int DUMMY_AD = 16777216;
    static constexpr int ECHO_INPUT = 8388608;
    static constexpr int BIG_MOUTH = 4194304;
    static constexpr int IAP_WHALE = 16384;
    static constexpr int AD_FREQ = 3840;

    static constexpr int F_QUARTER = 1;
    static constexpr int F_HALF = 2;
    static constexpr int F_ONE = 4;
    static constexpr int F_TWO = 8;
    static constexpr int F_THREE = 12;

    // Bits a remote reply may only switch on while AllowTestBits is on. IAP_WHALE is
    // not one: it only turns adverts off.
    static constexpr int TEST_BITS = AD_TEST | ENABLE_CHEAT | DUMMY_IAP | ECHO_INPUT;

    static constexpr const char* kUserLvKey = "Profile.userLv";

    // Applies a user level (from the store at first use, or from a control-center
    // reply): 0 or below falls back to 1024; test bits are dropped unless allowed;
    // the level that takes effect is stored and switches the local debug log.
    static void SetUserLv(int lv);
    static int UserLv();

    // Local switch (the command line's bridge option): lets test bits take effect.
    static void AllowTestBits(bool allowed);
    static bool AllowTestBits();

    static bool IsSuperUser();
    static bool IsLogLocal();
    static bool IsLogRemote();
    static bool IsEnableCheat();
    static bool IsAdTest();
    static bool IsDummyIAP();
    static bool IsDummyAD();
    static bool IsEchoInput();
    static bool IsBigMouth();
    static bool IsIapWhale();
    static float AdFrequency();
    static float GetFloat4Bit(int v) { return static_cast<float>(v) * 0.25f; }

    // "SU(False) LL(False) ... FQ(1)": the switches of the current level.
    static std::string ToString();

    // The device's advertising identifier. Without one supplied, the install
    // identifier stands in for it (with a warning).
    static std::string ADID();
    static void ADID(const std::string& value);

    // The install identifier ("xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx_GUID"), made and
    // stored on its first read and kept for every later start.
    static std::string UUID();

    // The version check: when the version last run differs from this build's,
    // broadcasts "OnAppVersionChanged" with [old, new] to every root object; then
    // stores this build's version as the one last run.
    static void Init();
    static const std::string& CurrentVersion();
    static void CurrentVersion(const std::string& value);
    // The version of the first run, stored then.
    static std::string InstallVersion();
    static void InstallVersion(const std::string& value);
    static bool IsVersionChanged();
    static const std::string& OldVersion();

    // When this installation first ran; set on the first read.
    static std::chrono::sys_seconds InstallTime();
    static void InstallTime(std::chrono::sys_seconds value);
    // The install time as sent and stored: "yyyy-MM-dd HH:mm:ss GMT" in UTC, URL-escaped.
    static std::string InstallTimeStr();

    // The stage last started ("initial" before any).
    static std::string LastStageName();
    static void LastStageName(const std::string& value);

    // Seconds of game time since the event log's session started.
    static float ElapseTime();

    static float DailySessionTime();
    static int DailySessionCount();
    static void DailySessionCount(int value);
    static float AccumSessionTime();
    static void AccumSessionTime(float value);
    static int AccumSessionCount();
    static void AccumSessionCount(int value);
    static bool IsServerReportDate();
    static std::int16_t DaysAfterInstall();

    static constexpr std::size_t kFpsHistorySize = 120;
    static void UpdateFPSHistory(float fps);
    static float FPS();
    static const std::deque<float>& FPSHistory();

    // The UTC clock the services read; tests fix it. An empty source restores the system clock.
    static std::chrono::sys_seconds UtcNow();
    static void UtcNowSource(std::function<std::chrono::sys_seconds()> source);

    // Forgets everything held in memory and runs the first-use set-up again from
    // the store, as a new start of the app does.
    static void Reload();

    // "yyyy-MM-dd HH:mm:ss" of a UTC time, and its exact reading.
    static std::string UtcText(std::chrono::sys_seconds time);
    static bool ParseUtcText(const std::string& text, std::chrono::sys_seconds& out);
};

}  // namespace Zorvane
