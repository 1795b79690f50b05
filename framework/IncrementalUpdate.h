#pragma once
// A staggered switch-on for a feature: a player who installed today gets it at
// once, everybody else on a day between 0 and days - 1 days after first asked,
// the same day for a device on every call. Dates are kept as UTC text.
#include <chrono>
#include <functional>
#include <string>

class IncrementalUpdate {
public:
    using Clock = std::function<std::chrono::sys_seconds()>;

    // Whether the feature named id is on; the first call fixes its day under the preference key id.
    static bool IsActive(const std::string& id, int days);
    // The sum of the advertising identifier's bytes: as is for index 0, 0 for
    // index -1, else modulo index.
    static int GetSeedIdx(int index);

    // Replaces the clock that gives "now" (tests); an empty one restores the system clock.
    static void SetClock(Clock clock);
};
