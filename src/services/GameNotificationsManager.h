#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/UiEvent.h"

#include "services/GameNotification.h"
#include "services/GameNotificationsFile.h"
#include "services/GameNotificationsPlatform.h"

class ZBAppContext;

// The game's local notifications: keeps the requests in a short spaced list, hands them to
// the device when the game loses focus, saves those to restore at the next start, and
// repeats the daily, weekly and quest reminders while they are wanted. One persistent
// instance, made from the resource "NotificationManager".
class GameNotificationsManager : public engine::Script {
    ZB_TYPE(GameNotificationsManager, engine::Script)
public:
    static constexpr std::string_view ASSET_PATH = "NotificationManager";
    static constexpr std::string_view DefaultFilename = "notifications.bin";
    static constexpr double MinimumNotificationTime = 2.0;  // seconds

    static constexpr int32_t STATUE_MAX_GOLD_IN_NOTIFICATION_ID = 2;
    static constexpr int32_t STORM_CLOUD_FINISH_TO_BUILD = 4;
    static constexpr int32_t STORM_CLOUD_NEW_REWARDS_NOTIFICATION_ID = 5;
    static constexpr int32_t QUEST_UNCLAIM_ID = 7;
    static constexpr int32_t CHEST_MAP_COMPLETE_ID = 8;
    static constexpr int32_t TIMED_CHEST_DAILY_AVAILABLE = 9;
    static constexpr int32_t TIMED_CHEST_WEEKLY_AVAILABLE = 10;
    static constexpr int32_t FINISH_BUILD_BRIDGE_BONUS_NOTIFICATION_ID = 11;

    static constexpr std::string_view FREE_CHEST_CHANNEL_ID = "free_Chest_Channel";
    static constexpr std::string_view BUILDING_CHANNEL_ID = "building_Channel";
    static constexpr std::string_view GENERIC_CHANNEL_ID = "generic_Channel";
    static constexpr int64_t kQuestReminderMs = 240000;

    int mode = Queue | ClearOnForegrounding | RescheduleAfterClearing;
    bool autoBadging = true;
    // Nothing listens yet.
    engine::ui::UiEvent<const PendingNotification&> LocalNotificationDelivered;
    engine::ui::UiEvent<const PendingNotification&> LocalNotificationExpired;
    std::unique_ptr<GameNotificationsPlatform> Platform;
    std::optional<std::vector<PendingNotification>> PendingNotifications;  // made by Initialize
    std::unique_ptr<GameNotificationsFile> Serializer;
    bool Initialized = false;
    bool inForeground = true;
    int maxNotifications = 3;
    float timeToSendFirstNotificationInMinutes = 2.0f;
    float cooldownTimeBetweenNotificationsInMinutes = 240.0f;  // not read
    std::string completeBuildBridgeTittle;
    std::string completeBuildBridgeDescription;
    int timeToRefreshSendNotification = 30;  // seconds
    bool needToSendFreeDailyChest = false;
    std::string freeDailyChestTittle;
    std::string freeDailyChestDescription;
    float timeInMinutesFreeDailyChest = 0.0f;
    float currentTimeToRefreshFreechestSendNotification = 0.0f;  // seconds since the last refresh
    bool needToSendFreeWeeklyChest = false;
    std::string freeWeeklyChestTittle;
    std::string freeWeeklyChestDescription;
    float timeInMinutesFreeWeeklyChest = 0.0f;
    std::string claimQuestTittle;
    std::string claimQuestDescription;
    bool needToSendClaimQuest = false;

    void Fields(engine::FieldVisitor& v) override;

    // The one kept in that application, made on first use (the reader holds the context).
    static GameNotificationsManager* Of(ZBAppContext& app);
    // The application whose scene decides the claim reminder's refresh (Of sets it).
    void SetApplication(ZBAppContext& app) { app_ = &app; }
    // The three channels, in registration order; the first is the default.
    static std::vector<GameNotificationChannel> DefaultChannels();

    // Once; a second call is an error. Reads back what the last run saved.
    void Initialize(const std::vector<GameNotificationChannel>& channels);

    // timeInMs is the wanted delay; the list's spacing may push it later. index is the wanted
    // position in the list, -1 for the end. Null when refused (list full, not initialised).
    PendingNotification* SendNotification(std::string_view title, std::string_view body,
                                          std::optional<int32_t> badgeNumber, bool reschedule,
                                          std::string_view channelId, std::string_view smallIcon,
                                          std::string_view largeIcon, int32_t notificationId, int index,
                                          int64_t timeInMs);
    std::shared_ptr<GameNotification> CreateNotification();
    PendingNotification* ScheduleNotification(std::shared_ptr<GameNotification> notification, int index,
                                              int64_t msOffset);
    void CancelNotification(int32_t notificationId);
    bool FindNotification(int32_t notificationId) const;
    int GetNotificationIndexByID(int32_t notificationId) const;
    void DismissAllNotifications();

    void SendDailyFreeChestNotification(float timeToSendNotificationInMinutes, std::string_view tittle,
                                        std::string_view description);
    void SendWeeklyFreeChestNotification(float timeToSendNotificationInMinutes, std::string_view tittle,
                                         std::string_view description);
    void SendClaimQuestNotification(std::string_view tittle, std::string_view description);

    // The frame's work with its frame time: the device shows what it holds that is due, then
    // expiry, then the reminders' refresh.
    void Tick(float deltaTime);
    // Losing focus hands the list to the device and saves it.
    void FocusChanged(bool hasFocus);
    // The device says a notification arrived while the game runs.
    void NotificationReceived(int32_t notificationId);

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    ZBAppContext* app_ = nullptr;
    bool CheckInitialized(const char* operation) const;
    void OnForegrounding();
    void SendReminder(int32_t id, bool& flag, std::string& storedTitle, std::string& storedBody, float* storedMinutes,
                      std::string_view title, std::string_view body, float minutes, int64_t fixedMs);
};
