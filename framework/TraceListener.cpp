/*
 * Turns error logs, failed assertions and some unhandled exceptions into one-line reports. Init
 * registers the log callback and installs a terminate handler; both lead through
 * ProcessCallbackEventLog to ReportNonFatal, which appends a line to the reports. The queue is
 * separate: FilterPolicyAdd decides whether an entry gets in and FilterPolicyRemove thins it, both
 * by the same table of filters. Reports, queue and default table share one ListenerState, and the
 * presence of the table also marks that Init has run.
 */
#include "framework/TraceListener.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <random>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/time/Time.h"
#include "framework/Debugger.h"

namespace Zorvane::Diagnostics {

namespace {

struct ListenerState {
    std::optional<std::map<std::string, std::string>> defaultTable;
    std::vector<TraceListener::EventLog> queue;
    std::vector<std::string> reports;
    std::terminate_handler previousTerminate = nullptr;
};

ListenerState& State() {
    static ListenerState s;
    return s;
}

// The columns are type, time and count. A third equal entry within 5 time units is refused, as is
// a sixth entry of whatever content within 5. The last row has count 0, so it refuses nothing and
// only drops entries older than 320.
const std::vector<TraceListener::Filter> kFilters = {
    {TraceListener::FilterType::Duplicate, 5, 2},  {TraceListener::FilterType::Duration, 5, 5},
    {TraceListener::FilterType::Duration, 20, 10}, {TraceListener::FilterType::Duration, 80, 15},
    {TraceListener::FilterType::Duration, 320, 20}, {TraceListener::FilterType::Duration, 320, 0},
};

std::string UtcNow() {
    auto now = std::chrono::system_clock::now();
    auto secs = std::chrono::system_clock::to_time_t(now);
    // Only the part below a full second is kept and later padded to three digits, so 7 ms prints
    // as .007.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return fmt::format("{}.{:03d}", buf, static_cast<int>(ms));
}

// Fills a random version 4 UUID: the 4 is fixed and y becomes 8, 9, a or b. A draw of 7 for y
// gives index 8 + 3, which is b.
std::string NewGuid() {
    std::random_device rd;
    std::uniform_int_distribution<int> d(0, 15);
    std::string s = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    const char* hex = "0123456789abcdef";
    for (char& c : s) {
        if (c == 'x') c = hex[d(rd)];
        else if (c == 'y') c = hex[8 + d(rd) % 4];
    }
    return s;
}

void OnTerminate() {
    // The C++ counterpart of an unhandled exception reaching the process.
    TraceListener::OnUnresolvedExceptionHandler(std::current_exception());
    // An earlier handler normally ends the process itself; abort covers the case where there is
    // none or it comes back, as a terminate handler must not return.
    if (State().previousTerminate) State().previousTerminate();
    std::abort();
}

std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

TraceListener::EventLog::EventLog(std::string c, std::string s, std::string t)
    : tick(engine::Time::realtimeSinceStartup()), condition(std::move(c)), stacktrace(std::move(s)), type(std::move(t)) {}

// tick is left out, so the same message logged at two times counts as a duplicate.
bool TraceListener::EventLog::Equals(const EventLog& o) const {
    return condition == o.condition && stacktrace == o.stacktrace && type == o.type;
}

std::string TraceListener::EventLog::ToString() const {
    return fmt::format("{}:{}\r\n{}\r\n{}", tick, type, condition, stacktrace);
}

bool TraceListener::Filter::IsFiltered(const std::vector<EventLog>& queue, const EventLog& item) const {
    if (count == 0) return false;
    float now = engine::Time::realtimeSinceStartup();
    int n = 0;
    for (auto& e : queue) {
        if (now - e.tick > time) continue;
        if (type == FilterType::Duplicate && !e.Equals(item)) continue;
        ++n;
    }
    return n >= count;
}

void TraceListener::Filter::Remove(std::vector<EventLog>& queue) const {
    if (type == FilterType::Duplicate) return;
    float now = engine::Time::realtimeSinceStartup();
    int kept = 0;
    // FilterPolicyAdd appends, so going from the back meets the newest entries first, and an erase
    // leaves the indices still to visit unchanged. With time 5 and count 5, seven entries aged
    // under 5 lose the two oldest; entries older than time are left to the longer rows.
    for (int i = static_cast<int>(queue.size()) - 1; i >= 0; --i) {
        float age = now - queue[i].tick;
        if (count == 0) {
            if (age > time) queue.erase(queue.begin() + i);
            continue;
        }
        if (age > time) continue;
        if (kept < count) ++kept;
        else queue.erase(queue.begin() + i);
    }
}

void TraceListener::Init(const std::map<std::string, std::string>* param) {
    auto& s = State();
    if (s.defaultTable) return;
    s.defaultTable.emplace();
    (*s.defaultTable)["startup"] = UtcNow();
    (*s.defaultTable)["session"] = NewGuid();
    // Copied last, so the caller's values win over startup and session.
    if (param)
        for (auto& [k, v] : *param) (*s.defaultTable)[k] = v;
    s.previousTerminate = std::set_terminate(OnTerminate);
    Debugger::Application::RegisterLogCallback(&TraceListener::OnLogCallbackHandler, true);
}

void TraceListener::OnUnresolvedExceptionHandler(std::exception_ptr exception) {
    if (!exception) return;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        // Only the plain base class is reported; derived kinds are left to their own handlers.
        if (typeid(e) != typeid(std::exception)) return;
        ProcessCallbackEventLog(e.what(), std::string("std::exception: ") + e.what(), "Exception",
                                engine::LogType::Exception);
    } catch (...) {
        // OnLogCallbackHandler ignores Info, so an exception outside the std::exception family
        // adds no report.
        engine::Log::Info("Debuger: Failed to resolve exception");
    }
}

bool TraceListener::IsInitialized() { return State().defaultTable.has_value(); }

void TraceListener::AddDefaultTable(const std::string& key, const std::string& val) {
    auto& s = State();
    if (!s.defaultTable) {
        engine::Log::Error("AddDefaultTable defaultTable is null : " + key + "/" + val);
        return;
    }
    (*s.defaultTable)[key] = val;
}

const std::map<std::string, std::string>* TraceListener::DefaultTable() {
    auto& s = State();
    return s.defaultTable ? &*s.defaultTable : nullptr;
}

void TraceListener::OnLogCallbackHandler(const std::string& condition, const std::string& stacktrace,
                                         engine::LogType kind) {
    if (kind == engine::LogType::Warning || kind == engine::LogType::Info || kind == engine::LogType::Debug) return;
    std::string trace = stacktrace;
    if (trace.empty()) {
        trace = engine::Log::StackTrace(1);
        for (std::size_t p; (p = trace.find("   at ")) != std::string::npos;) trace.erase(p, 6);
    }
    std::string cond = condition;
    auto i = cond.find(Debugger::assertPrefix);
    // An exception carrying the assert prefix is reclassed: text before the prefix is dropped and
    // "Assert: " put in front, from which ReportNonFatal later takes the kind.
    if (kind == engine::LogType::Exception && i != std::string::npos) {
        cond = std::string("Assert") + ": " + cond.substr(i + 9);
        kind = engine::LogType::Assert;
    }
    ProcessCallbackEventLog(cond, trace, engine::LogTypeName(kind), kind);
}

void TraceListener::ProcessCallbackEventLog(const std::string& condition, const std::string& stacktrace,
                                            const std::string&, engine::LogType kind) {
    std::string cond = condition;
    if (kind == engine::LogType::Assert) cond = GetMessageParts(condition, "\n").first;
    ReportNonFatal(cond, stacktrace);
}

// Splits at the first character found in delim, which is a set of characters and not a whole
// separator. Later matches stay in the second part: "Error: a: b" gives "Error" and "a: b". With
// no match the message comes back untrimmed under the kind "Exception".
std::pair<std::string, std::string> TraceListener::GetMessageParts(const std::string& message, const std::string& delim) {
    auto pos = message.find_first_of(delim);
    if (pos == std::string::npos) return {"Exception", message};
    return {Trim(message.substr(0, pos)), Trim(message.substr(pos + 1))};
}

// "Assert: bad value" becomes "bad_value.Assert()" and a newline; "bad value" without a colon
// becomes "bad_value.Exception()".
std::string TraceListener::ReportNonFatal(const std::string& message, const std::string&) {
    auto [kind, text] = GetMessageParts(message, ":");
    std::replace(kind.begin(), kind.end(), ' ', '_');
    std::replace(text.begin(), text.end(), ' ', '_');
    std::string line = text + "." + kind + "()" + "\n";
    State().reports.push_back(line);
    return line;
}

// Refused entries are not stored, so a flood of repeats does not lengthen its own block.
bool TraceListener::FilterPolicyAdd(const EventLog& item) {
    auto& q = State().queue;
    for (auto& f : kFilters)
        if (f.IsFiltered(q, item)) return false;
    q.push_back(item);
    return true;
}

void TraceListener::FilterPolicyRemove() {
    for (auto& f : kFilters) f.Remove(State().queue);
}

std::vector<TraceListener::EventLog>& TraceListener::Queue() { return State().queue; }
const std::vector<TraceListener::Filter>& TraceListener::Filters() { return kFilters; }
const std::vector<std::string>& TraceListener::Reports() { return State().reports; }

void TraceListener::ResetForTests() {
    auto& s = State();
    // Checked before the reset, since the table is what tells whether the callback was registered.
    if (s.defaultTable) Debugger::Application::RegisterLogCallback(&TraceListener::OnLogCallbackHandler, false);
    s.defaultTable.reset();
    s.queue.clear();
    s.reports.clear();
}

}  // namespace Zorvane::Diagnostics
