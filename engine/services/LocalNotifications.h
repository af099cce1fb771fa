#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The device's local-notification service: keeps what the game registered and scheduled.
// A desktop has no scheduler of its own, so while the game runs DeliverDue hands each due
// notification to the presenter (the desktop's notification service, engine/platform) or,
// without one, logs it. Nothing fires while the game is closed. Main thread only.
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

// Shows a notification now; false when it cannot (no service), and the caller logs it.
class NotificationPresenter {
public:
    virtual ~NotificationPresenter() = default;
    virtual bool Show(int32_t id, const LocalNotificationRequest& request) = 0;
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
    // Delivers, earliest first, every scheduled notification whose fire time is at or before
    // nowTicks (local ticks, as fireTimeTicks): shown through the presenter, or logged. Returns
    // how many.
    static int DeliverDue(int64_t nowTicks);
    // Null: due notifications are only logged. The caller keeps it alive while installed.
    static void SetPresenter(NotificationPresenter* presenter);
    static NotificationPresenter* Presenter();

    static const std::vector<LocalNotificationChannel>& Channels();
    static const std::vector<Scheduled>& ScheduledNotifications();
    static int DismissCalls();
    // Forgets everything but the presenter (tests, shutdown).
    static void Reset();
};

}  // namespace engine
