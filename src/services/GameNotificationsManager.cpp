/*
 * Keeps local notifications in one pending list and, in Queue mode, passes timed ones to the
 * device only when the game loses focus, saving some of them to a file. Awake runs Initialize,
 * which must come before other calls because it makes Platform and the list and reads the saved
 * file back. Send calls space requests apart and insert them; Tick drops entries whose time has
 * passed and sends the flagged reminders again at intervals. FocusChanged does the hand-over, and
 * NotificationReceived removes what the device reports as arrived.
 */
#include "services/GameNotificationsManager.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"

#include "core/ZBUtils.h"
#include "core/ZBAppContext.h"
#include "core/ZBSceneManager.h"

ZB_REGISTER_COMPONENT(GameNotificationsManager);

namespace {

constexpr std::string_view kChestSmallIcon = "icon_chest_small";
constexpr std::string_view kChestLargeIcon = "icon_chest";

// The product is taken in double because a float keeps about seven digits, too few for every
// millisecond of a long delay: a week, 10080 minutes, is 604800000 ms.
int64_t MinutesToMs(float minutes) { return static_cast<int64_t>(static_cast<double>(minutes) * 60000.0); }

// The id of a queued notification that has none: any 32-bit hash of the local time text
// "yyMMddHHmmssffffff", made positive.
int32_t GeneratedId() {
    const ZBDateTimeOffset now = ZBTime::Now();
    const ZBDateTimeOffset::Civil c = now.Local();
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d%06d", c.year % 100, c.month, c.day, c.hour, c.minute,
                  c.second, c.millisecond * 1000);
    uint32_t hash = 2166136261u;  // FNV-1a
    for (const char* p = text; *p; ++p) hash = (hash ^ static_cast<uint8_t>(*p)) * 16777619u;
    const auto signedHash = static_cast<int32_t>(hash);
    // INT32_MIN has no positive counterpart and negating it would overflow, so it becomes
    // INT32_MAX.
    return signedHash == INT32_MIN ? INT32_MAX : (signedHash < 0 ? -signedHash : signedHash);
}

}  // namespace

void GameNotificationsManager::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, mode);
    ZB_FIELD(v, autoBadging);
    ZB_FIELD(v, maxNotifications);
    ZB_FIELD(v, timeToSendFirstNotificationInMinutes);
    ZB_FIELD(v, cooldownTimeBetweenNotificationsInMinutes);
    ZB_FIELD(v, completeBuildBridgeTittle);
    ZB_FIELD(v, completeBuildBridgeDescription);
    ZB_FIELD(v, timeToRefreshSendNotification);
    ZB_FIELD(v, freeDailyChestTittle);
    ZB_FIELD(v, freeDailyChestDescription);
    ZB_FIELD(v, timeInMinutesFreeDailyChest);
    ZB_FIELD(v, freeWeeklyChestTittle);
    ZB_FIELD(v, freeWeeklyChestDescription);
    ZB_FIELD(v, timeInMinutesFreeWeeklyChest);
    ZB_FIELD(v, claimQuestTittle);
    ZB_FIELD(v, claimQuestDescription);
}

GameNotificationsManager* GameNotificationsManager::Of(ZBAppContext& app) {
    GameNotificationsManager* manager = ZBUtils::GetInstance(app.notifications, ASSET_PATH);
    if (manager) manager->SetApplication(app);
    return manager;
}

// Order matters: the platform takes the first one registered as its default, and SendNotification
// falls back to the same id when its caller gives no channel.
std::vector<GameNotificationChannel> GameNotificationsManager::DefaultChannels() {
    std::vector<GameNotificationChannel> channels(3);
    channels[0].Id = FREE_CHEST_CHANNEL_ID;
    channels[0].Name = "Free chest Channel";
    channels[0].Description = "Chest notifications";
    channels[1].Id = BUILDING_CHANNEL_ID;
    channels[1].Name = "building channel";
    channels[1].Description = "building notifications";
    channels[2].Id = GENERIC_CHANNEL_ID;
    channels[2].Name = "generic channel";
    channels[2].Description = "generic notifications";
    return channels;
}

