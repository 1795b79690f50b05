#pragma once
// Thread-safe engine log: five kinds of entry, sinks to stderr and a file, and
// callbacks that see every entry (the game's diagnostics hook in here).
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Error, Assert, Warning, Info, Exception, Debug };

const char* LogTypeName(LogType type);

class Log {
public:
    using Callback = std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;

    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message);
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    // The one message callback (replaces the previous one); empty to remove.
    static void SetMessageCallback(Callback callback);

    // Extra listeners, for tests and tools; returns an id for RemoveListener.
    static int AddListener(Callback callback);
    static void RemoveListener(int id);

    static void SetFile(const std::string& path);
    static void SetStderr(bool enabled);
    // Debug entries are dropped below this switch; the game turns it on with its local-log flag.
    static void SetDebugEnabled(bool enabled);
    static bool DebugEnabled();

    // The current call stack, one frame per line, innermost first (this function excluded).
    static std::string StackTrace(int skipFrames = 0);
};

// Collects log entries while alive; for tests.
class LogCapture {
public:
    struct Entry {
        LogType type;
        std::string message;
        std::string stackTrace;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const;
    bool Contains(std::string_view text) const;
    int Count(LogType type) const;
    int CountContaining(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<Entry> entries;
    int id;
};

}  // namespace engine
