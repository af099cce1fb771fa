#pragma once

#include "services/analytics/ExtensionStatistics.h"
#include "services/analytics/IQxStatisticExtension.h"

namespace QxAnalytics {

// The analytics player id: a random UUID made once per installation.
class PlayerStatisticExtension : public IQxStatisticExtension {
public:
    explicit PlayerStatisticExtension(Tollivar::Statistics::StatisticMap& statisticMap);

    void LoadFromLegacyData(const QxAnalyticsModel& model) override { playerId.SetValue(model.PlayerId); }
    void Reset() override;
    void Dispose() override {}

private:
    ExtensionStatistics statistics;
    Tollivar::Statistics::StatisticString& playerId;
};

}  // namespace QxAnalytics
