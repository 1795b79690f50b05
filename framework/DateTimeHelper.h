#pragma once
// Short English texts for a point in time or a span relative to now ("5 Minutes
// Ago", "In 3 Days", "2 Hrs from Now"), and the start of a week.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Zorvane {

// Spans and points in time in ticks of 100 ns. A point in time is a wall-clock
// reading: UTC, or the device's local time read as if it were UTC.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
using DateTime = std::chrono::time_point<std::chrono::system_clock, TimeSpan>;

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTimeHelper {
public:
    static constexpr int SECOND = 1;
    static constexpr int MINUTE = 60 * SECOND;
    static constexpr int HOUR = 60 * MINUTE;
    static constexpr int DAY = 24 * HOUR;
    static constexpr int MONTH = 30 * DAY;

    // dateTime (UTC) against the current UTC time: "Right Now!", "A Minute Ago", "In 3 Days" ...
    static std::string GetFriendlyRelativeTime(DateTime dateTime);
    // The span from input (local time) to the current local time.
    static std::string ToRelativeDate(DateTime input);
    // "Seconds", "1 Min", "5 Hrs" ...; a negative span lies ahead: "10 Min from Now".
    static std::string ToRelativeDate(TimeSpan oSpan);
    // Midnight of the last startOfWeek on or before dt.
    static DateTime StartOfWeek(DateTime dt, DayOfWeek startOfWeek);

    static DateTime UtcNow();
    static DateTime Now();
    // The local time of a UTC reading.
    static DateTime ToLocalTime(DateTime utc);
    // A reading as "yyyy/MM/dd HH:mm:ss", the form the daily reward and its reminder store.
    static std::string ToText(DateTime dt);
    // The reading of such a text (whole seconds); none for any other text or an impossible date.
    static std::optional<DateTime> ParseText(const std::string& text);

    // Replaces the system clock as the source of UTC now (tests); empty restores it.
    static void SetUtcClock(std::function<DateTime()> clock);

private:
    static inline std::function<DateTime()> utcClock;
};

}  // namespace Zorvane
