/*
 * Declares the statistics extension for the application's identity, whose values come from the
 * provider and not from saved data.
 */
#pragma once

#include "services/analytics/ApplicationDataProvider.h"
#include "services/analytics/ExtensionStatistics.h"
#include "services/analytics/IQxStatisticExtension.h"

namespace QxAnalytics {

// The application's identity, written afresh at every start.
class ApplicationStatisticExtension : public IQxStatisticExtension {
public:
    ApplicationStatisticExtension(Tollivar::Statistics::StatisticMap& statisticMap,
                                  IApplicationDataProvider& applicationDataProvider);

    // Nothing to take over: the constructor has already written the current values.
    void LoadFromLegacyData(const QxAnalyticsModel&) override {}
    // A reset writes the values again and does not leave them blank.
    void Reset() override { WriteFromProvider(); }
    void Dispose() override {}

private:
    void WriteFromProvider();

    // Held by reference and read again on Reset, so the provider must outlive this object.
    IApplicationDataProvider& provider;
    // Must stay declared above the references below: members are initialised in this order, and
    // they are obtained from it.
    ExtensionStatistics statistics;
    Tollivar::Statistics::StatisticString& bundleId;
    Tollivar::Statistics::StatisticString& clientVersion;
    Tollivar::Statistics::StatisticString& hardwareVersion;
    Tollivar::Statistics::StatisticString& sdkVersion;
};

}  // namespace QxAnalytics
