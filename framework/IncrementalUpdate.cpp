/*
 * Fixes a start time for each feature id on the first query and stores it in the preferences;
 * later queries only compare it with today. The delay comes from the device's advertising
 * identifier, so no random state is needed. Both paths take "now" from one replaceable clock.
 */
#include "framework/IncrementalUpdate.h"

#include "engine/prefs/PlayerPrefs.h"
#include "framework/Debugger.h"
#include "services/PlatformContext.h"
#include "services/Profile.h"

namespace {

std::chrono::sys_seconds SystemNow() { return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()); }

IncrementalUpdate::Clock& CurrentClock() {
    static IncrementalUpdate::Clock clock = SystemNow;
    return clock;
}

}  // namespace

bool IncrementalUpdate::IsActive(const std::string& id, int days) {
    const std::chrono::sys_seconds now = CurrentClock()();
    const std::chrono::sys_days today = std::chrono::floor<std::chrono::days>(now);
    if (!engine::PlayerPrefs::HasKey(id)) {
        // With no install record the player counts as installed today; a record that does not
        // parse counts as an earlier day and gets the delay.
        bool installedToday = true;
        if (engine::PlayerPrefs::HasKey(PlatformContext::kInstalledKey)) {
            auto installed = PlatformContext::ParseDate(engine::PlayerPrefs::GetString(PlatformContext::kInstalledKey));
            installedToday = installed && *installed == today;
        }
        std::chrono::sys_seconds when = now;
        // With no spread to give (days of 0 or less) the feature starts at once.
        if (!installedToday && days > 0) when += std::chrono::days{GetSeedIdx(days)};
        engine::PlayerPrefs::SetString(id, PlatformContext::DateTimeText(when));
    }
    auto stored = PlatformContext::ParseDate(engine::PlayerPrefs::GetString(id));
    if (!stored) {
        Zorvane::Diagnostics::Debugger::LogWarning("IncrementalUpdate.IsActive : unreadable date under '" + id + "'");
        return false;
    }
    return (*stored - today).count() <= 0;
}

int IncrementalUpdate::GetSeedIdx(int index) {
    if (index == -1) return 0;
    int sum = 0;
    // As ASCII: a byte outside it counts as '?'.
    for (unsigned char c : Zorvane::Profile::ADID()) sum += c < 128 ? c : '?';
    // Index 0 returns early, which also avoids dividing by zero. For "AB" the sum is 65 + 66 =
    // 131, so 7 days give a delay of 131 % 7 = 5.
    return index == 0 ? sum : sum % index;
}

void IncrementalUpdate::SetClock(Clock clock) { CurrentClock() = clock ? std::move(clock) : SystemNow; }
