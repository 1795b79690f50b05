/*
 * Keeps the profile in PlayerPrefs, with a copy of part of it in the file-wide state. The first
 * call that needs the user level or an identifier goes through EnsureInit, which loads the stored
 * level and applies it with SetUserLv; the Is... switches and AdFrequency then only read bits of
 * that level. Identifiers and install data are made on their first read and stored at once.
 * CurrentVersion and AllowTestBits need their values before Init or the first level read, because
 * those act on them immediately.
 */
#include "services/Profile.h"

#include <climits>
#include <cstdio>
#include <numeric>
#include <regex>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Debugger.h"
#include "framework/Platform.h"
#include "services/KELTAHelper.h"

namespace Zorvane {

using Diagnostics::Debugger;
using engine::PlayerPrefs;

namespace {

// Saved values are found by these names. Renaming a key makes existing installations look as if
// the value had never been set; a renamed kUUIDKey, for instance, would give each of them a new
// identifier.
constexpr const char* kUUIDKey = "UUID";
constexpr const char* kInstallVersionKey = "InstallVersion";
constexpr const char* kInstallTimeKey = "InstallTime";
constexpr const char* kCurrentVersionKey = "CurrentVersion";
constexpr const char* kLastStageKey = "KELTA.LastStage";
constexpr const char* kDailySessionDateKey = "DailySessionDate";
constexpr const char* kDailySessionTimeKey = "DailySessionTime";
constexpr const char* kDailySessionCountDateKey = "DailySessionCountDate";
constexpr const char* kDailySessionCountKey = "DailySessionCount";
constexpr const char* kAccumSessionTimeKey = "AccumSessionTime";
constexpr const char* kAccumSessionCountKey = "AccumSessionCount";
constexpr const char* kReportTimeKey = "UserStaticsReportTime";
constexpr const char* kAppiumServerName = "AppiumServer";
constexpr const char* kBridgeComponent = "HCP.Server";

// The part of the profile that Reload throws away as a whole. The variables declared after it are
// set from outside and survive a Reload, so a value belongs in here only if it can be read again
// or may be lost.
struct State {
    bool initialised = false;
    int userLv = Profile::DEFAULT_USER_LV;
    std::string uuid;
    std::string adid;
    std::string installVersion;
    bool installTimeSet = false;
    std::chrono::sys_seconds installTime{};
    bool isVersionChanged = false;
    std::string oldVersion;
    float usedMaxMemory = 0;
    std::deque<float> fpsHistory;
};

State state;
std::string currentVersion = "1.0.0";
bool allowTestBits = false;
std::function<std::chrono::sys_seconds()> nowSource;

const char* Flag(bool b) { return b ? "True" : "False"; }

// True only when all the given bits are set, so a mask of several bits is not met by one of them.
bool Has(int bits) { return (Profile::UserLv() & bits) == bits; }

// A key that holds another type reads as the default twice over: both sentinels come back.
bool HoldsInt(const std::string& key) {
    // One read is not enough, because a stored INT_MIN equals the first sentinel; it still differs
    // from INT_MAX in the second read and so counts as a number.
    return PlayerPrefs::GetInt(key, INT_MIN) != INT_MIN || PlayerPrefs::GetInt(key, INT_MAX) != INT_MAX;
}

bool IsStoredUuid(const std::string& text) {
    static const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}_GUID");
    return std::regex_match(text, form);
}

// The first ten characters of "2026-12-25 19:20:04" are the date, so the daily counters change
// over at midnight UTC, not at local midnight.
std::string TodayText() { return Profile::UtcText(Profile::UtcNow()).substr(0, 10); }

std::string FrequencyText(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}

void EnsureInit() {
    if (state.initialised) return;
    state.initialised = true;
    int stored = Profile::DEFAULT_USER_LV;
    if (PlayerPrefs::HasKey(Profile::kUserLvKey)) {
        if (HoldsInt(Profile::kUserLvKey)) stored = PlayerPrefs::GetInt(Profile::kUserLvKey);
        else Debugger::LogError("Profile.userLv is not a number; starting from the default level");
    }
    // Goes through SetUserLv so that a stored level meets the same filter as a new one, and the
    // result is written back. Without the allowance, a stored 67109888 (AD_TEST plus 1024) becomes
    // 1024 in memory and in the store.
    Profile::SetUserLv(stored);
}

// The object outlives scene changes and is looked up by name, so repeated levels with AD_TEST do
// not make a second one. It is created even when the component type is not registered, and then
// stays without it. Without a world nothing happens, and a later call can try again.
void CreateBridgeOnce() {
    if (!engine::World::Current() || engine::GameObject::Find(kAppiumServerName)) return;
    auto* server = new engine::GameObject(kAppiumServerName);
    engine::DontDestroyOnLoad(server);
    if (engine::TypeRegistry::Find(kBridgeComponent)) server->AddComponent(kBridgeComponent);
    else Debugger::LogWarning("Profile.SetUserLv: no automation bridge in this build");
}

}  // namespace

