/*
 * Passes the game's log calls to the engine's log and feeds registered handlers through a single
 * engine callback. Combined is installed while at least one handler is registered and hands
 * entries on to them in order of registration. Whether debug lines are written is kept in
 * TraceListener, and the setter tells the engine's log as well.
 */
#include "framework/Debugger.h"

#include <algorithm>

#include "framework/TraceListener.h"

namespace Zorvane::Diagnostics {

namespace {
std::vector<Debugger::Application::LogHandler> handlers;

void Combined(const std::string& condition, const std::string& stackTrace, engine::LogType type) {
    // Handlers may register or unregister from inside a call, which would invalidate iteration
    // over the live list. One removed during the round is still called in it.
    auto copy = handlers;
    for (auto h : copy) h(condition, stackTrace, type);
}
}  // namespace

void Debugger::Log(const std::string& message) {
    if (TraceListener::enableLocalLog) engine::Log::Write(engine::LogType::Info, message);
}

void Debugger::LogWarning(const std::string& message) { engine::Log::Warning(message); }

void Debugger::LogError(const std::string& message) { engine::Log::Error(message); }

void Debugger::Assert(bool condition) {
    if (condition) return;
    engine::Log::Write(engine::LogType::Exception, std::string(assertPrefix) + BuildStackTrace(2));
}

void Debugger::Assert(bool condition, const std::string& message) {
    if (condition) return;
    std::string text = message;
    // Only the message is changed, not the stack trace: "not ready" is written as
    // "[ASSERT]_not_ready".
    std::replace(text.begin(), text.end(), ' ', '_');
    engine::Log::Write(engine::LogType::Exception, std::string(assertPrefix) + text + "\n" + BuildStackTrace(2));
}

bool Debugger::EnableLocalLog() { return TraceListener::enableLocalLog; }

void Debugger::EnableLocalLog(bool enabled) {
    TraceListener::enableLocalLog = enabled;
    engine::Log::SetDebugEnabled(enabled);
}

std::string Debugger::BuildStackTrace(int skipLine) {
    std::string trace = engine::Log::StackTrace(1);
    for (int i = 0; i < skipLine; ++i) {
        // Cuts one leading line per pass. A trace with fewer lines keeps its last one: three lines
        // with a skip of 5 leave the third.
        auto nl = trace.find('\n');
        if (nl == std::string::npos) break;
        trace.erase(0, nl + 1);
    }
    return trace;
}

void Debugger::SetADID(const std::string& adid) { TraceListener::AddDefaultTable("adid", adid); }

void Debugger::Application::RegisterLogCallback(LogHandler handler, bool registerHandler) {
    // Turned down here because Combined calls its handlers without a null check.
    if (!handler) {
        engine::Log::Error(
            std::string("Zorvane.Diagnostics.Debugger.Application::RegisterLogCallback - invalid handle, register : ") +
            (registerHandler ? "True" : "False"));
        return;
    }
    // A handler added twice is called twice, yet one removal takes out both entries.
    if (registerHandler) handlers.push_back(handler);
    else handlers.erase(std::remove(handlers.begin(), handlers.end(), handler), handlers.end());
    if (handlers.empty()) engine::Log::SetMessageCallback(nullptr);
    else engine::Log::SetMessageCallback(Combined);
}

const std::vector<Debugger::Application::LogHandler>& Debugger::Application::Handlers() { return handlers; }

}  // namespace Zorvane::Diagnostics
