/*
 * Copies the application's identity from the provider into four named statistics. The constructor
 * obtains the statistics from the map and fills them at once; a reset runs the same copy again.
 */
#include "services/analytics/ApplicationStatisticExtension.h"

namespace QxAnalytics {

ApplicationStatisticExtension::ApplicationStatisticExtension(Tollivar::Statistics::StatisticMap& statisticMap,
                                                             IApplicationDataProvider& applicationDataProvider)
    : provider(applicationDataProvider),
      statistics(statisticMap, "ApplicationStatisticExtension"),
      bundleId(statistics.String("bundle_id")),
      clientVersion(statistics.String("client_version")),
      hardwareVersion(statistics.String("hardware_version")),
      sdkVersion(statistics.String("sdk_version")) {
    // Comes last, since it writes through references that the initialiser list has just bound.
    WriteFromProvider();
}

void ApplicationStatisticExtension::WriteFromProvider() {
    bundleId.SetValue(provider.GetBundleId());
    clientVersion.SetValue(provider.GetClientVersion());
    hardwareVersion.SetValue(provider.GetDeviceType());
    sdkVersion.SetValue(provider.GetSdkVersion());
}

}  // namespace QxAnalytics