void Profile::SetUserLv(int lv) {
    // Marked first, because IsLogLocal and ToString below read the level through UserLv. With the
    // mark missing, that read would enter EnsureInit, which calls back into this method.
    state.initialised = true;
    if (lv <= 0) {
        Debugger::LogError("Profile.SetUserLv out of range set to default : " + std::to_string(lv));
        lv = DEFAULT_USER_LV;
    }
    if (!allowTestBits && (lv & TEST_BITS) != 0) {
        Debugger::LogWarning("Profile.SetUserLv: test bits refused without a local allowance : " +
                             std::to_string(lv & TEST_BITS));
        lv &= ~TEST_BITS;
        // A level made of test bits alone is empty once they are gone: 67108864 without the
        // allowance becomes 0, and then 1024.
        if (lv == 0) lv = DEFAULT_USER_LV;
    }
    state.userLv = lv;
    PlayerPrefs::SetInt(kUserLvKey, lv);
    // Comes after the new level is in place, since IsLogLocal reads it from state.
    Debugger::EnableLocalLog(IsLogLocal());
    Debugger::Log("Profile.SetUserLv: " + std::to_string(lv) + "  " + ToString());
    if (IsAdTest()) CreateBridgeOnce();
}

int Profile::UserLv() {
    EnsureInit();
    return state.userLv;
}

// Affects only the next SetUserLv; the level in force is not filtered again. Bits already dropped
// are gone from the store too, so the allowance has to be given before the first read of the level
// if stored test bits are to count.
void Profile::AllowTestBits(bool allowed) { allowTestBits = allowed; }
bool Profile::AllowTestBits() { return allowTestBits; }

bool Profile::IsSuperUser() { return Has(SUPERUSER); }
bool Profile::IsLogLocal() { return Has(LOG_LOCAL); }
bool Profile::IsLogRemote() { return Has(LOG_REMOTE); }
bool Profile::IsEnableCheat() { return Has(ENABLE_CHEAT); }
bool Profile::IsAdTest() { return Has(AD_TEST); }
bool Profile::IsDummyIAP() { return Has(DUMMY_IAP); }
bool Profile::IsDummyAD() { return Has(DUMMY_AD); }
bool Profile::IsEchoInput() { return Has(ECHO_INPUT); }
bool Profile::IsBigMouth() { return Has(BIG_MOUTH); }
bool Profile::IsIapWhale() { return Has(IAP_WHALE); }
// Bits 8 to 11 hold the frequency in quarters. The default level 1024 shifted by 8 is 4, which
// gives 1.0; the largest value, 15, gives 3.75.
float Profile::AdFrequency() { return GetFloat4Bit((UserLv() >> 8) & 15); }

std::string Profile::ToString() {
    return std::string("SU(") + Flag(IsSuperUser()) + ") LL(" + Flag(IsLogLocal()) + ") LR(" + Flag(IsLogRemote()) +
           ") EC(" + Flag(IsEnableCheat()) + ") AT(" + Flag(IsAdTest()) + ") DI(" + Flag(IsDummyIAP()) + ") DA(" +
           Flag(IsDummyAD()) + ") EI(" + Flag(IsEchoInput()) + ") IW(" + Flag(IsIapWhale()) + ") FQ(" +
           FrequencyText(AdFrequency()) + ")";
}

std::string Profile::ADID() {
    EnsureInit();
    if (state.adid.empty()) {
        Debugger::LogWarning("Profile.ADID not found using UUID");
        // Kept in memory, so the warning is not repeated at each read. Neither this value nor a
        // supplied one is stored, so an advertising identifier has to be supplied again after each
        // start.
        state.adid = UUID();
    }
    return state.adid;
}

void Profile::ADID(const std::string& value) {
    EnsureInit();
    state.adid = value;
}

// Looks in memory, then in the store, and makes a new identifier only when both fail. A stored
// text of another form is overwritten, so from then on the installation goes by a new identifier.
std::string Profile::UUID() {
    EnsureInit();
    if (!state.uuid.empty()) return state.uuid;
    if (PlayerPrefs::HasKey(kUUIDKey)) {
        std::string stored = PlayerPrefs::GetString(kUUIDKey);
        // It goes unescaped into every request, so only the form this profile writes is trusted.
        if (IsStoredUuid(stored)) return state.uuid = stored;
        Debugger::LogError("Profile.UUID stored value is broken; a new identifier is made");
    }
    state.uuid = engine::Device::NewUuid() + "_GUID";
    PlayerPrefs::SetString(kUUIDKey, state.uuid);
    PlayerPrefs::Save();
    return state.uuid;
}

