/*
 * Binds three statistics to the map and writes them when the older record is loaded or on a reset;
 * construction gives them no values.
 */
#include "services/analytics/LegacyTimeStatisticExtensions.h"

namespace QxAnalytics {

// The three references are fetched through the statistics member, so it has to stay declared ahead
// of them in the class.
LegacyTimeStatisticExtensions::LegacyTimeStatisticExtensions(Tollivar::Statistics::StatisticMap& statisticMap)
    : statistics(statisticMap, "LegacyTimeStatisticExtensions"),
      filterType(statistics.String("filter_type")),
      ntpTime(statistics.String("ntp_time")),
      timeSkew(statistics.Long("time_skew")) {}

void LegacyTimeStatisticExtensions::LoadFromLegacyData(const QxAnalyticsModel& model) {
    filterType.SetValue(model.FilterType);
    ntpTime.SetValue(model.NtpTime);
    timeSkew.SetValue(model.TimeSkew);
}

void LegacyTimeStatisticExtensions::Reset() {
    filterType.SetValue(std::nullopt);
    ntpTime.SetValue(std::nullopt);
    timeSkew.SetValue(0);
}

}  // namespace QxAnalytics
