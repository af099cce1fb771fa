/*
 * Seeds the first-play statistics at construction, filling in those that are not set yet, and
 * derives the retained days from the stored first-play text and offset. Loading the older record
 * and resetting overwrite the same statistics without asking whether they are set. The day count
 * depends on the play time and its offset, so it is computed after both are in place.
 */
#include "services/analytics/FirstPlayStatisticExtension.h"

#include "services/analytics/DateUtils.h"
#include "services/analytics/SdkDefaultValuesProvider.h"

namespace QxAnalytics {

FirstPlayStatisticExtension::FirstPlayStatisticExtension(Tollivar::Statistics::StatisticMap& statisticMap,
                                                         IApplicationDataProvider& applicationDataProvider,
                                                         IQxAnalyticTimeProvider& clock)
    : provider(applicationDataProvider),
      timeProvider(clock),
      statistics(statisticMap, "FirstPlayStatisticExtension"),
      daysRetained(statistics.Long("days_retained")),
      firstClientVersion(statistics.String("first_client_version")),
      firstPlayTime(statistics.String("first_play_time")),
      firstPlayTimeOffset(statistics.Double("first_play_time_offset")),
      firstSdkVersion(statistics.String("first_sdk_version")) {
    // Each value is tested on its own, so a save that lacks one of them gets that one filled and
    // keeps the others.
    if (!firstClientVersion.IsSet()) firstClientVersion.SetValue(provider.GetClientVersion());
    if (!firstPlayTime.IsSet()) firstPlayTime.SetValue(SdkDefaultValuesProvider::GetDefaultFirstPlay(timeProvider));
    if (!firstPlayTimeOffset.IsSet())
        firstPlayTimeOffset.SetValue(SdkDefaultValuesProvider::GetDefaultFirstPlayTimeOffset(timeProvider));
    if (!firstSdkVersion.IsSet()) firstSdkVersion.SetValue(std::string(kSdkVersion));
    daysRetained.SetValue(DaysRetained());
}

// Works from the statistics as they stand at the call, with a null text passed on as an empty one,
// and stores nothing; the callers write the result.
int64_t FirstPlayStatisticExtension::DaysRetained() {
    // An unreadable text parses to the minimum date (logged by the parser): the count is then
    // meaningless, as it would be anywhere else, but finite.
    const DateTime firstPlay = DateUtils::ParseISO8601(firstPlayTime.Value().value_or(""));
    return DateUtils::DaysSince(DateUtils::ToUnixTime(firstPlay), firstPlayTimeOffset.Value(), timeProvider.UtcNow());
}

void FirstPlayStatisticExtension::LoadFromLegacyData(const QxAnalyticsModel& model) {
    firstClientVersion.SetValue(model.FirstClientVersion);
    firstPlayTime.SetValue(model.FirstPlayTime);
    firstPlayTimeOffset.SetValue(model.FirstPlayTimeOffset);
    firstSdkVersion.SetValue(model.FirstSdkVersion);
    // Counted again because the constructor's count was made from the first-play time that the
    // lines above have just replaced.
    daysRetained.SetValue(DaysRetained());
}

void FirstPlayStatisticExtension::Reset() {
    daysRetained.SetValue(0);
    firstClientVersion.SetValue(provider.GetClientVersion());
    firstPlayTime.SetValue(SdkDefaultValuesProvider::GetDefaultFirstPlay(timeProvider));
    firstPlayTimeOffset.SetValue(SdkDefaultValuesProvider::GetDefaultFirstPlayTimeOffset(timeProvider));
    firstSdkVersion.SetValue(std::string(kSdkVersion));
}

}  // namespace QxAnalytics
