#pragma once

#include "services/analytics/ExtensionStatistics.h"
#include "services/analytics/IPlatformDataProvider.h"
#include "services/analytics/IQxStatisticExtension.h"

namespace QxAnalytics {

// The device's platform, connection and locale, written afresh at every start.
class PlatformStatisticExtension : public IQxStatisticExtension {
public:
    PlatformStatisticExtension(Tollivar::Statistics::StatisticMap& statisticMap,
                               IPlatformDataProvider& platformDataProvider);

    void LoadFromLegacyData(const QxAnalyticsModel&) override {}
    // The container empties the provider's cache first, so the platform is asked again.
    void Reset() override { WriteFromProvider(); }
    void Dispose() override {}

private:
    void WriteFromProvider();

    IPlatformDataProvider& provider;
    ExtensionStatistics statistics;
    Tollivar::Statistics::StatisticString& googleAdId;
    Tollivar::Statistics::StatisticString& clientOsType;
    Tollivar::Statistics::StatisticString& clientOsVersion;
    Tollivar::Statistics::StatisticString& countryCode;
    Tollivar::Statistics::StatisticString& dataConnectionType;
    Tollivar::Statistics::StatisticString& devClientVersion;
    Tollivar::Statistics::StatisticString& langCode;
    Tollivar::Statistics::StatisticString& localeCode;
    Tollivar::Statistics::StatisticString& platform;
    Tollivar::Statistics::StatisticString& pkgSrc;
};

}  // namespace QxAnalytics
