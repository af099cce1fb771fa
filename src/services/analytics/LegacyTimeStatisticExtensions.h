#pragma once

#include "services/analytics/ExtensionStatistics.h"
#include "services/analytics/IQxStatisticExtension.h"

namespace QxAnalytics {

// Time values only the older store ever had; they read null, null and 0 until it fills them.
class LegacyTimeStatisticExtensions : public IQxStatisticExtension {
public:
    explicit LegacyTimeStatisticExtensions(Tollivar::Statistics::StatisticMap& statisticMap);

    void LoadFromLegacyData(const QxAnalyticsModel& model) override;
    void Reset() override;
    void Dispose() override {}

private:
    ExtensionStatistics statistics;
    Tollivar::Statistics::StatisticString& filterType;
    Tollivar::Statistics::StatisticString& ntpTime;
    Tollivar::Statistics::StatisticLong& timeSkew;
};

}  // namespace QxAnalytics
