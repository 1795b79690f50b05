/*
 * Turns tick spans into short English phrases, derives local time from UTC, and writes and reads a
 * fixed date text. The current time enters through UtcNow, which asks the replaceable clock first,
 * and Now builds on it, so a replaced clock steers both kinds of phrase. The two phrase builders
 * share no thresholds: one words past and future separately, the other takes a signed span and
 * adds a suffix for the future.
 */
#include "framework/DateTimeHelper.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace Zorvane {

namespace {

using std::chrono::duration_cast;

// Rounds to the nearest whole number, halves to the even one.
double RoundHalfEven(double value) {
    // 2.5 gives 2 and 3.5 gives 4. Flooring keeps this right below zero: -2.5 has a lower value of
    // -3, which is odd, so the result is -2.
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction > 0.5) return lower + 1;
    if (fraction < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

std::string Whole(double value) { return std::to_string(static_cast<long long>(value)); }

constexpr double kTicksPerSecond = 1e7;

}  // namespace

std::string DateTimeHelper::GetFriendlyRelativeTime(DateTime dateTime) {
    const DateTime now = UtcNow();
    // Equal to the tick; a moment one tick in the past already reads "0 Seconds Ago".
    if (now == dateTime) return "Right Now!";
    const bool past = now >= dateTime;
    // Subtracted so that the span is never negative, which lets past and future use the same
    // thresholds below.
    const TimeSpan span = past ? now - dateTime : dateTime - now;
    const double s = static_cast<double>(span.count()) / kTicksPerSecond;

    // Fractions are cut off. Seconds, minutes and hours are remainders within the next larger
    // unit, while days is the full count: 93784 s gives 1 day, 2 hours, 3 minutes and 4 seconds.
    const std::int64_t totalSeconds = duration_cast<std::chrono::seconds>(span).count();
    const std::int64_t seconds = totalSeconds % 60;
    const std::int64_t minutes = totalSeconds / MINUTE % 60;
    const std::int64_t hours = totalSeconds / HOUR % 24;
    const std::int64_t days = totalSeconds / DAY;
    auto text = [](std::int64_t n) { return std::to_string(n); };

    if (s < MINUTE) {
        if (past) return seconds == 1 ? "One Second Ago" : text(seconds) + " Seconds Ago";
        return seconds == 1 ? std::string("in ") + "one second" : "in " + text(seconds) + " seconds";
    }
    if (s < 2 * MINUTE) return past ? "A Minute Ago" : "In A Minute";
    if (s < 45 * MINUTE) return past ? text(minutes) + " Minutes Ago" : "In " + text(minutes) + " Minutes";
    if (s < 90 * MINUTE) return past ? "An Hour Ago" : "In An Hour";
    if (s < 24 * HOUR) return past ? text(hours) + " Hours Ago" : "In " + text(hours) + " Hours";
    if (s < 48 * HOUR) return past ? "Yesterday" : "Tomorrow";
    if (s < 30.0 * DAY) return past ? text(days) + " Days Ago" : "In " + text(days) + " Days";
    if (s < 360.0 * DAY) {
        // Months are blocks of 30 days, so 59 days is still one month and 60 days are two.
        const std::int64_t months = days / 30;
        if (past) return months < 2 ? "One Month Ago" : text(months) + " Months Ago";
        return months > 1 ? "In " + text(months) + " Months" : std::string("In ") + "One Month";
    }
    // From 360 to 364 days this is 0, which the singular wording below takes in as one year.
    const std::int64_t years = days / 365;
    if (past) return years < 2 ? "One Year Ago" : text(years) + " Years Ago";
    return years > 1 ? "In " + text(years) + " Years" : std::string("In ") + "One Year";
}

std::string DateTimeHelper::ToRelativeDate(DateTime input) { return ToRelativeDate(Now() - input); }

std::string DateTimeHelper::ToRelativeDate(TimeSpan oSpan) {
    const double ticks = static_cast<double>(oSpan.count());
    // Signed minutes. The sign is used up by the suffix here, and the thresholds below then see
    // the absolute value.
    double m = ticks / (60 * kTicksPerSecond);
    std::string suffix;
    if (m < 0) {
        m = static_cast<float>(std::fabs(m));
        suffix = " from Now";
    }
    const double hours = std::fabs(ticks / (3600 * kTicksPerSecond));
    const double days = std::fabs(ticks / (86400 * kTicksPerSecond));

    std::string text;
    // The first match wins, so the order must stay ascending. Minutes and hours are rounded, days
    // and longer units cut off: 100 minutes gives "2 Hrs", 71 hours "2 Days". The plural forms
    // start at 1.5 minutes and 1.5 hours, which both round to 2.
    if (m < 0.75)
        text = "Seconds";
    else if (m < 1.5)
        text = "1 Min";
    else if (m < 45)
        text = Whole(RoundHalfEven(m)) + " Min";
    else if (m < 90)
        text = "1 Hr";
    else if (m < 1440)
        text = Whole(RoundHalfEven(hours)) + " Hrs";
    else if (m < 2880)
        text = "1 Day";
    else if (m < 43200)
        text = Whole(std::floor(days)) + " Days";
    else if (m < 86400)
        text = "a Month";
    else if (m < 525600)
        text = Whole(std::floor(days / 30)) + " Months";
    else if (m < 1051200)
        text = "a Year";
    else
        text = Whole(std::floor(days / 365)) + " Years";
    return text + suffix;
}

DateTime DateTimeHelper::StartOfWeek(DateTime dt, DayOfWeek startOfWeek) {
    const auto day = std::chrono::floor<std::chrono::days>(dt);
    // Both sides count from Sunday as 0. With a Monday start, a Sunday gives 0 - 1 = -1, which
    // becomes 6 days back; a date already on the start day gives 0 and yields its own midnight.
    int diff = static_cast<int>(std::chrono::weekday(day).c_encoding()) - static_cast<int>(startOfWeek);
    if (diff < 0) diff += 7;
    return DateTime(day - std::chrono::days(diff));
}

DateTime DateTimeHelper::UtcNow() {
    if (utcClock) return utcClock();
    return std::chrono::floor<TimeSpan>(std::chrono::system_clock::now());
}

DateTime DateTimeHelper::Now() { return ToLocalTime(UtcNow()); }

DateTime DateTimeHelper::ToLocalTime(DateTime utc) {
    // Floored rather than truncated, so that moments before 1970 don't slip forward to the next
    // second.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::floor<std::chrono::seconds>(utc)));
    std::tm local{};
    localtime_r(&seconds, &local);
    // The offset is the one in force at that moment, so daylight saving follows the date. Adding
    // it to the original reading keeps the fraction of a second.
    return utc + std::chrono::seconds(local.tm_gmtoff);
}

void DateTimeHelper::SetUtcClock(std::function<DateTime()> clock) { utcClock = std::move(clock); }

std::string DateTimeHelper::ToText(DateTime dt) {
    const auto day = std::chrono::floor<std::chrono::days>(dt);
    const std::chrono::year_month_day ymd{std::chrono::sys_days(day)};
    // The time since midnight; what is left below a second is dropped.
    const std::chrono::hh_mm_ss<std::chrono::seconds> t{std::chrono::floor<std::chrono::seconds>(dt - day)};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d/%02u/%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(t.hours().count()),
                  static_cast<int>(t.minutes().count()), static_cast<int>(t.seconds().count()));
    return buf;
}

std::optional<DateTime> DateTimeHelper::ParseText(const std::string& text) {
    int y = 0, hh = 0, mm = 0, ss = 0;
    unsigned mo = 0, d = 0;
    char tail = 0;
    // The seventh conversion catches trailing text: a character after the seconds makes the count
    // 7, and a text that breaks off early gives fewer than 6.
    if (std::sscanf(text.c_str(), "%4d/%2u/%2u %2d:%2d:%2d%c", &y, &mo, &d, &hh, &mm, &ss, &tail) != 6) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(mo), std::chrono::day(d)};
    // The calendar check turns down dates such as 2023/02/30. The lower limits matter because %d
    // also accepts a minus sign.
    if (!ymd.ok() || hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59) return std::nullopt;
    const auto at = std::chrono::sys_days(ymd) + std::chrono::hours(hh) + std::chrono::minutes(mm) + std::chrono::seconds(ss);
    return std::chrono::time_point_cast<TimeSpan>(at);
}

}  // namespace Zorvane
