/*
 * Turns the game's notifications and channels into calls to the engine's LocalNotifications and
 * passes arrivals back through NotificationReceived. The engine's listener is set for the lifetime
 * of this object. The id and the Scheduled mark are written back into the notification, so the
 * caller's object shows what has been sent.
 */
#include "services/GameNotificationsPlatform.h"

#include "engine/core/Log.h"
#include "engine/services/LocalNotifications.h"

// The listener holds this, so the destructor has to remove it. The callback is looked up at each
// arrival, which lets the manager set or empty it later.
GameNotificationsPlatform::GameNotificationsPlatform() {
    engine::LocalNotifications::SetReceivedListener([this](int32_t id) {
        if (NotificationReceived) NotificationReceived(id);
    });
}

GameNotificationsPlatform::~GameNotificationsPlatform() { engine::LocalNotifications::SetReceivedListener(nullptr); }

void GameNotificationsPlatform::RegisterChannel(const GameNotificationChannel& channel) {
    engine::LocalNotificationChannel c;
    c.id = channel.Id;
    c.name = channel.Name;
    c.description = channel.Description;
    c.importance = static_cast<int>(channel.Style);
    c.showsBadge = channel.ShowsBadge;
    c.enableLights = channel.ShowLights;
    c.enableVibration = channel.Vibrates;
    c.canBypassDnd = channel.HighPriority;
    c.lockScreenVisibility = static_cast<int>(channel.Privacy);
    c.vibrationPattern = channel.VibrationPattern;
    engine::LocalNotifications::RegisterChannel(c);
    // Later channels leave this alone once it holds an id; CreateNotification uses it as the Group
    // of new notifications.
    if (defaultChannel_.empty()) defaultChannel_ = channel.Id;
}

std::shared_ptr<GameNotification> GameNotificationsPlatform::CreateNotification() const {
    auto notification = std::make_shared<GameNotification>();
    notification->Group = defaultChannel_;
    return notification;
}

bool GameNotificationsPlatform::ScheduleNotification(GameNotification& notification) {
    if (!notification.DeliveryTime) {
        engine::Log::Error("GameNotificationsPlatform: a notification without a delivery time cannot be scheduled");
        return false;
    }
    engine::LocalNotificationRequest request;
    request.channelId = notification.Group;
    request.title = notification.Title;
    request.text = notification.Body;
    request.intentData = notification.Data;
    request.smallIcon = notification.SmallIcon;
    request.largeIcon = notification.LargeIcon;
    // -1 tells the request that there is no badge number.
    request.number = notification.BadgeNumber.value_or(-1);
    request.autoCancel = notification.ShouldAutoCancel;
    request.fireTimeTicks = *notification.DeliveryTime;
    // The id that comes back may be newly given, and a later CancelNotification needs it to reach
    // this notification.
    notification.Id = engine::LocalNotifications::Send(request, notification.Id);
    notification.Scheduled = true;
    return true;
}

void GameNotificationsPlatform::CancelNotification(int32_t id) { engine::LocalNotifications::Cancel(id); }

void GameNotificationsPlatform::DismissNotification(int32_t id) { engine::LocalNotifications::Dismiss(id); }

void GameNotificationsPlatform::CancelAllScheduledNotifications() { engine::LocalNotifications::CancelAll(); }

void GameNotificationsPlatform::DismissAllDisplayedNotifications() { engine::LocalNotifications::DismissAll(); }

void GameNotificationsPlatform::DeliverDue(int64_t nowTicks) { engine::LocalNotifications::DeliverDue(nowTicks); }
