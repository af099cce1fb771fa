#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace Tollivar::Statistics {
class StatisticMap;
}

namespace QxAnalytics {

class IQxAnalyticTimeProvider;

// The session record of the library's older store.
struct QxSessionModel {
    std::optional<std::string> Id;
    int64_t Start = 0;   // Unix seconds
    int64_t Active = 0;  // Unix seconds
    bool FinishRequested = false;
};

// The whole record of the older store, kept as one JSON text in the preferences. Fields in
// their saved order; a key missing from the text leaves its field at null, 0 or false.
struct QxAnalyticsModel {
    std::optional<QxSessionModel> CurrentSession;
    std::optional<std::string> FirstPlayTime;  // ISO 8601, kept as text
    double FirstPlayTimeOffset = 0;            // hours
    std::optional<std::string> FirstSdkVersion;
    std::optional<std::string> FirstClientVersion;
    std::optional<std::string> FilterType;
    bool IsFirstPlay = false;
    int32_t NumSessions = 0;
    std::optional<std::string> PlayerId;
    std::optional<std::string> PlayerInfo;
    std::optional<std::string> SessionId;
    int64_t SessionLengthSeconds = 0;
    int64_t TimeSkew = 0;
    std::optional<std::string> NtpTime;

    // A fresh installation's record, on the given clock.
    static QxAnalyticsModel CreateDefault(IQxAnalyticTimeProvider& timeProvider);
    // The current statistics in the old shape (the inspector's migration test).
    static QxAnalyticsModel FromStatisticMap(Tollivar::Statistics::StatisticMap& statisticMap);

    // The saved JSON, keys in field order; time texts stay texts.
    std::string ToJson() const;
    // Null when the text parses to nothing ("null"); an error names what was wrong.
    static engine::Result<std::optional<QxAnalyticsModel>> FromJson(std::string_view text);
};

}  // namespace QxAnalytics
