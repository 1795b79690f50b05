// The reminder registry and the game's reminder plan, with the clock fixed by the test:
// what a registration at 18:00 and at 20:00 leaves in the registry and its keys, slots
// freed and taken again, the daily reward's reminder, notices switched off, and a stored
// registry that does not read. The desktop schedules nothing; the registry is what the
// device's service would be given.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "data/DataContainer.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/DateTimeHelper.h"
#include "services/Alarm.h"
#include "services/DailyReward.h"
#include "services/QuorrelPopAlarm.h"
#include "support/EngineFixture.h"

namespace {

using namespace std::chrono;
using engine::PlayerPrefs;
using Zorvane::Alarm;
using Zorvane::DateTime;
using Zorvane::DateTimeHelper;

// A time in June 2026 as a plain reading with no zone attached. The tests use it for local times,
// and SetLocalNow turns it into the UTC reading the clock needs.
DateTime Local(int dayOfMonth, int hour) {
    return time_point_cast<Zorvane::TimeSpan>(sys_days(year_month_day{year(2026), month(6), day(dayOfMonth)}) + hours(hour));
}

class AlarmTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The store is emptied before Alarm::Init, because Init reads the registry from it. In the
        // other order, entries of an earlier test would stay in memory.
        PlayerPrefs::DeleteAll();
        Root::SetPostfix("MASTER");
        Root::Reload();
        Alarm::Init();
        SetLocalNow(Local(1, 18));
    }
    void TearDown() override {
        // The clock's lambda holds this fixture, so it has to be removed before the fixture is
        // gone.
        DateTimeHelper::SetUtcClock(nullptr);
        PlayerPrefs::DeleteAll();
        Alarm::Init();
        EngineTest::TearDown();
    }
    // The UTC reading whose local time is the given one.
    void SetLocalNow(DateTime local) {
        // The bracket is the zone's offset. Nine hours ahead of UTC, 18:00 taken as UTC turns into
        // 03:00 the next day, so the offset is 9 h and the clock is set to 09:00 UTC, which reads
        // as 18:00 local time.
        now = local - (DateTimeHelper::ToLocalTime(local) - local);
        DateTimeHelper::SetUtcClock([this] { return now; });
    }
    // The slot stored under an alarm's key, or -1 when the key is not there. Slot 0 is a real
    // slot, so 0 could not stand for a missing one.
    static int KeyOf(const std::string& key) { return PlayerPrefs::GetInt(Alarm::PREFIX + key, -1); }
    static void SetNotice(bool on) { Root::Data()->userdata->record().notice = on; }

    DateTime now;
};

TEST_F(AlarmTest, AtSixInTheEveningTheNextThirtyOneEveningsAreRemindedInSlotsZeroToThirty) {
    QuorrelPopAlarm::RegisterAlarm();
    // At 18:00 the reminder for 19:00 today is still ahead, so today is the first of the 31
    // evenings.
    ASSERT_EQ(Alarm::AlarmCount(), 31);
    for (int d = 0; d < 31; ++d) {
        SCOPED_TRACE(d);
        const Alarm::Entry& e = Alarm::Entries()[static_cast<std::size_t>(d)];
        EXPECT_EQ(e.index, d);
        EXPECT_EQ(e.title, "Pelloquin");
        EXPECT_EQ(e.date, Local(1, 19) + days(d)) << "19:00 of each day, from today";
        EXPECT_EQ(KeyOf("DailyAlarm" + std::to_string(d)), d);
        // Which of the five texts an evening gets is left open; the test asks only that it is one
        // of them.
        bool known = false;
        for (int i = 0; i < 5; ++i) known = known || e.msg == QuorrelPopAlarm::ReminderText(i);
        EXPECT_TRUE(known) << e.msg;
    }
    // Kept in the store: a new run reads the same registry.
    Alarm::Init();
    EXPECT_EQ(Alarm::AlarmCount(), 31);
    EXPECT_EQ(Alarm::Entries()[30].date, Local(1, 19) + days(30));
    EXPECT_NE(PlayerPrefs::GetString(Alarm::kStoreKey).find("\"date\":\"2026-06-01T19:00:00\""), std::string::npos);
}

