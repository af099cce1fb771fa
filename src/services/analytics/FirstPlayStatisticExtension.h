#pragma once

#include <cstdint>

#include "services/analytics/ApplicationDataProvider.h"
#include "services/analytics/ExtensionStatistics.h"
#include "services/analytics/IQxAnalyticTimeProvider.h"
#include "services/analytics/IQxStatisticExtension.h"

namespace QxAnalytics {

// The installation's first play: written once, on the first start (or taken from the older
// store); only the days retained are computed again at every start. Its defaults are read on
// the clock it is given (the API's), not on the defaults provider's.
class FirstPlayStatisticExtension : public IQxStatisticExtension {
public:
    FirstPlayStatisticExtension(Tollivar::Statistics::StatisticMap& statisticMap,
                                IApplicationDataProvider& applicationDataProvider, IQxAnalyticTimeProvider& clock);

    void LoadFromLegacyData(const QxAnalyticsModel& model) override;
    // Days retained stay 0 until the next start.
    void Reset() override;
    void Dispose() override {}

    // Local calendar days from the first play (in its own offset) to now (in today's offset).
    int64_t DaysRetained();

private:
    IApplicationDataProvider& provider;
    IQxAnalyticTimeProvider& timeProvider;
    ExtensionStatistics statistics;
    Tollivar::Statistics::StatisticLong& daysRetained;
    Tollivar::Statistics::StatisticString& firstClientVersion;
    Tollivar::Statistics::StatisticString& firstPlayTime;
    Tollivar::Statistics::StatisticDouble& firstPlayTimeOffset;
    Tollivar::Statistics::StatisticString& firstSdkVersion;
};

}  // namespace QxAnalytics
