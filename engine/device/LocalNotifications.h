#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/device/ServiceCallLog.h"

namespace engine {

class CalendarClock;

/// A notification to show later, while the app is away or not.
struct NotificationRequest {
    int id = 0;                       // 0: the service picks one
    std::int64_t delayMillis = 0;     // from now
    std::string title;
    std::string text;
    std::string channel = "default";
    std::string largeIcon;
    std::string soundName = "default";
    std::uint32_t colourArgb = 0xff000000;
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
};

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;   // 0 none ... 4 high
};

/// The device's local notifications.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Schedules `request`, replacing a scheduled one with the same id; returns the id used.
    virtual int Schedule(const NotificationRequest& request) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    /// Removes the app's notifications that are showing.
    virtual void ClearShown() = 0;
};

/// On the desktop a notification "shows" by writing its title and text to the log when its
/// time comes on the calendar clock (checked each frame). Every call is recorded.
class DesktopLocalNotifications final : public LocalNotifications {
public:
    struct Pending {
        NotificationRequest request;
        std::int64_t dueUtcMillis = 0;
    };

    DesktopLocalNotifications(ServiceCallLog& calls, CalendarClock& clock) : calls(calls), clock(clock) {}

    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const NotificationRequest& request) override;
    void Cancel(int id) override;
    void CancelAll() override;
    void ClearShown() override;

    /// Shows what is due; called every frame.
    void Update();
    const std::vector<Pending>& Scheduled() const { return scheduled; }
    const std::vector<NotificationRequest>& Shown() const { return shown; }
    const std::vector<NotificationChannel>& Channels() const { return channels; }

private:
    ServiceCallLog& calls;
    CalendarClock& clock;
    std::vector<Pending> scheduled;
    std::vector<NotificationRequest> shown;
    std::vector<NotificationChannel> channels;
    int nextId = 1;
};

} // namespace engine
