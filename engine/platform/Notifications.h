#pragma once
// Local notifications, by index. The desktop has no notification service: it keeps
// what is scheduled in memory and lists it, and nothing is ever shown.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct LocalNotification {
    int index = 0;
    std::string title;
    std::string message;
    std::chrono::system_clock::time_point fireTime;
    bool sound = true;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual std::string name() const = 0;
    // Replaces a notification of the same index.
    virtual void Schedule(const LocalNotification& notification) = 0;
    virtual void Cancel(int index) = 0;
    virtual void CancelAll() = 0;
    // By fire time, then index.
    virtual std::vector<LocalNotification> Scheduled() const = 0;

    static NotificationService& Current();
    // Null goes back to the desktop implementation.
    static void SetCurrent(std::unique_ptr<NotificationService> service);
};

class DesktopNotifications : public NotificationService {
public:
    std::string name() const override { return "desktop"; }
    void Schedule(const LocalNotification& notification) override;
    void Cancel(int index) override;
    void CancelAll() override;
    std::vector<LocalNotification> Scheduled() const override;

private:
    void Remove(int index);
    std::vector<LocalNotification> entries;
};

// The desktop's bookkeeping plus a record of every call ("Schedule 3", "Cancel 3",
// "CancelAll"), for tests.
class FakeNotifications : public DesktopNotifications {
public:
    std::string name() const override { return "fake"; }
    void Schedule(const LocalNotification& notification) override;
    void Cancel(int index) override;
    void CancelAll() override;
    const std::vector<std::string>& calls() const { return journal; }

private:
    std::vector<std::string> journal;
};

}  // namespace engine
