#pragma once

#include <memory>
#include <vector>

#include "services/analytics/IQxStatisticExtension.h"

namespace Tollivar::Statistics {
class StatisticMap;
}

namespace QxAnalytics {

class IApplicationDataProvider;
class IPlatformDataProvider;
class IQxAnalyticTimeProvider;

// The five extensions over the map, in their fixed order: application, first play, platform,
// player, legacy time. Each writes its first values as it is made. The providers and the clock
// must outlive them.
std::vector<std::unique_ptr<IQxStatisticExtension>> CreateStatisticExtensions(
    Tollivar::Statistics::StatisticMap& statisticMap, IApplicationDataProvider& applicationDataProvider,
    IPlatformDataProvider& platformDataProvider, IQxAnalyticTimeProvider& timeProvider);

}  // namespace QxAnalytics
