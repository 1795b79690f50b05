#pragma once
// Optional hook on the engine's log: reduces errors, failed assertions and
// exceptions to one-line non-fatal reports, and keeps a rate-limited queue of them.
#include <deque>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace Zorvane::Diagnostics {

class TraceListener {
public:
    enum class FilterType { Duration = 0, Duplicate = 1 };

    struct EventLog {
        float tick;
        std::string condition;
        std::string stacktrace;
        std::string type;
        EventLog(std::string condition, std::string stacktrace, std::string type);
        bool Equals(const EventLog& other) const;
        std::string ToString() const;
    };

    struct Filter {
        FilterType type;
        float time;
        int count;
        bool IsFiltered(const std::vector<EventLog>& queue, const EventLog& item) const;
        void Remove(std::vector<EventLog>& queue) const;
    };

    static inline bool enableLocalLog = false;

    static void Init(const std::map<std::string, std::string>* param = nullptr);
    static bool IsInitialized();
    static void AddDefaultTable(const std::string& key, const std::string& val);
    static const std::map<std::string, std::string>* DefaultTable();

    // The process's unhandled exception (called from the terminate handler that Init installs).
    static void OnUnresolvedExceptionHandler(std::exception_ptr exception);
    static void OnLogCallbackHandler(const std::string& condition, const std::string& stacktrace, engine::LogType kind);
    static void ProcessCallbackEventLog(const std::string& condition, const std::string& stacktrace,
                                        const std::string& typeString, engine::LogType kind);
    static std::pair<std::string, std::string> GetMessageParts(const std::string& message, const std::string& delim);
    static std::string ReportNonFatal(const std::string& message, const std::string& stackTraceString);

    static bool FilterPolicyAdd(const EventLog& item);
    static void FilterPolicyRemove();
    static std::vector<EventLog>& Queue();
    static const std::vector<Filter>& Filters();
    // The report lines formed so far (nothing sends them anywhere).
    static const std::vector<std::string>& Reports();
    static void ResetForTests();
};

}  // namespace Zorvane::Diagnostics