TEST_F(AlarmTest, AtEightInTheEveningTodaysReminderIsPastAndSkipped) {
    SetLocalNow(Local(1, 20));
    QuorrelPopAlarm::RegisterAlarm();
    ASSERT_EQ(Alarm::AlarmCount(), 30);
    EXPECT_EQ(Alarm::Entries()[0].date, Local(2, 19));
    EXPECT_EQ(Alarm::Entries()[29].index, 29);
    // The number in the key is the day and the value is the slot. With day 0 skipped, day 1 takes
    // slot 0, and the two numbers stay one apart from there on.
    EXPECT_EQ(KeyOf("DailyAlarm0"), -1);
    EXPECT_EQ(KeyOf("DailyAlarm1"), 0);
}

TEST_F(AlarmTest, TheDailyRewardIsRemindedADayAfterItWasLastOffered) {
    PlayerPrefs::SetString("REWARD_TIME", "2026/06/01 09:30:00");
    QuorrelPopAlarm::RegisterAlarm();
    ASSERT_EQ(Alarm::AlarmCount(), 32);
    const Alarm::Entry& reward = Alarm::Entries().back();
    // The 31 evenings hold slots 0 to 30, so the reward, registered after them, gets 31.
    EXPECT_EQ(reward.index, 31) << "the next free slot";
    EXPECT_EQ(reward.date, Local(2, 9) + minutes(30));
    EXPECT_EQ(reward.msg, "\u2728 Claim your daily reward and pop more bubbles! \u2728");

    // A later plan, after the evening's reminder has gone by, keeps every reminder: the
    // reward's old slot is not taken back from the daily reminder that holds it now.
    SetLocalNow(Local(1, 20));
    // This plan has only 30 evenings, in slots 0 to 29, so the reward gets slot 30. The plan at
    // 08:00 the next day has 31 evenings again and gives slot 30 to the last of them. Freeing the
    // reward by its old slot number would delete that evening.
    QuorrelPopAlarm::RegisterAlarm();
    SetLocalNow(Local(2, 8));
    QuorrelPopAlarm::RegisterAlarm();
    EXPECT_EQ(Alarm::AlarmCount(), 32);
    EXPECT_EQ(Alarm::Entries().front().date, Local(2, 19));
    EXPECT_EQ(Alarm::Entries()[30].date, Local(2, 19) + days(30)) << "the thirty-first evening is still there";

    PlayerPrefs::SetString("REWARD_TIME", "not a time");
    engine::LogCapture log;
    QuorrelPopAlarm::RegisterAlarm();
    // An unreadable time costs only the reward's reminder; the 31 evenings are registered all the
    // same.
    EXPECT_EQ(Alarm::AlarmCount(), 31);
    EXPECT_TRUE(log.Contains("REWARD_TIME 'not a time' is not a date and time; no reward reminder"));
}

TEST_F(AlarmTest, WithNoticesOffThePlanLeavesAnEmptyRegistry) {
    // Planned once with notices on, so that the second plan has 31 records and their keys to
    // remove.
    QuorrelPopAlarm::RegisterAlarm();
    SetNotice(false);
    QuorrelPopAlarm::RegisterAlarm();
    EXPECT_EQ(Alarm::AlarmCount(), 0);
    EXPECT_EQ(PlayerPrefs::GetString(Alarm::kStoreKey), "[]");
    EXPECT_EQ(KeyOf("DailyAlarm5"), -1);
}

