#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/analytics/QxAnalyticsDataAccess.h"
#include "services/analytics/QxAnalyticsModel.h"

namespace PWTools::Logger {
class PWLogger;
}

namespace QxAnalytics {

// The library's older store: one JSON record in the device preferences, read once so that its
// values can move into the statistics, then deleted.
class QxAnalyticsDataStore : public ILegacyDataStore {
public:
    static constexpr std::string_view kSaveDataKey = "qx-analytics-save-data";
    static constexpr std::string_view kMigratedKey = "qx-analytics-save-data-migrated";

    // Loads the record at once (InitData). The clock is the default record's.
    explicit QxAnalyticsDataStore(IQxAnalyticTimeProvider& timeProvider);
    ~QxAnalyticsDataStore() override;

    // The data access's factory: a store only while a migration is pending (no "migrated"
    // preference and an old record present), else null.
    static std::unique_ptr<ILegacyDataStore> OpenIfPending(IQxAnalyticTimeProvider& timeProvider);

    // An old record is waiting under either of its keys. The older path-named key alone also
    // counts, so a record only there is migrated too.
    static bool ShouldLoadQxAnalyticDataStore();
    static bool IsDataMigrated();
    // Sets the "migrated" preference and saves the preferences.
    static void MarkDataMigrated();
    // The older place of the record: a preference named by the data folder's path.
    static std::string LegacyFileName();

    // Deletes the record's keys, forgets the record and saves the preferences.
    void ClearLegacyData();
    void ClearAndMarkMigrated() override;

    // The loaded record; null once cleared, or when the saved text was a JSON null.
    const QxAnalyticsModel* Data() const override { return data ? &*data : nullptr; }

    const std::string& FileName() const { return fileName; }

private:
    void InitData();
    // False when there is nothing to read or the text does not parse.
    bool TryLoad(std::optional<QxAnalyticsModel>& loaded);

    std::optional<QxAnalyticsModel> data;
    std::string fileName;
    std::vector<std::string> legacyPlayerPrefKeysToDeleteOnFlush;
    std::shared_ptr<PWTools::Logger::PWLogger> logger;
    IQxAnalyticTimeProvider& timeProvider;
};

}  // namespace QxAnalytics