void GameNotificationsManager::Awake() {
    Initialize(DefaultChannels());
    DismissAllNotifications();
}

void GameNotificationsManager::Update() { Tick(engine::Time::DeltaTime()); }

void GameNotificationsManager::OnApplicationFocus(bool focused) { FocusChanged(focused); }

// The callback holds this, so it is cleared before the platform goes. Initialized stays true,
// which is why calls such as CancelNotification test Platform as well.
void GameNotificationsManager::OnDestroy() {
    if (Platform) Platform->NotificationReceived = nullptr;
    Platform.reset();
    inForeground = false;
}

bool GameNotificationsManager::CheckInitialized(const char* operation) const {
    if (Initialized) return true;
    engine::Log::Error(std::string("GameNotificationsManager.") + operation + ": Must call Initialize() first.");
    return false;
}

void GameNotificationsManager::Initialize(const std::vector<GameNotificationChannel>& channels) {
    if (Initialized) {
        engine::Log::Error("GameNotificationsManager: NotificationsManager already initialized.");
        return;
    }
    // Set before OnForegrounding, whose ScheduleNotification calls would otherwise be refused by
    // CheckInitialized.
    Initialized = true;
    Platform = std::make_unique<GameNotificationsPlatform>();
    for (const GameNotificationChannel& channel : channels) Platform->RegisterChannel(channel);
    PendingNotifications.emplace();
    Platform->NotificationReceived = [this](int32_t id) { NotificationReceived(id); };
    if (!Serializer) {
        const std::filesystem::path file = std::filesystem::path(engine::Prefs::Directory()) / DefaultFilename;
        Serializer = std::make_unique<GameNotificationsFile>(file.string());
    }
    OnForegrounding();
}

// Runs once, from Initialize; regaining focus later only sets inForeground. With
// ClearOnForegrounding the device's schedule is emptied, and rebuilt from the saved file if
// RescheduleAfterClearing is set too. Without it the device is left alone and only the list is
// refilled.
void GameNotificationsManager::OnForegrounding() {
    PendingNotifications->clear();
    Platform->OnForeground();
    const std::vector<std::shared_ptr<GameNotification>> read = Serializer->Load();
    const int64_t now = notification_time::NowTicks();
    if (mode & ClearOnForegrounding) {
        Platform->CancelAllScheduledNotifications();
        if (read.empty() || !(mode & RescheduleAfterClearing)) return;
        for (const auto& n : read) {
            if (!n->DeliveryTime || *n->DeliveryTime <= now) continue;
            // The first -1 appends the entry; the second is a placeholder offset, as the real time
            // is already in DeliveryTime. Reschedule is set again so that FocusChanged can save
            // the entry for another start.
            if (PendingNotification* entry = ScheduleNotification(n, -1, -1)) entry->Reschedule = true;
        }
        return;
    }
    for (const auto& n : read)
        if (n->DeliveryTime && *n->DeliveryTime > now) PendingNotifications->push_back({false, n, 0});
}

std::shared_ptr<GameNotification> GameNotificationsManager::CreateNotification() {
    if (!CheckInitialized("CreateNotification") || !Platform) return nullptr;
    return Platform->CreateNotification();
}

