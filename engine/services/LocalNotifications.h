#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The device's local-notification service. This machine has none, so the service only
// records what the game registered, scheduled, cancelled and dismissed (docs/STAND-INS.md);
// nothing is ever shown. Main thread only.
struct LocalNotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 0;  // 4 is high: the notification pops up
    bool showsBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    bool canBypassDnd = false;
    int lockScreenVisibility = 0;  // -1 secret, 0 private, 1 public
    std::vector<int64_t> vibrationPattern;
};

struct LocalNotificationRequest {
    std::string channelId;
    std::string title;
    std::string text;
    std::string intentData;
    std::string smallIcon;
    std::string largeIcon;
    int32_t number = -1;  // badge number, -1 for none
    bool autoCancel = false;
    int64_t fireTimeTicks = 0;  // 100 ns ticks since 0001-01-01, local time
};

class LocalNotifications {
public:
    struct Scheduled {
        int32_t id = 0;
        LocalNotificationRequest request;
    };

    static void RegisterChannel(const LocalNotificationChannel& channel);
    // Schedules under the given id (replacing one of that id), else under a new one; returns it.
    static int32_t Send(const LocalNotificationRequest& request, std::optional<int32_t> id);
    static void Cancel(int32_t id);
    static void CancelAll();
    static void Dismiss(int32_t id);
    static void DismissAll();

    // Called with the id when a notification arrives while the game runs.
    static void SetReceivedListener(std::function<void(int32_t)> listener);
    // What a device would do when a scheduled notification fires: it leaves the schedule and
    // the listener hears of it. False when nothing of that id is scheduled.
    static bool Deliver(int32_t id);

    static const std::vector<LocalNotificationChannel>& Channels();
    static const std::vector<Scheduled>& ScheduledNotifications();
    static int DismissCalls();
    // Forgets everything (tests, shutdown).
    static void Reset();
};

}  // namespace engine
