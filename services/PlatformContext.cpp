#include "services/PlatformContext.h"

#include <cstdio>
#include <ctime>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/Debugger.h"
#include "services/Context.h"

ENGINE_REGISTER(PlatformContext, engine::Behaviour, "PlatformContext")

using Zorvane::Diagnostics::Debugger;

void PlatformContext::Awake() {
    Zorvane::Context::ZVPlatform = this;
    if (!engine::PlayerPrefs::HasKey(kInstalledKey)) {
        const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        engine::PlayerPrefs::SetString(kInstalledKey, DateTimeText(now));
    }
}

void PlatformContext::OnApplicationPause(bool paused) {
    Debugger::Log(std::string("PlatformContext.OnApplicationPause ") + (paused ? "True" : "False") + " recoverPoint : " +
                  recoverPoint);
    // Coming back from the errand the recover point marks: it is used up by this return.
    if (!paused) recoverPoint.clear();
}

std::string PlatformContext::DateTimeText(std::chrono::sys_seconds time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buf;
}

std::optional<std::chrono::sys_days> PlatformContext::ParseDate(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    char dash1 = 0, dash2 = 0;
    if (std::sscanf(text.c_str(), "%4d%c%2u%c%2u", &y, &dash1, &m, &dash2, &d) != 5 || dash1 != '-' || dash2 != '-')
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days{date};
}