PendingNotification* GameNotificationsManager::SendNotification(std::string_view title, std::string_view body,
                                                                std::optional<int32_t> badgeNumber, bool reschedule,
                                                                std::string_view channelId, std::string_view smallIcon,
                                                                std::string_view largeIcon, int32_t notificationId,
                                                                int index, int64_t timeInMs) {
    std::shared_ptr<GameNotification> notification = CreateNotification();
    // Null here covers a missing Initialize or a destroyed platform, so the list below exists when
    // it is read.
    if (!notification) return nullptr;
    std::vector<PendingNotification>& list = *PendingNotifications;
    // With the default of 3, a fourth request is refused without a log; SendReminder cancels its
    // old entry first to free that place.
    if (static_cast<int>(list.size()) >= maxNotifications) return nullptr;

    const int64_t first = MinutesToMs(timeToSendFirstNotificationInMinutes);
    const auto length = static_cast<int>(list.size());
    int p = 0;
    if (index < 0)
        p = length;
    else if (index > length) {
        engine::Log::Warning("GameNotificationsManager: position " + std::to_string(index) +
                             " is past the pending list's end; the notification goes last");
        p = length;
    } else
        p = index;
    // The first entry waits at least the first delay, and a later one at least that much more than
    // its predecessor's offset. With 2 minutes, 60000 ms at position 0 becomes 120000; at position
    // 1, 180000 is then raised to 240000, while 600000 stays. Each offset counts from the moment
    // its own entry was sent, not from a common start.
    int64_t offset = 0;
    if (p == 0)
        offset = std::max(timeInMs, first);
    else {
        const int64_t spaced = list[static_cast<size_t>(p - 1)].msOffset + first;
        offset = timeInMs < spaced ? spaced : timeInMs;
    }

    notification->Title = title;
    notification->Body = body;
    notification->Group = channelId.empty() ? std::string(FREE_CHEST_CHANNEL_ID) : std::string(channelId);
    notification->DeliveryTime = notification_time::NowTicks() + offset * notification_time::kTicksPerMillisecond;
    notification->SmallIcon = smallIcon;
    notification->LargeIcon = largeIcon;
    if (notificationId != -1) notification->Id = notificationId;
    if (badgeNumber) notification->BadgeNumber = badgeNumber;

    PendingNotification* entry = ScheduleNotification(std::move(notification), p, offset);
    if (entry) entry->Reschedule = reschedule;
    return entry;
}

// Puts the notification in the list, at its end when index is negative or too large. The pointer
// returned is valid only until the list next changes.
PendingNotification* GameNotificationsManager::ScheduleNotification(std::shared_ptr<GameNotification> notification,
                                                                    int index, int64_t msOffset) {
    if (!CheckInitialized("ScheduleNotification") || !Platform) return nullptr;
    if (!notification) {
        engine::Log::Error("GameNotificationsManager.ScheduleNotification: notification is null");
        return nullptr;
    }
    // In Queue mode a timed notification waits in the list and reaches the device in FocusChanged.
    // It gets its id now, so it can be found and cancelled before then. Outside that mode the
    // device takes it at once and the platform writes the id.
    if (!(mode & Queue) || !notification->DeliveryTime)
        Platform->ScheduleNotification(*notification);
    else if (!notification->Id)
        notification->Id = GeneratedId();
    std::vector<PendingNotification>& list = *PendingNotifications;
    const size_t at = index >= 0 ? std::min(static_cast<size_t>(index), list.size()) : list.size();
    const auto it =
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), {false, std::move(notification), msOffset});
    return &*it;
}

// The device is told even when the list has no such entry, since the two can differ: Tick drops
// expired entries from the list alone.
void GameNotificationsManager::CancelNotification(int32_t notificationId) {
    if (!CheckInitialized("CancelNotification") || !Platform) return;
    Platform->CancelNotification(notificationId);
    std::vector<PendingNotification>& list = *PendingNotifications;
    const auto it = std::find_if(list.begin(), list.end(), [notificationId](const PendingNotification& e) {
        return e.Notification->Id == notificationId;
    });
    if (it != list.end()) list.erase(it);
}

bool GameNotificationsManager::FindNotification(int32_t notificationId) const {
    if (!CheckInitialized("FindNotification") || !Platform) return false;
    return GetNotificationIndexByID(notificationId) != -1;
}

int GameNotificationsManager::GetNotificationIndexByID(int32_t notificationId) const {
    if (!PendingNotifications) return -1;
    const std::vector<PendingNotification>& list = *PendingNotifications;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Notification->Id == notificationId) return static_cast<int>(i);
    return -1;
}

void GameNotificationsManager::DismissAllNotifications() {
    if (!CheckInitialized("DismissAllNotifications") || !Platform) return;
    Platform->DismissAllDisplayedNotifications();
}

