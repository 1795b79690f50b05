/*
 * Scheduled notifications live in a plain list with at most one entry per index, and no timer runs
 * here: an entry stays past its fire time until it is cancelled or replaced. The fake writes each
 * call to its journal, then hands it to the desktop bookkeeping.
 */
#include "engine/platform/Notifications.h"

#include <algorithm>
#include <ctime>

#include "engine/log/Log.h"
#include "engine/platform/ServiceSlot.h"

namespace engine {

using NotificationSlot = ServiceSlot<NotificationService, DesktopNotifications>;

NotificationService& NotificationService::Current() { return NotificationSlot::Current(); }

void NotificationService::SetCurrent(std::unique_ptr<NotificationService> service) {
    NotificationSlot::Set(std::move(service));
}

namespace {
std::string LocalTimeText(std::chrono::system_clock::time_point t) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    // localtime_r fills the caller's struct, whereas localtime would share a static one.
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}
}  // namespace

void DesktopNotifications::Schedule(const LocalNotification& n) {
    // Removing first keeps the index unique. It goes through Remove rather than the virtual
    // Cancel, so replacing an entry leaves no "Cancel" in the fake's journal.
    Remove(n.index);
    entries.push_back(n);
    Log::Debug("Notifications: #" + std::to_string(n.index) + " \"" + n.title + "\" at " + LocalTimeText(n.fireTime) +
               " (kept; this device shows none)");
}

void DesktopNotifications::Cancel(int index) { Remove(index); }

void DesktopNotifications::Remove(int index) {
    entries.erase(std::remove_if(entries.begin(), entries.end(), [index](const auto& e) { return e.index == index; }),
                  entries.end());
}

void DesktopNotifications::CancelAll() { entries.clear(); }

std::vector<LocalNotification> DesktopNotifications::Scheduled() const {
    // Sorting a copy leaves the stored order alone and lets the method be const.
    auto list = entries;
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        // Entries 5 and 2 with equal fire times come out as 2, 5.
        return a.fireTime != b.fireTime ? a.fireTime < b.fireTime : a.index < b.index;
    });
    return list;
}

void FakeNotifications::Schedule(const LocalNotification& n) {
    journal.push_back("Schedule " + std::to_string(n.index));
    // The qualified name calls the base version directly; an unqualified call would recurse.
    DesktopNotifications::Schedule(n);
}

void FakeNotifications::Cancel(int index) {
    journal.push_back("Cancel " + std::to_string(index));
    DesktopNotifications::Cancel(index);
}

void FakeNotifications::CancelAll() {
    journal.push_back("CancelAll");
    DesktopNotifications::CancelAll();
}

}  // namespace engine
