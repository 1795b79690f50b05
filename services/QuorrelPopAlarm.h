#pragma once
// The game's reminders: one at 19:00 on each of the next 31 days, and one a day after the
// daily reward was last offered, while the player wants notices. The plan is registered
// afresh whenever the app goes to the background or quits, and when notices are switched
// on; switching them off removes it.
#include <string>

#include "framework/DateTimeHelper.h"

class QuorrelPopAlarm {
public:
    static constexpr const char* kTitle = "Pelloquin";
    static constexpr const char* kDailyKey = "DailyAlarm";
    static constexpr const char* kRewardKey = "DailyRewardAlarm";
    static constexpr int kDays = 31;
    static constexpr int kFireHour = 19;

    static void RegisterAlarm();
    static void AllUnRegister();
    static void RegisterDailyAlarm();
    static void RegisterRewardDailyAlarm();
    // The local date days from now, at 19:00:00.
    static Zorvane::DateTime GetFireTickAfterDays(int days);
    // The reminder texts, drawn at random.
    static const std::string& ReminderText(int i);

private:
    static bool IsNoticeOn();
};
