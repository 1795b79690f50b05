/*
 * Checks the wording of relative times and the search for the start of a week against tables of
 * spans and dates. The fixture replaces the helper's UTC clock with one that returns a fixed
 * moment, so the expected texts do not depend on when or how fast the tests run. The two text
 * functions read signs in opposite ways: a point before now is a negative offset in the first
 * table, while a positive span means the past in the second.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "framework/DateTimeHelper.h"

using namespace std::chrono;
using Zorvane::DateTime;
using Zorvane::DateTimeHelper;
using Zorvane::DayOfWeek;
using Zorvane::TimeSpan;

namespace {

class DateTimeHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        now = DateTime(sys_days{year{2024} / 3 / 6} + hours{15} + minutes{30});
        // The lambda reads the fixture's member at the time of the call, so the clock must be
        // taken out again in TearDown before the fixture is destroyed.
        DateTimeHelper::SetUtcClock([this] { return now; });
    }
    void TearDown() override { DateTimeHelper::SetUtcClock({}); }
    DateTime now;
};

TEST_F(DateTimeHelperTest, FriendlyRelativeTimeByTheSizeOfTheSpan) {
    // Counts are cut off, not rounded: 100 minutes give "1 Hours Ago" and 5 h 59 min give "In 5
    // Hours". The singular wording reaches past one unit, so 89 minutes are still "In An Hour".
    const struct {
        TimeSpan offset;  // of the point in time from now; negative lies in the past
        const char* expected;
    } cases[] = {
        {TimeSpan{0}, "Right Now!"},
        {-seconds{1}, "One Second Ago"},
        {-seconds{42}, "42 Seconds Ago"},
        {seconds{1}, "in one second"},
        {seconds{30}, "in 30 seconds"},
        {-seconds{90}, "A Minute Ago"},
        {seconds{90}, "In A Minute"},
        {-minutes{3}, "3 Minutes Ago"},
        {minutes{44}, "In 44 Minutes"},
        {-minutes{50}, "An Hour Ago"},
        {minutes{89}, "In An Hour"},
        {-minutes{100}, "1 Hours Ago"},
        {hours{5} + minutes{59}, "In 5 Hours"},
        {-hours{30}, "Yesterday"},
        {hours{47}, "Tomorrow"},
        {-days{5}, "5 Days Ago"},
        {days{29}, "In 29 Days"},
        {-days{45}, "One Month Ago"},
        {days{45}, "In One Month"},
        {-days{100}, "3 Months Ago"},
        {days{359}, "In 11 Months"},
        {-days{400}, "One Year Ago"},
        {days{400}, "In One Year"},
        {-days{800}, "2 Years Ago"},
        {days{800}, "In 2 Years"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTimeHelper::GetFriendlyRelativeTime(now + c.offset), c.expected) << c.offset.count();
}

TEST_F(DateTimeHelperTest, RelativeSpanTextRoundsHalvesToEven) {
    // Rounding to even applies to minutes and hours here. Larger units are cut off: 29 days 23
    // hours stay "29 Days", and 200 days give "6 Months".
    const struct {
        TimeSpan span;
        const char* expected;
    } cases[] = {
        {seconds{30}, "Seconds"},
        {seconds{50}, "1 Min"},
        {-minutes{10}, "10 Min from Now"},
        {seconds{150}, "2 Min"},  // 2.5 minutes
        {seconds{210}, "4 Min"},  // 3.5 minutes
        {minutes{60}, "1 Hr"},
        {minutes{100}, "2 Hrs"},
        {minutes{150}, "2 Hrs"},  // 2.5 hours
        {minutes{210}, "4 Hrs"},  // 3.5 hours
        {hours{30}, "1 Day"},
        {-days{3}, "3 Days from Now"},
        {days{29} + hours{23}, "29 Days"},
        {days{45}, "a Month"},
        {days{200}, "6 Months"},
        {days{500}, "a Year"},
        {days{800}, "2 Years"},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTimeHelper::ToRelativeDate(c.span), c.expected) << c.span.count();
}

TEST_F(DateTimeHelperTest, RelativeDateOfAPointMeasuresFromTheLocalTime) {
    EXPECT_EQ(DateTimeHelper::ToRelativeDate(DateTimeHelper::Now() - minutes{10}), "10 Min");
    EXPECT_EQ(DateTimeHelper::ToRelativeDate(DateTimeHelper::Now() + hours{3}), "3 Hrs from Now");
}

TEST_F(DateTimeHelperTest, StartOfWeekIsMidnightOfTheLastStartDay) {
    const DateTime wednesday = now;  // 2024-03-06 15:30
    // The result may lie in another month: from Wednesday 6 March back to Thursday is six days,
    // which is 29 February in a leap year. Midnight on the start day itself is returned unchanged.
    const struct {
        DateTime dt;
        DayOfWeek start;
        DateTime expected;
    } cases[] = {
        {wednesday, DayOfWeek::Monday, DateTime(sys_days{year{2024} / 3 / 4})},
        {wednesday, DayOfWeek::Wednesday, DateTime(sys_days{year{2024} / 3 / 6})},
        {wednesday, DayOfWeek::Thursday, DateTime(sys_days{year{2024} / 2 / 29})},
        {DateTime(sys_days{year{2024} / 3 / 10} + hours{23}), DayOfWeek::Monday, DateTime(sys_days{year{2024} / 3 / 4})},
        {DateTime(sys_days{year{2024} / 3 / 10}), DayOfWeek::Sunday, DateTime(sys_days{year{2024} / 3 / 10})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTimeHelper::StartOfWeek(c.dt, c.start), c.expected) << static_cast<int>(c.start);
}

}  // namespace
