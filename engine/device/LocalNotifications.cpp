/*
 * Keeps waiting notifications with a due time in UTC milliseconds and moves them to the shown list
 * once the clock reaches it. Schedule and Cancel edit the waiting list by id, and Update compares
 * it with the clock and logs what has fallen due. Both lists hold an id at most once, because an
 * insert first erases the old entry with that id.
 */
#include "engine/device/LocalNotifications.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {

void DesktopLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    calls.Add("LocalNotifications", "RegisterChannel", {channel.id, channel.name});
    auto it = std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.id == channel.id; });
    // Registering a known id again overwrites its entry in place, so Channels() keeps the order of
    // first registration.
    if (it != channels.end()) *it = channel;
    else channels.push_back(channel);
}

int DesktopLocalNotifications::Schedule(const NotificationRequest& request) {
    // A negative delay counts as zero: at a clock of 5000, a delay of -200 gives the due time
    // 5000.
    Pending p{request, clock.UtcMillis() + std::max<std::int64_t>(0, request.delayMillis)};
    if (p.request.id <= 0) {
        // Skip ids that are taken, also ones the caller chose.
        auto taken = [&](int id) {
            return std::any_of(scheduled.begin(), scheduled.end(), [&](const Pending& s) { return s.request.id == id; });
        };
        while (taken(nextId)) ++nextId;
        // With ids 1 and 2 taken and nextId at 1, this entry gets 3 and nextId becomes 4.
        p.request.id = nextId++;
    }
    calls.Add("LocalNotifications", "Schedule",
              {std::to_string(p.request.id), std::to_string(request.delayMillis), request.title, request.text});
    std::erase_if(scheduled, [&](const Pending& s) { return s.request.id == p.request.id; });
    scheduled.push_back(p);
    return p.request.id;
}

void DesktopLocalNotifications::Cancel(int id) {
    calls.Add("LocalNotifications", "Cancel", {std::to_string(id)});
    std::erase_if(scheduled, [&](const Pending& s) { return s.request.id == id; });
}

void DesktopLocalNotifications::CancelAll() {
    calls.Add("LocalNotifications", "CancelAll");
    scheduled.clear();
}

void DesktopLocalNotifications::ClearShown() {
    calls.Add("LocalNotifications", "ClearShown");
    shown.clear();
}

void DesktopLocalNotifications::Update() {
    if (scheduled.empty()) return;
    const std::int64_t now = clock.UtcMillis();
    // Due ones in the order they fall due.
    std::stable_sort(scheduled.begin(), scheduled.end(),
                     [](const Pending& a, const Pending& b) { return a.dueUtcMillis < b.dueUtcMillis; });
    while (!scheduled.empty() && scheduled.front().dueUtcMillis <= now) {
        // Copied out first, since the erase destroys the front entry.
        NotificationRequest r = scheduled.front().request;
        scheduled.erase(scheduled.begin());
        LogInfo("notification: " + r.title + ": " + r.text);
        std::erase_if(shown, [&](const NotificationRequest& s) { return s.id == r.id; });
        shown.push_back(std::move(r));
    }
}

} // namespace engine
