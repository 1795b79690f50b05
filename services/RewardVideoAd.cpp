/*
 * Runs rewarded videos and limits them per local day through a date and a count in the preference
 * store. A video watched to its end raises the count; the availability question compares it with
 * the daily limit and opens a new period once the stored day is over. Init should run at start-up,
 * so that a period exists before videos are counted.
 */
#include "services/RewardVideoAd.h"

#include <chrono>
#include <cstdio>

#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/DateTimeHelper.h"
#include "framework/Debugger.h"
#include "services/AdManager.h"
#include "services/Context.h"

using engine::PlayerPrefs;
using Zorvane::Diagnostics::Debugger;

namespace {

// Stands for a missing date, which is told apart from a stored text that can't be read.
constexpr const char* kNone = "NONE";

std::chrono::sys_days Today() {
    // The local date: Now() is local time read as if it were UTC.
    return std::chrono::floor<std::chrono::days>(Zorvane::DateTimeHelper::Now());
}

std::string DateText(std::chrono::sys_days day) {
    const std::chrono::year_month_day ymd{day};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d/%02u/%02u 00:00:00", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buf;
}

bool ParseDateText(const std::string& text, std::chrono::sys_days& out) {
    int y = 0;
    unsigned m = 0, d = 0;
    int hh = 0, mm = 0, ss = 0;
    char tail = 0;
    // The extra %c catches trailing text: a clean date fills exactly six fields, anything after it
    // makes seven and is refused.
    if (std::sscanf(text.c_str(), "%4d/%2u/%2u %2d:%2d:%2d%c", &y, &m, &d, &hh, &mm, &ss, &tail) != 6) return false;
    const std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
    // Refuses days the calendar lacks, such as 30 February. The time of day is read but not used.
    if (!ymd.ok()) return false;
    out = std::chrono::sys_days(ymd);
    return true;
}

// Count and date are reset together; a new date with the old count would carry yesterday's videos
// into today.
void StartPeriod() {
    PlayerPrefs::SetInt(RewardVideoAd::rewardCountKey, 0);
    PlayerPrefs::SetString(RewardVideoAd::rewardDateKey, RewardVideoAd::TodayText());
    PlayerPrefs::Save();
}

}  // namespace

std::string RewardVideoAd::TodayText() { return DateText(Today()); }

// Gives false just when no date is stored. An unreadable one is reported as a full day old, so the
// callers start a new period.
bool RewardVideoAd::DaysSinceRewardDate(int& days) {
    const std::string stored = PlayerPrefs::GetString(rewardDateKey, kNone);
    if (stored == kNone) return false;
    std::chrono::sys_days start;
    if (!ParseDateText(stored, start)) {
        Debugger::LogError(std::string(rewardDateKey) + " '" + stored + "' is not a date; a new period starts");
        days = DAY;
        return true;
    }
    days = static_cast<int>((Today() - start).count());
    return true;
}

void RewardVideoAd::Init() {
    isPossibleToCoinRoulette = false;
    SetRewardDate();
}

void RewardVideoAd::SetRewardDate() {
    int days = 0;
    // A stored date later than today (the clock set back) keeps its period and count.
    if (DaysSinceRewardDate(days) && days <= 0) return;
    StartPeriod();
}

bool RewardVideoAd::IsPossibleToShowVideo() {
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) return false;
    AdManager* ads = Zorvane::Context::AdManager.get();
    return ads && ads->IsPossibleToShowVideo();
}

void RewardVideoAd::ShowVideo(std::function<void(bool)> callback) {
    AdManager* ads = Zorvane::Context::AdManager.get();
    if (!ads) {
        Debugger::LogError("RewardVideoAd.ShowVideo : no ads facade");
        // The answer waits a frame, so the callback doesn't run inside the caller's own ShowVideo
        // call.
        AdManager::CallbackNextFrame(std::move(callback), false);
        return;
    }
    engine::Ref<AdManager> facade(ads);
    ads->ShowVideo(kZone, [facade, callback = std::move(callback)](bool finished) {
        // Only a video watched to its end earns, and counts toward today's rewards.
        if (finished) SetRewardCount();
        if (callback) callback(finished);
        if (facade) facade->BannerReload();
    }, 0);
}

void RewardVideoAd::SetRewardCount() {
    PlayerPrefs::SetInt(rewardCountKey, PlayerPrefs::GetInt(rewardCountKey, 0) + 1);
    PlayerPrefs::Save();
}

bool RewardVideoAd::IsAvailableReward() {
    int days = 0;
    if (!DaysSinceRewardDate(days)) return true;
    // Within the period a count of 4 still allows a video and 5 doesn't.
    if (days < DAY) return PlayerPrefs::GetInt(rewardCountKey, 0) < DAILY_REWARD_COUNT;
    // The period is over, so the count restarts at 0 and the answer is yes.
    SetRewardDate();
    return true;
}

bool RewardVideoAd::IsShowRewardAdAlaertPopup() { return PlayerPrefs::GetInt(rewardPopupKey, 0) == 0; }

void RewardVideoAd::SetShowRewardAdAlertPopup() {
    PlayerPrefs::SetInt(rewardPopupKey, 1);
    PlayerPrefs::Save();
}