// Replaces the reminder that has this id with a new one counted from now. Tick repeats this while
// the flag is set, so during play the delivery time keeps moving ahead. A quest reminder alone in
// the list is due in 4 minutes by default, yet is renewed about every 30 seconds, so it comes due
// only after the renewals stop.
void GameNotificationsManager::SendReminder(int32_t id, bool& flag, std::string& storedTitle, std::string& storedBody,
                                            float* storedMinutes, std::string_view title, std::string_view body,
                                            float minutes, int64_t fixedMs) {
    // Read before the cancel, which removes the entry, so the new one goes back to the same place;
    // -1, for none, means the end.
    const int position = GetNotificationIndexByID(id);
    if (position != -1) CancelNotification(id);
    // The first request's texts and minutes hold until the flag is cleared.
    if (!flag) {
        // On Tick's calls the views point into these same strings; the flag is set then, so a
        // string is not assigned from itself.
        storedTitle = title;
        storedBody = body;
        if (storedMinutes) *storedMinutes = minutes;
    }
    // Set even if SendNotification then refuses, for instance because the list is full: a later
    // refresh tries again.
    flag = true;
    const int64_t delay = storedMinutes ? MinutesToMs(*storedMinutes) : fixedMs;
    SendNotification(storedTitle, storedBody, std::nullopt, false, FREE_CHEST_CHANNEL_ID, kChestSmallIcon,
                     kChestLargeIcon, id, position, delay);
}

void GameNotificationsManager::SendDailyFreeChestNotification(float timeToSendNotificationInMinutes,
                                                              std::string_view tittle, std::string_view description) {
    SendReminder(TIMED_CHEST_DAILY_AVAILABLE, needToSendFreeDailyChest, freeDailyChestTittle, freeDailyChestDescription,
                 &timeInMinutesFreeDailyChest, tittle, description, timeToSendNotificationInMinutes, 0);
}

void GameNotificationsManager::SendWeeklyFreeChestNotification(float timeToSendNotificationInMinutes,
                                                               std::string_view tittle, std::string_view description) {
    SendReminder(TIMED_CHEST_WEEKLY_AVAILABLE, needToSendFreeWeeklyChest, freeWeeklyChestTittle,
                 freeWeeklyChestDescription, &timeInMinutesFreeWeeklyChest, tittle, description,
                 timeToSendNotificationInMinutes, 0);
}

// No minutes are stored for this one: the null pointer makes SendReminder use the fixed 240000 ms,
// and 0.0f goes unread.
void GameNotificationsManager::SendClaimQuestNotification(std::string_view tittle, std::string_view description) {
    SendReminder(QUEST_UNCLAIM_ID, needToSendClaimQuest, claimQuestTittle, claimQuestDescription, nullptr, tittle,
                 description, 0.0f, kQuestReminderMs);
}

void GameNotificationsManager::Tick(float deltaTime) {
    const int64_t now = notification_time::NowTicks();
    // What was handed over and is due now fires while the game runs, before expiry can take it.
    if (Initialized && Platform) Platform->DeliverDue(now);
    if (!PendingNotifications || !(mode & Queue)) return;
    std::vector<PendingNotification>& list = *PendingNotifications;
    // Goes from the back, so an erase does not move the entries still to be visited. The copy
    // outlives the erase for the listeners.
    for (size_t i = list.size(); i-- > 0;) {
        const std::optional<int64_t>& time = list[i].Notification->DeliveryTime;
        if (!time || *time >= now) continue;
        const PendingNotification expired = list[i];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        LocalNotificationExpired.Invoke(expired);
    }

    // At the default 30 with frames of 0.5 seconds, the 61st call brings the timer to 30.5 and the
    // 62nd refreshes and sets it to zero.
    if (currentTimeToRefreshFreechestSendNotification <= static_cast<float>(timeToRefreshSendNotification)) {
        currentTimeToRefreshFreechestSendNotification += deltaTime;
        return;
    }
    if (needToSendFreeDailyChest)
        SendDailyFreeChestNotification(timeInMinutesFreeDailyChest, freeDailyChestTittle, freeDailyChestDescription);
    if (needToSendFreeWeeklyChest)
        SendWeeklyFreeChestNotification(timeInMinutesFreeWeeklyChest, freeWeeklyChestTittle,
                                        freeWeeklyChestDescription);
    if (needToSendClaimQuest && app_ && ZBSceneManager::IsOnGameScene(*app_))
        SendClaimQuestNotification(claimQuestTittle, claimQuestDescription);
    currentTimeToRefreshFreechestSendNotification = 0.0f;
}