void Profile::Init() {
    EnsureInit();
    // Without a stored last version the install version stands in. On a first run InstallVersion()
    // has just taken it from currentVersion, so the two are equal and no change is broadcast.
    state.oldVersion = PlayerPrefs::HasKey(kCurrentVersionKey) ? PlayerPrefs::GetString(kCurrentVersionKey)
                                                                : InstallVersion();
    if (state.oldVersion != currentVersion) {
        engine::Log::Info("Profile.OnAppVersionChanged " + state.oldVersion + " => " + currentVersion);
        Platform::BroadcastMessage("OnAppVersionChanged", engine::ValueArray{state.oldVersion, currentVersion});
        state.isVersionChanged = true;
    }
    // Written after the comparison; any earlier, the old version would be lost and no change could
    // be seen.
    PlayerPrefs::SetString(kCurrentVersionKey, currentVersion);
}

const std::string& Profile::CurrentVersion() { return currentVersion; }
// Held in memory only. It has to be set before Init and before the first InstallVersion(), which
// would otherwise store the preset "1.0.0" as the install version.
void Profile::CurrentVersion(const std::string& value) { currentVersion = value; }
bool Profile::IsVersionChanged() { return state.isVersionChanged; }
const std::string& Profile::OldVersion() { return state.oldVersion; }

std::string Profile::InstallVersion() {
    EnsureInit();
    if (!state.installVersion.empty()) return state.installVersion;
    // The first run is the install: its version is the install version.
    if (!PlayerPrefs::HasKey(kInstallVersionKey)) InstallVersion(currentVersion);
    return state.installVersion = PlayerPrefs::GetString(kInstallVersionKey);
}

void Profile::InstallVersion(const std::string& value) {
    state.installVersion = value;
    PlayerPrefs::SetString(kInstallVersionKey, value);
    PlayerPrefs::Save();
}

// The stored text is unescaped and loses its last four characters, so "2026-12-25 19:20:04 GMT" is
// parsed as "2026-12-25 19:20:04". A missing or unreadable text makes the current time the install
// time, which is stored in its place.
std::chrono::sys_seconds Profile::InstallTime() {
    EnsureInit();
    if (state.installTimeSet) return state.installTime;
    const std::string text = PlayerPrefs::GetString(kInstallTimeKey);
    if (!text.empty()) {
        const std::string plain = KELTAHelper::UnEscapeDataString(text);
        std::chrono::sys_seconds parsed{};
        // The size test comes first because size() is unsigned: for a shorter text, size() - 4
        // would wrap round to a huge position.
        if (plain.size() > 4 && plain.compare(plain.size() - 4, 4, " GMT") == 0 &&
            ParseUtcText(plain.substr(0, plain.size() - 4), parsed)) {
            state.installTime = parsed;
            state.installTimeSet = true;
            return parsed;
        }
        Debugger::LogError("Profile.InstallTime parse Error : " + text);
    }
    InstallTime(UtcNow());
    return state.installTime;
}

void Profile::InstallTime(std::chrono::sys_seconds value) {
    state.installTime = value;
    // Has to be set before InstallTimeStr below, which reads the time back through InstallTime().
    // Unset, that read could find nothing stored and call this setter again without end.
    state.installTimeSet = true;
    Debugger::Log("Profile.InstallTime is set to " + UtcText(value));
    PlayerPrefs::SetString(kInstallTimeKey, InstallTimeStr());
    PlayerPrefs::Save();
}

std::string Profile::InstallTimeStr() { return KELTAHelper::EscapeDataString(UtcText(InstallTime()) + " GMT"); }

std::string Profile::LastStageName() { return PlayerPrefs::GetString(kLastStageKey, "initial"); }

void Profile::LastStageName(const std::string& value) {
    PlayerPrefs::SetString(kLastStageKey, value);
    PlayerPrefs::Save();
}

float Profile::ElapseTime() { return KELTAHelper::ElapseTime(); }

float Profile::DailySessionTime() {
    const std::string today = TodayText();
    float total = ElapseTime();
    // The stored seconds count only under today's date; on a new day they are left out and the
    // date moves on. This read also writes the total back.
    if (PlayerPrefs::GetString(kDailySessionDateKey) == today) {
        total += PlayerPrefs::GetFloat(kDailySessionTimeKey, 0);
    } else {
        PlayerPrefs::SetString(kDailySessionDateKey, today);
    }
    PlayerPrefs::SetFloat(kDailySessionTimeKey, total);
    PlayerPrefs::Save();
    return total;
}

