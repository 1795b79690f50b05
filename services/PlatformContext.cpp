/*
 * Runs the app's start, pause, resume and quit around two stored dates, and converts such dates to
 * and from text. Awake comes first: it publishes the object in Context::ZVPlatform, reads both
 * dates through ReadDate and starts the coroutines, which feed the profile's frame-rate history
 * and the debug log. OnApplicationPause handles both directions, and recoverPoint decides in each
 * whether the game hears of it. The dates written here come from Profile::UtcNow, so a clock fixed
 * there also fixes what is stored.
 */
#include "services/PlatformContext.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <regex>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "framework/Debugger.h"
#include "services/AdManager.h"
#include "services/Context.h"
#include "services/ControlCenter.h"
#include "services/KELTAHelper.h"
#include "services/Profile.h"
#include "services/ServiceSettings.h"

ENGINE_REGISTER(PlatformContext, engine::Behaviour, "PlatformContext")

using engine::PlayerPrefs;
using Zorvane::Diagnostics::Debugger;

namespace {

const char* PhaseName(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began: return "Began";
        case engine::TouchPhase::Moved: return "Moved";
        case engine::TouchPhase::Stationary: return "Stationary";
        case engine::TouchPhase::Ended: return "Ended";
        case engine::TouchPhase::Canceled: return "Canceled";
    }
    return "Canceled";
}

// The callers pass parts matched as digits, so the clock needs only upper limits. date.ok()
// refuses a day its month lacks: 2023-02-29 gives none, while 2024-02-29 passes. Hour 24 and
// second 60 are refused too.
std::optional<std::chrono::sys_seconds> Compose(int y, int mo, int d, int h, int mi, int s) {
    const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                                           std::chrono::day{static_cast<unsigned>(d)}};
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return std::chrono::sys_days{date} + std::chrono::hours{h} + std::chrono::minutes{mi} + std::chrono::seconds{s};
}

}  // namespace

const char* PlatformContext::StoreTypeName(StoreType type) {
    switch (type) {
        case StoreType::AppleStore: return "AppleStore";
        case StoreType::GoogleStore: return "GoogleStore";
        case StoreType::Tstore: return "Tstore";
        case StoreType::OllehStore: return "OllehStore";
        case StoreType::AmazonStore: return "AmazonStore";
        case StoreType::BlackBerryStore: return "BlackBerryStore";
        case StoreType::MacAppStore: return "MacAppStore";
        case StoreType::MetroStore: return "MetroStore";
        case StoreType::WP8Store: return "WP8Store";
        case StoreType::FacebookStore: return "FacebookStore";
    }
    // Reached only by a number outside the enumerators, which then reads as the default of
    // storeType.
    return "GoogleStore";
}

void PlatformContext::Awake() {
    Zorvane::Context::ZVPlatform = this;
    // This machine's setting names the app where the module template does not.
    if (const std::string& id = Zorvane::ServiceSettings::Get().appId; !id.empty()) appID = id;
    // Judged by the key alone: a stored text that is not a date still counts as an earlier run.
    isFirstRun = !PlayerPrefs::HasKey(kLastPlayedKey);
    bool present = false;
    lastPlayed = ReadDate(kLastPlayedKey, present);
    installed = ReadDate(kInstalledKey, present);
    // The second read has overwritten present, so it speaks for "installed" only. A missing or
    // unreadable install date is replaced by the current time here, and later starts read that
    // time back.
    if (!present) PlayerPrefs::SetString(kInstalledKey, GeneralDateTimeText(installed));
    engine::Log::Info("Initialize Debugger");
    engine::Log::Info(std::string("Debugger.EnableLocalLog:") + (Debugger::EnableLocalLog() ? "True" : "False"));
    // Decided once: a level changed later by the control center echoes from the next start.
    if (Zorvane::Profile::IsEchoInput()) {
        Debugger::Log("IsEchoInput");
        StartCoroutine(CoEchoInput(), "CoEchoInput");
    }
    StartCoroutine(CoSampleFrameRate(), "CoSampleFrameRate");
}

// Gives a usable time in every case and writes nothing. present is true only for a text that
// parsed, which lets the caller decide whether to store the substitute.
std::chrono::sys_seconds PlatformContext::ReadDate(const char* key, bool& present) {
    present = false;
    if (!PlayerPrefs::HasKey(key)) return Zorvane::Profile::UtcNow();
    const std::string text = PlayerPrefs::GetString(key);
    if (auto parsed = ParseDateTime(text)) {
        present = true;
        return *parsed;
    }
    Debugger::LogError(std::string("PlatformContext: the stored \"") + key + "\" is not a date (" + text +
                       "); the current time is used instead");
    return Zorvane::Profile::UtcNow();
}

