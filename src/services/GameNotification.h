#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ZBTime.h"

// The platform-neutral local notification. Times are local date and time as 100 ns ticks
// since 0001-01-01, the unit "notifications.bin" stores, so a saved time reads back exactly.
struct GameNotification {
    std::optional<int32_t> Id;
    std::string Title;
    std::string Body;
    std::string Data;
    std::string Group;  // the channel it is delivered on
    std::optional<int32_t> BadgeNumber;
    bool ShouldAutoCancel = false;
    std::optional<int64_t> DeliveryTime;
    bool Scheduled = false;  // handed to the platform
    std::string SmallIcon;
    std::string LargeIcon;
    // The platform has no subtitles: nothing is kept, the file writes it empty.
};

namespace notification_time {
// 0001-01-01 to 1970-01-01.
inline constexpr int64_t kUnixEpochTicks = 621355968000000000;
inline constexpr int64_t kTicksPerMillisecond = 10000;
inline int64_t LocalTicks(const ZBDateTimeOffset& time) {
    return kUnixEpochTicks + time.LocalMillis() * kTicksPerMillisecond;
}
inline int64_t NowTicks() { return LocalTicks(ZBTime::Now()); }
}  // namespace notification_time

// One request the manager keeps until it is cancelled, delivered, expired or dropped.
struct PendingNotification {
    bool Reschedule = false;                         // kept across restarts
    std::shared_ptr<GameNotification> Notification;  // never null
    int64_t msOffset = 0;                            // delay after spacing, ms: spaces the ones behind it
};

enum class NotificationStyle { None = 0, NoSound = 2, Default = 3, Popup = 4 };
enum class PrivacyMode { Secret = -1, Private = 0, Public = 1 };

struct GameNotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    bool ShowsBadge = true;
    bool ShowLights = false;
    bool Vibrates = true;
    bool HighPriority = false;
    NotificationStyle Style = NotificationStyle::Popup;
    PrivacyMode Privacy = PrivacyMode::Public;
    std::vector<int64_t> VibrationPattern;
};

// Flags.
enum OperatingMode : int {
    NoQueue = 0,
    Queue = 1,
    ClearOnForegrounding = 2,
    QueueAndClear = 3,
    RescheduleAfterClearing = 4,
};