TEST_F(AlarmTest, AKeyHoldsOneRecordAndFreedSlotsAreTakenLowestFirst) {
    // The four keys take slots 0 to 3 in order. Freeing c opens slot 2, and e takes that rather
    // than the next new one, 4.
    Alarm::Register("a", "t", "m", 1.0, false);
    Alarm::Register("b", "t", "m", 2.0, false);
    Alarm::Register("c", "t", "m", 3.0, false);
    Alarm::Register("d", "t", "m", 4.0, false);
    Alarm::Unregister("c");
    EXPECT_EQ(KeyOf("c"), -1);
    Alarm::Register("e", "t", "m", 5.0, false);
    EXPECT_EQ(KeyOf("e"), 2) << "slots 0, 1 and 3 are held: 2 is the lowest free one";
    Alarm::Register("a", "t", "again", 6.0, false);
    // Still a, b, d and e: registering a again replaces its record and adds none.
    EXPECT_EQ(Alarm::AlarmCount(), 4);
    EXPECT_EQ(KeyOf("a"), 0) << "the key's own slot is freed first and taken again";
    int forA = 0;
    for (const auto& e : Alarm::Entries()) forA += e.index == 0;
    EXPECT_EQ(forA, 1);
    Alarm::Unregister("never registered");
    // One hour before the fixed 18:00. The count checked below also covers the unknown key
    // unregistered just before, which changes nothing.
    Alarm::Register("past", "t", "m", Local(1, 17), false);
    EXPECT_EQ(Alarm::AlarmCount(), 4) << "a time gone by registers nothing";
}

TEST_F(AlarmTest, AStoredRegistryThatDoesNotReadStartsEmptyWithALoggedError) {
    PlayerPrefs::SetString(Alarm::kStoreKey, "{not json");
    engine::LogCapture log;
    Alarm::Init();
    EXPECT_EQ(Alarm::AlarmCount(), 0);
    EXPECT_TRUE(log.Contains("Alarm : the stored registry does not read"));
    // The registry is fully usable after the failed read: a whole plan goes in.
    QuorrelPopAlarm::RegisterAlarm();
    EXPECT_EQ(Alarm::AlarmCount(), 31);
}

TEST_F(AlarmTest, TheFrameworkDayCounterMarksDaysByItsTimeRule) {
    using Zorvane::DailyReward;
    EXPECT_TRUE(DailyReward::IsRewardDay()) << "never marked";
    EXPECT_EQ(DailyReward::GetRewardDay(), 1);
    DailyReward::MarkTodayReward();
    EXPECT_TRUE(DailyReward::HasRecivedReward(1));
    EXPECT_EQ(PlayerPrefs::GetString(DailyReward::kDateTimeKey), "2026/06/01 18:00:00");
    SetLocalNow(Local(2, 17));
    // From 18:00 on 1 June to 17:00 on 2 June is 23 h, too short for the 24-hour rule. The DAY_1
    // rule below compares dates, so the same moment counts as a new day.
    EXPECT_FALSE(DailyReward::IsRewardDay()) << "23 hours are not a day";
    DailyReward::timeType = DailyReward::TIME_TYPE::DAY_1;
    EXPECT_TRUE(DailyReward::IsRewardDay()) << "but another date";
    // timeType is static, so it goes back to the 24-hour rule for the checks below and for later
    // tests.
    DailyReward::timeType = DailyReward::TIME_TYPE::HOUR_24;
    SetLocalNow(Local(4, 19));
    // Day 1 was taken on 1 June at 18:00. By 19:00 on 4 June 73 hours have passed, which is three
    // full days, and 1 + 3 = 4.
    EXPECT_EQ(DailyReward::GetRewardDay(), 4) << "the last day taken plus the days gone by";

    PlayerPrefs::SetString(DailyReward::kDateTimeKey, "garbage");
    engine::LogCapture log;
    EXPECT_TRUE(DailyReward::IsRewardDay());
    EXPECT_EQ(DailyReward::GetRewardDay(), 1) << "afresh";
    EXPECT_TRUE(log.Contains("ZorvaneDailyRewardDateTime 'garbage' is not a date and time; the days start afresh"));
}

}  // namespace