// Counts the frames that pass during one wait and divides by the real time measured across it, not
// by the nominal two seconds, since the wait may run longer. 121 frames in 2.0 seconds make 60.5,
// which std::round takes up to 61.
engine::Routine PlatformContext::CoSampleFrameRate() {
    for (;;) {
        const int frames = engine::Time::frameCount();
        const double since = engine::Time::realtimeAsDouble();
        co_yield engine::WaitForSeconds{kFpsSampleSeconds};
        const double elapsed = engine::Time::realtimeAsDouble() - since;
        // A clock that stood still gives no rate to sample.
        if (elapsed > 0)
            Zorvane::Profile::UpdateFPSHistory(
                static_cast<float>(std::round((engine::Time::frameCount() - frames) / elapsed)));
    }
}

engine::Routine PlatformContext::CoEchoInput() {
    for (;;) {
        // Only the first touch is logged; further fingers are ignored.
        if (engine::Input::touchCount() > 0) {
            const engine::Touch touch = engine::Input::GetTouch(0);
            Debugger::Log(std::string("EI] ") + PhaseName(touch.phase) + " (" + KELTAHelper::ValueText(touch.position.x) +
                          "," + KELTAHelper::ValueText(touch.position.y) + ")");
        }
        // Gives control back to the engine on each pass, with or without a touch; without it this
        // loop would never return.
        co_yield nullptr;
    }
}

void PlatformContext::BroadcastGamePause(bool paused) { gameObject()->BroadcastMessage("OnGamePause", paused, false); }

// Both directions test the same recoverPoint, so a point set before the pause and kept until the
// return leaves out both "OnGamePause" broadcasts, and listeners do not get one without the other.
void PlatformContext::OnApplicationPause(bool paused) {
    Debugger::Log(std::string("PlatformContext.OnApplicationPause ") + (paused ? "True" : "False") + " recoverPoint : " +
                  recoverPoint);
    if (paused) {
        // Stored on an errand as well, because the app may be ended while it is in the background.
        // The lastPlayed field keeps the time read at start.
        PlayerPrefs::SetString(kLastPlayedKey, GeneralDateTimeText(Zorvane::Profile::UtcNow()));
        if (recoverPoint.empty()) BroadcastGamePause(true);
        return;
    }
    if (recoverPoint.empty()) {
        // A video that took the app away is what it comes back from: no interstitial on top.
        if (AdManager* ads = Zorvane::Context::AdManager.get()) {
            if (!ads->VideoAdShown()) ads->ShowInterstitial("resume", true, nullptr);
            // Cleared whether or not it was set, so one video holds back the interstitial of one
            // return only.
            ads->VideoAdShown(false);
        }
        BroadcastGamePause(false);
        Zorvane::ControlCenter::GetControlCenterInfo();
    }
    // Coming back from the errand the recover point marks: it is used up by this return.
    recoverPoint.clear();
}

void PlatformContext::OnApplicationQuit() {
    Debugger::Log("PlatformContext.OnApplicationQuit recoverPoint : " + recoverPoint);
    PlayerPrefs::SetString(kLastPlayedKey, GeneralDateTimeText(Zorvane::Profile::UtcNow()));
}

std::string PlatformContext::GeneralDateTimeText(std::chrono::sys_seconds time) {
    // Rounds down rather than toward zero, which keeps the clock part from going negative before
    // 1970: one second before the epoch becomes 12/31/1969 23:59:59.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss<std::chrono::seconds> clock{time - day};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return buf;
}

std::string PlatformContext::DateTimeText(std::chrono::sys_seconds time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buf;
}

// The whole text has to match, though the general form allows white space around it. The patterns
// bound the digits, so std::stoi cannot overflow. "3/7/2024 5:04:09" is read month first, as 7
// March 2024, 05:04:09.
std::optional<std::chrono::sys_seconds> PlatformContext::ParseDateTime(const std::string& text) {
    static const std::regex general(R"(\s*(\d{1,2})/(\d{1,2})/(\d{4}) (\d{1,2}):(\d{2}):(\d{2})\s*)");
    static const std::regex iso(R"((\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})Z)");
    std::smatch m;
    // Reads the groups of the latest match through the reference to m, so it may be called only
    // after a match succeeded.
    auto n = [&](int i) { return std::stoi(m[i]); };
    if (std::regex_match(text, m, general)) return Compose(n(3), n(1), n(2), n(4), n(5), n(6));
    if (std::regex_match(text, m, iso)) return Compose(n(1), n(2), n(3), n(4), n(5), n(6));
    return std::nullopt;
}

std::optional<std::chrono::sys_days> PlatformContext::ParseDate(const std::string& text) {
    auto time = ParseDateTime(text);
    if (!time) return std::nullopt;
    // Cuts the clock part off: "12/25/2026 19:20:04" gives 2026-12-25. A date without a time gives
    // none, as ParseDateTime asks for both.
    return std::chrono::floor<std::chrono::days>(*time);
}
