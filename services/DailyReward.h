#pragma once
// A configurable counter of daily rewards: which day of a run of `limit` days is due,
// and marking it taken. The days live in the preference store as "ZorvaneDailyReward"
// followed by the day number (1 taken), the last mark as "ZorvaneDailyRewardDateTime"
// in local time ("yyyy/MM/dd HH:mm:ss"). The game's own calendar is the daily popup's;
// this counter is a framework module it does not call.
#include <string>

namespace Zorvane {

class DailyReward {
public:
    enum class TIME_TYPE { HOUR_24 = 0, DAY_1 = 1 };

    static constexpr const char* kDayKey = "ZorvaneDailyReward";
    static constexpr const char* kDateTimeKey = "ZorvaneDailyRewardDateTime";

    static inline bool isRepeatDailyReward = false;
    static inline bool isProgressive = false;
    static inline TIME_TYPE timeType = TIME_TYPE::HOUR_24;
    static inline int limit = 7;

    // A reward is due: never marked, or a day (or a calendar date) has passed since the last mark.
    static bool IsRewardDay();
    // The day due, 1 to limit; -1 when the run is used up.
    static int GetRewardDay();
    static void MarkTodayReward();
    static bool HasRecivedReward(int day);
    static void ResetRewardDays();
    // The lowest day not yet taken.
    static int GetProgressiveTypeRewardDay();
    // The highest day taken plus the whole days since the last mark.
    static int GetNotProgressiveTypeRewardDay();

private:
    static std::string DayKey(int day);
    // After the days ran out: a new run from day 1 when rewards repeat, else -1.
    static int AfterTheLastDay();
};

}  // namespace Zorvane
