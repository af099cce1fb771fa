#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "services/GameNotification.h"

// The game's side of the device's notification service (engine/services/LocalNotifications).
// Made by the manager's Initialize; listening to the device stops when it is destroyed.
class GameNotificationsPlatform {
public:
    GameNotificationsPlatform();
    ~GameNotificationsPlatform();
    GameNotificationsPlatform(const GameNotificationsPlatform&) = delete;
    GameNotificationsPlatform& operator=(const GameNotificationsPlatform&) = delete;

    // The first channel registered is the default one of new notifications.
    void RegisterChannel(const GameNotificationChannel& channel);
    // Called with the id of a notification that arrived while the game runs.
    std::function<void(int32_t)> NotificationReceived;

    std::shared_ptr<GameNotification> CreateNotification() const;
    // Sends it on its channel under its id, or under the id the device gives, and marks it
    // scheduled. False (logged) without a delivery time.
    bool ScheduleNotification(GameNotification& notification);
    void CancelNotification(int32_t id);
    void DismissNotification(int32_t id);
    void CancelAllScheduledNotifications();
    void DismissAllDisplayedNotifications();
    // Shows (or logs) what the device holds that is due by now, local ticks.
    void DeliverDue(int64_t nowTicks);
    void OnForeground() {}
    void OnBackground() {}

private:
    std::string defaultChannel_;
};
