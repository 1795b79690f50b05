#pragma once
// The registry of local notifications: each is registered under a caller's key, gets the
// lowest free slot number (its index for the device's service) and is kept in the
// preference store ("Alarm", a JSON array; "ZV_ALARM_" + key holds the key's index), so
// that it survives a restart. This desktop has no notification service: the registry
// is all there is, and tests read it. AlarmDummy is the form a device back end takes.
#include <string>
#include <vector>

#include "framework/DateTimeHelper.h"

template <typename T>
class JsonMembers;

namespace Zorvane {

class Alarm {
public:
    struct Entry {
        int index = 0;
        std::string title;
        std::string msg;
        // Local time at which it fires.
        DateTime date = DateTimeHelper::Now();

        static void DescribeJson(JsonMembers<Entry>& m);
    };

    static constexpr const char* kStoreKey = "Alarm";
    static inline const std::string PREFIX = "ZV_ALARM_";

    // Reads the stored registry again (done on first use).
    static void Init();
    static int AlarmCount();
    static const std::vector<Entry>& Entries();

    // Registers a notification at a local time; a time not ahead registers nothing.
    static void Register(const std::string& key, const std::string& title, const std::string& message, DateTime alarmTime,
                         bool isSoundEnabled);
    // Registers a notification that many hours from now, in place of the key's earlier one.
    static void Register(const std::string& key, const std::string& title, const std::string& message,
                         double intervalHours, bool isSoundEnabled);
    static void Unregister(const std::string& key);
    // Adds a record at the lowest free index and stores the registry; the index.
    static int RegisterInternal(const std::string& title, const std::string& message, DateTime date, bool isSoundEnabled);
    static void UnregisterInternal(int index);
    static std::vector<Entry> GetUnregisterEntrys(int index);
    // Empties the registry; the keys' index entries stay.
    static void AllUnregister();

private:
    static std::vector<Entry>& entrys();
    static void Store();
};

// The calls a device's notification service answers; here each only writes its log line.
class AlarmDummy {
public:
    static void Init() {}
    static void Register(int index, const std::string& title, const std::string& message, DateTime date,
                         bool isSoundEnabled);
    static void Unregister(const std::vector<Alarm::Entry>& entries, int index);
    static void AllUnregister(const std::vector<Alarm::Entry>& entries);
};

}  // namespace Zorvane
