/*
 * Works out which day of a reward run is due and records it as taken, reading the state from the
 * preference store on each call. MarkTodayReward asks GetRewardDay for the day, and isProgressive
 * picks the counting rule there. Both rules end in AfterTheLastDay once the run is past its limit.
 */
#include "services/DailyReward.h"

#include <chrono>
#include <optional>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/DateTimeHelper.h"
#include "framework/Debugger.h"

using engine::PlayerPrefs;
using Zorvane::Diagnostics::Debugger;

namespace Zorvane {

namespace {

// The stored time of the last mark; none when absent or unreadable (logged).
std::optional<DateTime> LastMark() {
    if (!PlayerPrefs::HasKey(DailyReward::kDateTimeKey)) return std::nullopt;
    const std::string text = PlayerPrefs::GetString(DailyReward::kDateTimeKey);
    auto at = DateTimeHelper::ParseText(text);
    if (!at)
        Debugger::LogError(std::string(DailyReward::kDateTimeKey) + " '" + text +
                           "' is not a date and time; the days start afresh");
    return at;
}

}  // namespace

std::string DailyReward::DayKey(int day) { return kDayKey + std::to_string(day); }

bool DailyReward::IsRewardDay() {
    const auto last = LastMark();
    if (!last) return true;
    const DateTime now = DateTimeHelper::Now();
    // The comparison is strict: exactly 24 hours after the mark nothing is due yet.
    if (timeType == TIME_TYPE::HOUR_24) return *last + std::chrono::hours(24) < now;
    // Only the dates count, so a mark at 23:59 makes the next reward due at 00:00.
    return std::chrono::floor<std::chrono::days>(*last) != std::chrono::floor<std::chrono::days>(now);
}

int DailyReward::GetRewardDay() {
    Debugger::Assert(IsRewardDay(), "DailyReward.GetRewardDay : IsRewardDay false");
    return isProgressive ? GetProgressiveTypeRewardDay() : GetNotProgressiveTypeRewardDay();
}

// With repeating on, merely asking for the day clears the stored run.
int DailyReward::AfterTheLastDay() {
    if (!isRepeatDailyReward) return -1;
    ResetRewardDays();
    return 1;
}

int DailyReward::GetProgressiveTypeRewardDay() {
    for (int day = 1; day <= limit; ++day)
        if (!HasRecivedReward(day)) return day;
    return AfterTheLastDay();
}

int DailyReward::GetNotProgressiveTypeRewardDay() {
    const auto last = LastMark();
    if (!last) return 1;
    int highest = -1;
    for (int day = 1; day <= limit; ++day)
        if (HasRecivedReward(day)) highest = day;
    // Missed days are skipped: with day 3 taken and 53 hours gone, elapsed is 2 and day 5 is due.
    const auto elapsed = std::chrono::floor<std::chrono::days>(DateTimeHelper::Now() - *last).count();
    const long long day = static_cast<long long>(highest) + elapsed;
    if (day <= limit) return static_cast<int>(day);
    return AfterTheLastDay();
}

void DailyReward::MarkTodayReward() {
    // Read before the new time is stored, because the due check and the elapsed days both depend
    // on the old one.
    const int day = GetRewardDay();
    // A run used up has no day to mark.
    if (day < 1) return;
    PlayerPrefs::SetInt(DayKey(day), 1);
    PlayerPrefs::SetString(kDateTimeKey, DateTimeHelper::ToText(DateTimeHelper::Now()));
    PlayerPrefs::Save();
}

bool DailyReward::HasRecivedReward(int day) { return PlayerPrefs::GetInt(DayKey(day), 0) > 0; }

// The time of the last mark stays, so a reset alone makes no reward due.
void DailyReward::ResetRewardDays() {
    for (int day = 1; day <= limit; ++day) {
        PlayerPrefs::SetInt(DayKey(day), 0);
        PlayerPrefs::Save();
    }
}

}  // namespace Zorvane
