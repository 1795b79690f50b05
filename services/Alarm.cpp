/*
 * Keeps a registry of alarm records as JSON text in PlayerPrefs and lets callers address a record
 * by a string key. Each key has its own preference holding the record's index, so registering
 * writes the record first and then the key, and unregistering follows the key back to the record.
 * The list in memory is read on first use and written back after each change.
 */
#include "services/Alarm.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "data/JsonMembers.h"
#include "data/JsonReader.h"
#include "data/JsonWriter.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Debugger.h"

using engine::PlayerPrefs;
using Zorvane::Diagnostics::Debugger;

// A record's time, written as local ISO 8601 text ("2026-06-01T19:00:00").
template <>
struct JsonValue<Zorvane::DateTime> {
    // Relies on position 10 being the gap between date and time: "2026/06/01 19:00:00" becomes
    // "2026-06-01T19:00:00".
    static std::string Text(const Zorvane::DateTime& v) {
        std::string text = Zorvane::DateTimeHelper::ToText(v);
        std::replace(text.begin(), text.end(), '/', '-');
        text[10] = 'T';
        return text;
    }
    static void Write(JsonWriter& w, const Zorvane::DateTime& v) {
        w.TakeElementStart();
        w.WriteString(Text(v));
    }
    static void Read(JsonReader&, const nlohmann::json& j, Zorvane::DateTime& v) {
        if (!j.is_string()) return;
        std::string text = j.get<std::string>();
        // Only the exact form that Text writes is taken; a trailing "Z" makes 20 characters and is
        // refused. On any refusal v keeps the value it had.
        if (text.size() != 19 || text[10] != 'T') return;
        std::replace(text.begin(), text.end(), '-', '/');
        text[10] = ' ';
        if (auto at = Zorvane::DateTimeHelper::ParseText(text)) v = *at;
    }
    static bool IsEmpty(const Zorvane::DateTime&) { return false; }
};

namespace Zorvane {

void Alarm::Entry::DescribeJson(JsonMembers<Entry>& m) {
    m.TypeName("Zorvane.Alarm+Entry");
    m.Field("index", &Entry::index);
    m.Field("title", &Entry::title);
    m.Field("msg", &Entry::msg);
    m.Field("date", &Entry::date);
}

namespace {

// Raised before the read, so a registry that does not read is tried once and not again on every
// access.
bool isRead = false;

std::vector<Alarm::Entry> ReadStored() {
    if (!PlayerPrefs::HasKey(Alarm::kStoreKey)) return {};
    try {
        return JsonReader::Deserialize<std::vector<Alarm::Entry>>(PlayerPrefs::GetString(Alarm::kStoreKey));
    } catch (const std::exception& e) {
        Debugger::LogError(std::string("Alarm : the stored registry does not read (") + e.what() + "); it starts empty");
        return {};
    }
}

}  // namespace

std::vector<Alarm::Entry>& Alarm::entrys() {
    static std::vector<Entry> list;
    if (!isRead) {
        isRead = true;
        list = ReadStored();
    }
    return list;
}

void Alarm::Init() {
    // Raised first, or entrys() would do a first read of its own just before this one replaces the
    // list.
    isRead = true;
    entrys() = ReadStored();
}

int Alarm::AlarmCount() { return static_cast<int>(entrys().size()); }

const std::vector<Alarm::Entry>& Alarm::Entries() { return entrys(); }

void Alarm::Store() { PlayerPrefs::SetString(kStoreKey, JsonWriter::Serialize(entrys())); }

void Alarm::Register(const std::string& key, const std::string& title, const std::string& message, DateTime alarmTime,
                     bool isSoundEnabled) {
    const double hours = std::chrono::duration<double, std::ratio<3600>>(alarmTime - DateTimeHelper::Now()).count();
    // A time that is now or past registers nothing and leaves the key's earlier alarm in place. At
    // 18:30, an alarm for 19:00 passes on 0.5 hours.
    if (hours > 0) Register(key, title, message, hours, isSoundEnabled);
}

void Alarm::Register(const std::string& key, const std::string& title, const std::string& message,
                     double intervalHours, bool isSoundEnabled) {
    // Drops the key's earlier record while its index is still known; once the key is overwritten
    // below, that record could no longer be found by key.
    Unregister(key);
    const auto offset = std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double, std::ratio<3600>>(intervalHours));
    const int index = RegisterInternal(title, message, DateTimeHelper::Now() + offset, isSoundEnabled);
    PlayerPrefs::SetInt(PREFIX + key, index);
    PlayerPrefs::Save();
}

void Alarm::Unregister(const std::string& key) {
    if (!PlayerPrefs::HasKey(PREFIX + key)) return;
    // The index has to be read before the key is deleted, as the key is the only link to the
    // record.
    UnregisterInternal(PlayerPrefs::GetInt(PREFIX + key));
    PlayerPrefs::DeleteKey(PREFIX + key);
    PlayerPrefs::Save();
}

int Alarm::RegisterInternal(const std::string& title, const std::string& message, DateTime date, bool) {
    Debugger::Assert(!title.empty() && !message.empty());
    std::vector<Entry>& list = entrys();
    // The search below needs index order, and the list loses it whenever a gap is filled, since
    // new records go to the end. The lowest free index wins: 0, 1, 3 differs at position 2 and
    // gives 2, while 0, 1, 2 has no gap and gives 3. An empty list gives 0.
    std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.index < b.index; });
    int index = static_cast<int>(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].index != static_cast<int>(i)) {
            index = static_cast<int>(i);
            break;
        }
    }
    list.push_back(Entry{index, title, message, date});
    Store();
    return index;
}

std::vector<Alarm::Entry> Alarm::GetUnregisterEntrys(int index) {
    std::vector<Entry> found;
    for (const Entry& e : entrys())
        if (e.index == index) found.push_back(e);
    Debugger::Assert(!found.empty(), "Alarm.GetUnregisterEntrys : entry is null");
    return found;
}

void Alarm::UnregisterInternal(int index) {
    Debugger::Assert(index >= 0);
    // With no record found, the stored text is not rewritten.
    if (GetUnregisterEntrys(index).empty()) return;
    std::erase_if(entrys(), [index](const Entry& e) { return e.index == index; });
    Store();
}

void Alarm::AllUnregister() {
    entrys().clear();
    Store();
}

// The three dummy calls only log; the registry and the preferences stay untouched.
void AlarmDummy::Register(int, const std::string&, const std::string&, DateTime, bool) {
    Debugger::Log("Zorvane.Alarm - Register");
}

void AlarmDummy::Unregister(const std::vector<Alarm::Entry>&, int) { Debugger::Log("Zorvane.Alarm - Unregister"); }

void AlarmDummy::AllUnregister(const std::vector<Alarm::Entry>&) { Debugger::Log("Zorvane.Alarm - AllUnregister"); }

}  // namespace Zorvane
