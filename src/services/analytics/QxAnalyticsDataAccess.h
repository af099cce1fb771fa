#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/analytics/IQxAnalyticTimeProvider.h"
#include "services/analytics/QxAnalyticsModel.h"

namespace Tollivar::Statistics {
class StatisticMap;
}

namespace QxAnalytics {

// The older store as the data access sees it: the loaded record until the migration clears it.
class ILegacyDataStore {
public:
    virtual ~ILegacyDataStore() = default;
    virtual const QxAnalyticsModel* Data() const = 0;  // null once cleared
    // Deletes the old record and its keys and sets the "migrated" preference.
    virtual void ClearAndMarkMigrated() = 0;
};

// Opens the older store when a migration is pending, else gives null.
using LegacyDataStoreFactory = std::function<std::unique_ptr<ILegacyDataStore>(IQxAnalyticTimeProvider&)>;

// The library's statistics, read by key and type. Each getter fetches its statistic (creating
// an unset entry when missing) and reads it at the call; unset reads null, 0 or false.
class QxAnalyticsDataAccess {
public:
    QxAnalyticsDataAccess(Tollivar::Statistics::StatisticMap& statisticMap, IQxAnalyticTimeProvider& timeProvider,
                          const LegacyDataStoreFactory& openLegacyStore = {});
    ~QxAnalyticsDataAccess();

    Tollivar::Statistics::StatisticMap& StatisticMap() { return statisticMap_; }

    // The older store's record while a migration is pending, else null.
    const QxAnalyticsModel* GetLegacyModel() const;
    ILegacyDataStore* LegacyStore() { return dataStore_.get(); }

    // Empties what the map saves: the next saved profile holds no library statistics.
    void Reset();

    std::optional<std::string> BundleId();
    std::optional<std::string> ClientVersion();
    std::optional<std::string> DeviceType();
    std::optional<std::string> SdkVersion();
    int64_t DaysRetained();
    std::optional<std::string> FirstClientVersion();
    std::optional<std::string> FirstPlayTime();
    double FirstPlayTimeOffset();
    std::optional<std::string> FirstSdkVersion();
    std::optional<std::string> Platform();
    std::optional<std::string> ClientOsType();
    std::optional<std::string> ClientOsVersion();
    std::optional<std::string> DataConnectionType();
    std::optional<std::string> DevClientVersion();
    std::optional<std::string> AdKey();
    std::optional<std::string> LanguageCode();
    std::optional<std::string> LocaleCode();
    std::optional<std::string> PackageSrc();
    std::optional<std::string> PlayerId();
    std::optional<std::string> FilterType();
    int64_t TimeSkew();
    std::optional<std::string> NtpTime();
    int32_t NumSessions();  // the 64-bit statistic truncated
    std::optional<std::string> SessionId();
    bool IsFirstPlay();
    int64_t SessionStart();
    int64_t SessionActive();
    int64_t SessionLengthSeconds();
    bool SessionFinishRequested();

private:
    std::optional<std::string> Text(const char* key);
    int64_t Long(const char* key);
    double Double(const char* key);
    bool Bool(const char* key);

    Tollivar::Statistics::StatisticMap& statisticMap_;
    std::unique_ptr<ILegacyDataStore> dataStore_;
};

}  // namespace QxAnalytics
