/*
 * Hands the older store's record to each extension in turn and clears the store once they have all
 * loaded, skipping null entries in the list.
 */
#include "services/analytics/LegacyMigration.h"

namespace QxAnalytics {

bool MigrateLegacyData(ILegacyDataStore* store, std::span<IQxStatisticExtension* const> extensions,
                       IQxStatisticExtension& sessionExtension) {
    const QxAnalyticsModel* data = store ? store->Data() : nullptr;
    if (!data) return false;
    const QxAnalyticsModel& model = *data;  // read before the store is cleared
    for (IQxStatisticExtension* extension : extensions)
        if (extension) extension->LoadFromLegacyData(model);
    sessionExtension.LoadFromLegacyData(model);
    // Stays last: if a load throws, this is not reached and the record is kept.
    store->ClearAndMarkMigrated();
    return true;
}

}  // namespace QxAnalytics
