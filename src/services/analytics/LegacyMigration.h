#pragma once

#include <span>

#include "services/analytics/IQxStatisticExtension.h"
#include "services/analytics/QxAnalyticsDataAccess.h"

namespace QxAnalytics {

// Moves the older store's record into the statistics: the extensions in their order, then
// the session extension, each take their values; then the record is deleted and the migration
// marked done, so it runs once per installation. Without a store, or with a store whose record
// is null (a saved JSON null), nothing happens and the next start tries again. True when a
// record was migrated.
bool MigrateLegacyData(ILegacyDataStore* store, std::span<IQxStatisticExtension* const> extensions,
                       IQxStatisticExtension& sessionExtension);

}  // namespace QxAnalytics