// The first read of a new UTC day stores that day and sets the count to zero, so this read can
// change the store.
int Profile::DailySessionCount() {
    const std::string today = TodayText();
    if (PlayerPrefs::GetString(kDailySessionCountDateKey) == today) return PlayerPrefs::GetInt(kDailySessionCountKey, 0);
    PlayerPrefs::SetString(kDailySessionCountDateKey, today);
    PlayerPrefs::SetInt(kDailySessionCountKey, 0);
    PlayerPrefs::Save();
    return 0;
}

// Leaves the stored date alone. On a new day the count has to be read before it is set, or the
// next read finds the old date and resets it to zero.
void Profile::DailySessionCount(int value) {
    PlayerPrefs::SetInt(kDailySessionCountKey, value);
    PlayerPrefs::Save();
}

// Adds the running session to the stored total without writing anything; only the setter changes
// the total.
float Profile::AccumSessionTime() { return PlayerPrefs::GetFloat(kAccumSessionTimeKey, 0) + ElapseTime(); }

void Profile::AccumSessionTime(float value) {
    PlayerPrefs::SetFloat(kAccumSessionTimeKey, value);
    PlayerPrefs::Save();
}

int Profile::AccumSessionCount() { return PlayerPrefs::GetInt(kAccumSessionCountKey, 0); }

void Profile::AccumSessionCount(int value) {
    PlayerPrefs::SetInt(kAccumSessionCountKey, value);
    PlayerPrefs::Save();
}

// A missing or unreadable time counts as due. A readable one is due only once the clock has passed
// it, so at that very second the answer is still false.
bool Profile::IsServerReportDate() {
    if (!PlayerPrefs::HasKey(kReportTimeKey)) return true;
    const std::string text = PlayerPrefs::GetString(kReportTimeKey);
    std::chrono::sys_seconds when{};
    if (!ParseUtcText(text, when)) {
        Debugger::LogError("Profile.IsServerReportDate DateTime Parse error" + text +
                           ", error message : not a \"yyyy-MM-dd HH:mm:ss\" time");
        return true;
    }
    return UtcNow() > when;
}

// Counts from midnight UTC of the install day, so calendar days matter and not spans of 24 hours:
// an install at 23:50 is one day old at 00:10. A clock set back before the install day gives a
// negative number.
std::int16_t Profile::DaysAfterInstall() {
    const auto installDay = std::chrono::floor<std::chrono::days>(InstallTime());
    return static_cast<std::int16_t>(std::chrono::floor<std::chrono::days>(UtcNow() - installDay).count());
}

void Profile::UpdateFPSHistory(float fps) {
    state.fpsHistory.push_back(fps);
    // Drops the oldest sample once there are 121. With a sample about every two seconds, the
    // history covers roughly the last four minutes.
    if (state.fpsHistory.size() > kFpsHistorySize) state.fpsHistory.pop_front();
}

float Profile::FPS() {
    // Without samples the mean would divide by zero, so 0 stands for "nothing measured yet".
    if (state.fpsHistory.empty()) return 0;
    return std::accumulate(state.fpsHistory.begin(), state.fpsHistory.end(), 0.0f) /
           static_cast<float>(state.fpsHistory.size());
}

const std::deque<float>& Profile::FPSHistory() { return state.fpsHistory; }

std::chrono::sys_seconds Profile::UtcNow() {
    if (nowSource) return nowSource();
    // Whole seconds are all the stored texts can hold, so a time taken here reads back unchanged.
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

void Profile::UtcNowSource(std::function<std::chrono::sys_seconds()> source) { nowSource = std::move(source); }

// A supplied advertising identifier and the frame-rate history are lost, as neither is in the
// store. The user level is loaded again on the next access, not here.
void Profile::Reload() { state = State{}; }

std::string Profile::UtcText(std::chrono::sys_seconds time) {
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss<std::chrono::seconds> clock{time - day};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return buf;
}

// The exact counterpart of UtcText: each field needs its full number of digits, and nothing may
// surround the text. out is written only on success, so "2023-02-29 10:00:00", which has the right
// form but names no real day, returns false and leaves it as it was.
bool Profile::ParseUtcText(const std::string& text, std::chrono::sys_seconds& out) {
    static const std::regex form(R"((\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2}))");
    std::smatch m;
    if (!std::regex_match(text, m, form)) return false;
    const std::chrono::year_month_day date{std::chrono::year{std::stoi(m[1])},
                                           std::chrono::month{static_cast<unsigned>(std::stoi(m[2]))},
                                           std::chrono::day{static_cast<unsigned>(std::stoi(m[3]))}};
    const int h = std::stoi(m[4]), mi = std::stoi(m[5]), s = std::stoi(m[6]);
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return false;
    out = std::chrono::sys_days{date} + std::chrono::hours{h} + std::chrono::minutes{mi} + std::chrono::seconds{s};
    return true;
}

}  // namespace Zorvane