void GameNotificationsManager::FocusChanged(bool hasFocus) {
    if (!Platform || !Initialized) return;
    inForeground = hasFocus;
    if (hasFocus) return;
    Platform->OnBackground();

    std::vector<PendingNotification>& list = *PendingNotifications;
    if (mode & Queue) {
        // 2.0 seconds is 2000 ms: an entry due in 1.5 seconds is dropped, one due in exactly 2
        // stays.
        const int64_t soonest = notification_time::NowTicks() + static_cast<int64_t>(MinimumNotificationTime * 1000.0) *
                                                                    notification_time::kTicksPerMillisecond;
        for (size_t i = list.size(); i-- > 0;) {
            const GameNotification& n = *list[i].Notification;
            if (n.Scheduled) continue;
            // Too close to show in time once the device takes it.
            if (n.DeliveryTime && *n.DeliveryTime < soonest) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
        const bool anyBadge = std::any_of(list.begin(), list.end(), [](const PendingNotification& e) {
            return e.Notification->BadgeNumber.has_value();
        });
        const bool badging = !anyBadge && autoBadging;
        if (badging) {
            // Badges follow delivery order: unscheduled entries due in 10, 5 and 7 minutes get 3,
            // 1 and 2. Untimed ones sort last, and the list stays in this order afterwards.
            std::stable_sort(list.begin(), list.end(), [](const PendingNotification& a, const PendingNotification& b) {
                const auto& ta = a.Notification->DeliveryTime;
                const auto& tb = b.Notification->DeliveryTime;
                if (!ta || !tb) return ta.has_value() && !tb.has_value();
                return *ta < *tb;
            });
            int32_t badge = 1;
            for (PendingNotification& e : list)
                if (e.Notification->DeliveryTime && !e.Notification->Scheduled) e.Notification->BadgeNumber = badge++;
        }
        for (size_t i = list.size(); i-- > 0;)
            if (!list[i].Notification->Scheduled) Platform->ScheduleNotification(*list[i].Notification);
        // The requests already carry the numbers. Clearing them keeps anyBadge false at the next
        // loss of focus and keeps them out of the file; since badging needs a list without
        // numbers, no caller's number is lost.
        if (badging)
            for (PendingNotification& e : list)
                if (e.Notification->DeliveryTime) e.Notification->BadgeNumber.reset();
    }

    std::vector<std::shared_ptr<GameNotification>> toSave;
    for (const PendingNotification& e : list) {
        const GameNotification& n = *e.Notification;
        // When the next start clears the device, only entries marked Reschedule are kept.
        // SendReminder passes false, so reminders are not saved and need a new request in the next
        // run. Without clearing, whatever was handed to the device is saved.
        const bool keep = (mode & ClearOnForegrounding)
                              ? ((mode & RescheduleAfterClearing) && e.Reschedule && n.Scheduled && n.DeliveryTime)
                              : n.Scheduled;
        if (keep) toSave.push_back(e.Notification);
    }
    Serializer->Save(toSave);
}

void GameNotificationsManager::NotificationReceived(int32_t notificationId) {
    if (!PendingNotifications) return;
    std::vector<PendingNotification>& list = *PendingNotifications;
    const auto it = std::find_if(list.begin(), list.end(), [notificationId](const PendingNotification& e) {
        return e.Notification->Id == notificationId;
    });
    if (it == list.end()) return;
    // Copied and erased before the listeners run, so Tick cannot report the same entry as expired
    // too.
    const PendingNotification delivered = *it;
    list.erase(it);
    LocalNotificationDelivered.Invoke(delivered);
}
