/*
 * Each draw advances the 64-bit seed by one step and returns 15 of its bits; the ranged forms
 * reduce that value by remainder. Equal seeds therefore give equal sequences.
 */
#include "framework/MSRandom.h"

#include <ctime>

#include "framework/Debugger.h"

namespace Zorvane {

namespace {

long UtcOffsetAt(std::time_t instant) {
    std::tm local{};
    localtime_r(&instant, &local);
    return local.tm_gmtoff;
}

}  // namespace

MSRandom::MSRandom() {
    // Local time now less the local time of the epoch.
    const std::time_t now = std::time(nullptr);
    seed = static_cast<std::int64_t>(now) + UtcOffsetAt(now) - UtcOffsetAt(0);
}

int MSRandom::Next() {
    // Unsigned, so the 64-bit wrap is defined.
    const std::uint64_t next = static_cast<std::uint64_t>(seed) * 214013u + 2531011u;
    seed = static_cast<std::int64_t>(next);
    // Seed 1 becomes 2745024, and shifting by 16 gives 41; Next(5, 10) would return 5 + 41 % 5 =
    // 6.
    return static_cast<int>((next >> 16) & 0x7FFF);
}

int MSRandom::Next(int max) {
    const int value = Next();
    if (max == 0) return value;
    return value % max;
}

int MSRandom::Next(int min, int max) {
    Diagnostics::Debugger::Assert(max >= min, "Zorvane.MSRandom - Min can not be larget than the Max.");
    // Drawn before the range test, so an empty range also advances the sequence.
    const int value = Next();
    if (max <= min) return min;
    // The width is taken in 64 bits because max - min can overflow an int.
    return static_cast<int>(min + value % (static_cast<std::int64_t>(max) - min));
}

}  // namespace Zorvane
