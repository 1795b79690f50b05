/*
 * Plans the player's reminders by clearing the old ones and registering a new set. Both kinds of
 * reminder check the notice setting themselves, so with notices off a full registration just
 * removes what was there. The reward reminder also needs a readable time in the preference store.
 */
#include "services/QuorrelPopAlarm.h"

#include <array>
#include <chrono>

#include "data/DataContainer.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Debugger.h"
#include "services/Alarm.h"

using engine::PlayerPrefs;
using Zorvane::Diagnostics::Debugger;

namespace {

const std::array<std::string, 5> kReminders{
    "\u2b50 'Pelloquin' is the best way to pass time.\u2b50",
    "\u23f0 Let's have a BUBBLE TIME! \u23f0",
    "\u23f0 It's time to play 'Pelloquin'! \u23f0",
    "\u23f0 It's time to train your brain with us! \u23f0",
    "\u2b50 Come back and pop more bubbles! \u2b50",
};
constexpr const char* kRewardReminder = "\u2728 Claim your daily reward and pop more bubbles! \u2728";
constexpr const char* kRewardTimeKey = "REWARD_TIME";

}  // namespace

// An index past the end wraps around: 7 gives the third of the five texts.
const std::string& QuorrelPopAlarm::ReminderText(int i) { return kReminders[static_cast<std::size_t>(i) % kReminders.size()]; }

// Notices count as on until the user data is there to say otherwise.
bool QuorrelPopAlarm::IsNoticeOn() {
    auto root = Root::Data();
    return !root || !root->userdata || root->userdata->record().notice;
}

void QuorrelPopAlarm::RegisterAlarm() {
    AllUnRegister();
    RegisterDailyAlarm();
    RegisterRewardDailyAlarm();
}

void QuorrelPopAlarm::AllUnRegister() {
    Zorvane::Alarm::AllUnregister();
    for (int day = 0; day < kDays; ++day) {
        // Each day has its own key, and the names must match those built in RegisterDailyAlarm, or
        // old keys stay behind.
        const std::string key = Zorvane::Alarm::PREFIX + kDailyKey + std::to_string(day);
        if (PlayerPrefs::HasKey(key)) PlayerPrefs::DeleteKey(key);
    }
    // The reward reminder's slot went with the registry; a key left behind would make its
    // next registration remove whichever reminder holds that slot by then.
    const std::string rewardKey = Zorvane::Alarm::PREFIX + kRewardKey;
    if (PlayerPrefs::HasKey(rewardKey)) PlayerPrefs::DeleteKey(rewardKey);
}

Zorvane::DateTime QuorrelPopAlarm::GetFireTickAfterDays(int days) {
    const auto today = std::chrono::floor<std::chrono::days>(Zorvane::DateTimeHelper::Now());
    // Day 0 is today and 30 the last one planned. Called on a Monday at 21:15 with 2, this gives
    // Wednesday at 19:00, since the current time of day is cut off first.
    return std::chrono::time_point_cast<Zorvane::TimeSpan>(today + std::chrono::days(days) + std::chrono::hours(kFireHour));
}

void QuorrelPopAlarm::RegisterDailyAlarm() {
    if (!IsNoticeOn()) return;
    for (int day = 0; day < kDays; ++day) {
        const int pick = engine::Random::Range(0, static_cast<int>(kReminders.size()));
        Zorvane::Alarm::Register(kDailyKey + std::to_string(day), kTitle, ReminderText(pick), GetFireTickAfterDays(day),
                                 false);
    }
}

void QuorrelPopAlarm::RegisterRewardDailyAlarm() {
    if (!IsNoticeOn() || !PlayerPrefs::HasKey(kRewardTimeKey)) return;
    const std::string stored = PlayerPrefs::GetString(kRewardTimeKey);
    const auto offered = Zorvane::DateTimeHelper::ParseText(stored);
    if (!offered) {
        Debugger::LogError(std::string(kRewardTimeKey) + " '" + stored + "' is not a date and time; no reward reminder");
        return;
    }
    // Counted from the stored time, not from now: an offer at 09:30 brings the reminder at 09:30
    // the next day.
    Zorvane::Alarm::Register(kRewardKey, kTitle, kRewardReminder, *offered + std::chrono::hours(24), false);
}
