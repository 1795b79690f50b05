#pragma once
// The logging and assertion facade of the whole game: debug lines only while local
// logging is on, warnings and errors always; a failed assertion writes an
// exception entry with the call stack and returns.
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace Zorvane::Diagnostics {

class Debugger {
public:
    static constexpr const char* assertPrefix = "[ASSERT]_";

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void Assert(bool condition);
    static void Assert(bool condition, const std::string& message);

    static bool EnableLocalLog();
    static void EnableLocalLog(bool enabled);

    static std::string BuildStackTrace(int skipLine);
    static void SetADID(const std::string& adid);
    // Called with each screen handler the screen manager activates; checks nothing.
    template <typename T>
    static void AssertInspector(T*) {}

    class Application {
    public:
        using LogHandler = void (*)(const std::string& condition, const std::string& stackTrace, engine::LogType type);
        // Adds or removes handler, then hands the combined callback to the engine's log.
        static void RegisterLogCallback(LogHandler handler, bool registerHandler);
        static const std::vector<LogHandler>& Handlers();
    };
};

}  // namespace Zorvane::Diagnostics
