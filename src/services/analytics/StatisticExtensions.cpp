/*
 * Creates the five plain extensions over one shared statistic map and hands their ownership to the
 * caller as a list.
 */
#include "services/analytics/StatisticExtensions.h"

#include "services/analytics/ApplicationStatisticExtension.h"
#include "services/analytics/FirstPlayStatisticExtension.h"
#include "services/analytics/LegacyTimeStatisticExtensions.h"
#include "services/analytics/PlatformStatisticExtension.h"
#include "services/analytics/PlayerStatisticExtension.h"

namespace QxAnalytics {

// The order of the push_back calls is both the order in which the extensions are constructed and
// the order in which a container given this list loads, resets and disposes them. The application
// provider serves the first two; only the first-play extension takes the clock.
std::vector<std::unique_ptr<IQxStatisticExtension>> CreateStatisticExtensions(
    Tollivar::Statistics::StatisticMap& statisticMap, IApplicationDataProvider& applicationDataProvider,
    IPlatformDataProvider& platformDataProvider, IQxAnalyticTimeProvider& timeProvider) {
    std::vector<std::unique_ptr<IQxStatisticExtension>> extensions;
    // Matches the five additions below, so the vector does not reallocate.
    extensions.reserve(5);
    extensions.push_back(std::make_unique<ApplicationStatisticExtension>(statisticMap, applicationDataProvider));
    extensions.push_back(
        std::make_unique<FirstPlayStatisticExtension>(statisticMap, applicationDataProvider, timeProvider));
    extensions.push_back(std::make_unique<PlatformStatisticExtension>(statisticMap, platformDataProvider));
    extensions.push_back(std::make_unique<PlayerStatisticExtension>(statisticMap));
    extensions.push_back(std::make_unique<LegacyTimeStatisticExtensions>(statisticMap));
    return extensions;
}

}  // namespace QxAnalytics
