/*
 * Sends each entry to stderr, to an optional file and then to callbacks, in that order, under one
 * process-wide mutex. The shorthand calls end in Write, and Debug drops its entry first when the
 * switch is off. The mutex is recursive because callbacks run while it is held and may log or
 * change listeners themselves. LogCapture is one more listener, which copies entries into its own
 * list under its own mutex.
 */
#include "engine/log/Log.h"

#include <execinfo.h>
#include <cxxabi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>

namespace engine {

namespace {

struct LogState {
    std::recursive_mutex mutex;
    Log::Callback messageCallback;
    std::map<int, Log::Callback> listeners;
    // Ids count up from 1 and are not reused after a removal.
    int nextListener = 1;
    std::unique_ptr<std::ofstream> file;
    bool toStderr = true;
    bool inCallback = false;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: logging during static teardown stays safe
    return *state;
}

// Kept out of LogState as an atomic, so a dropped debug entry costs no lock.
std::atomic<bool> debugEnabled{false};

// For "app(_Z3foov+0x12)", open is 3 and plus is 11, so the 7 characters between them, "_Z3foov",
// become "foo()". The whole line comes back when there is no name, as in "app(+0x12)", or when the
// name does not demangle, as with main.
std::string Demangle(const char* symbol) {
    // backtrace_symbols gives "binary(mangled+0x12) [0xaddr]"
    std::string line(symbol);
    auto open = line.find('(');
    // Searching from the bracket skips a plus sign in the binary's path.
    auto plus = line.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
    std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    if (status != 0 || !demangled) return line;
    std::string result(demangled);
    std::free(demangled);
    return result;
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Info: return "Log";
        case LogType::Exception: return "Exception";
        case LogType::Debug: return "Debug";
    }
    return "Log";
}

void Log::Debug(std::string_view message) {
    if (DebugEnabled()) Write(LogType::Debug, message);
}
void Log::Info(std::string_view message) { Write(LogType::Info, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Exception(std::string_view message) { Write(LogType::Exception, message); }

// Calling this directly with LogType::Debug bypasses the debug switch. Other threads that log wait
// until the callbacks for this entry have returned.
void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // A string_view need not end in a null character, which "%s" needs, and the callbacks take
    // std::string.
    std::string text(message);
    std::string trace(stackTrace);
    const char* prefix = type == LogType::Info || type == LogType::Debug ? "" : LogTypeName(type);
    if (s.toStderr) {
        if (*prefix) std::fprintf(stderr, "[%s] %s\n", prefix, text.c_str());
        else std::fprintf(stderr, "%s\n", text.c_str());
    }
    // The second test is false for a file that failed to open, so its entries are skipped.
    if (s.file && *s.file) {
        if (*prefix) *s.file << '[' << prefix << "] ";
        *s.file << text << '\n';
        if (!trace.empty()) *s.file << trace << '\n';
        // Flushed per entry, so the last lines before a crash have already left the stream's
        // buffer.
        s.file->flush();
    }
    if (s.inCallback) return;  // a callback that logs must not recurse
    s.inCallback = true;
    if (s.messageCallback) s.messageCallback(text, trace, type);
    // Copy: a listener may remove itself.
    auto listeners = s.listeners;
    for (auto& [id, cb] : listeners) cb(text, trace, type);
    s.inCallback = false;
}

void Log::SetMessageCallback(Callback callback) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.messageCallback = std::move(callback);
}

int Log::AddListener(Callback callback) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextListener++;
    s.listeners[id] = std::move(callback);
    return id;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

void Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (path.empty()) {
        s.file.reset();
        return;
    }
    s.file = std::make_unique<std::ofstream>(path, std::ios::app);
}

void Log::SetStderr(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

void Log::SetDebugEnabled(bool enabled) { debugEnabled = enabled; }
bool Log::DebugEnabled() { return debugEnabled; }

// Frame 0 is this function, so the loop starts at 1; skipFrames of 1 also leaves out the caller.
// At most 64 frames are collected.
std::string Log::StackTrace(int skipFrames) {
    void* frames[64];
    int count = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, count);
    std::string result;
    for (int i = 1 + skipFrames; i < count; ++i) {
        if (!result.empty()) result += '\n';
        result += symbols ? Demangle(symbols[i]) : "?";
    }
    // backtrace_symbols returns one block that holds the strings too, so a single free releases
    // all of it, and a null result is fine to free.
    std::free(symbols);
    return result;
}

// Registered in the body, once mutex and entries exist, because another thread may log as soon as
// the listener is added.
LogCapture::LogCapture() {
    id = Log::AddListener([this](const std::string& m, const std::string& t, LogType type) {
        std::lock_guard lock(mutex);
        entries.push_back({type, m, t});
    });
}

// RemoveListener needs the log's mutex, so it waits for an entry another thread is delivering;
// after it no callback uses this object.
LogCapture::~LogCapture() { Log::RemoveListener(id); }

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    std::lock_guard lock(mutex);
    return entries;
}

bool LogCapture::Contains(std::string_view text) const { return CountContaining(text) > 0; }

int LogCapture::Count(LogType type) const {
    std::lock_guard lock(mutex);
    int n = 0;
    for (auto& e : entries) n += e.type == type;
    return n;
}

int LogCapture::CountContaining(std::string_view text) const {
    std::lock_guard lock(mutex);
    int n = 0;
    for (auto& e : entries) n += e.message.find(text) != std::string::npos;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

}  // namespace engine
