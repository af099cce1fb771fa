/*
 * Supplies the starting values of a new installation from constants, a random UUID and a
 * replaceable clock. The clock is one pointer shared by the whole process: SetTimeProvider writes
 * it, TimeProvider reads it, and the overloads without a clock argument go through TimeProvider.
 */
#include "services/analytics/SdkDefaultValuesProvider.h"

#include "services/analytics/ApplicationDataProvider.h"
#include "services/analytics/DataUtils.h"
#include "services/analytics/DateUtils.h"
#include "services/analytics/IQxAnalyticTimeProvider.h"

namespace QxAnalytics {

namespace {

// Returns a reference to the pointer itself, so SetTimeProvider can assign through the call.
IQxAnalyticTimeProvider*& Clock() {
    static IQxAnalyticTimeProvider* clock = nullptr;
    return clock;
}

}  // namespace

void SdkDefaultValuesProvider::SetTimeProvider(IQxAnalyticTimeProvider* clock) { Clock() = clock; }

// Looks at the pointer on each call, so a new clock counts from the next call on, while a
// reference obtained earlier still names the previous clock.
IQxAnalyticTimeProvider& SdkDefaultValuesProvider::TimeProvider() {
    static DefaultQxAnalyticTimeProvider deviceClock;
    return Clock() ? *Clock() : deviceClock;
}

std::string SdkDefaultValuesProvider::GetDefaultFirstClientVersion() {
    return std::string(ApplicationInfo::kClientVersion);
}

std::string SdkDefaultValuesProvider::GetDefaultFirstPlay() { return GetDefaultFirstPlay(TimeProvider()); }

double SdkDefaultValuesProvider::GetDefaultFirstPlayTimeOffset() {
    return GetDefaultFirstPlayTimeOffset(TimeProvider());
}

std::string SdkDefaultValuesProvider::GetDefaultFirstPlay(IQxAnalyticTimeProvider& clock) {
    return DateUtils::ToISO8601(clock.UtcNow());
}

double SdkDefaultValuesProvider::GetDefaultFirstPlayTimeOffset(IQxAnalyticTimeProvider& clock) {
    return DateUtils::GetTimeZoneOffset(clock.UtcNow());
}

std::string SdkDefaultValuesProvider::GetDefaultFirstSdkVersion() { return std::string(kSdkVersion); }

std::string SdkDefaultValuesProvider::GetDefaultPlayerId() { return DataUtils::GenerateRandomUUID(); }

}  // namespace QxAnalytics
