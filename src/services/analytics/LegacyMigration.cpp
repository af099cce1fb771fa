#include "services/analytics/LegacyMigration.h"

#include "services/analytics/QxAnalyticsDataStore.h"

namespace QxAnalytics {

bool MigrateLegacyData(QxAnalyticsDataStore* store, std::span<IQxStatisticExtension* const> extensions,
                       IQxStatisticExtension& sessionExtension) {
    if (!store || !store->Data) return false;
    const QxAnalyticsModel& model = *store->Data;
    for (IQxStatisticExtension* extension : extensions)
        if (extension) extension->LoadFromLegacyData(model);
    sessionExtension.LoadFromLegacyData(model);
    store->ClearLegacyData();
    QxAnalyticsDataStore::MarkDataMigrated();
    return true;
}

}  // namespace QxAnalytics
