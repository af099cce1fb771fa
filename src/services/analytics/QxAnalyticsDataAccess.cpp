/*
 * Reads the library's statistics straight from the shared map and keeps no copies, so a getter
 * gives the value of the moment. The named getters each bind one key to one of four typed readers,
 * Text, Long, Double and Bool, which hide a missing statistic behind a neutral value. The key
 * strings must therefore match those the values are written under. The class also owns the older
 * store while a migration is pending.
 */
#include "services/analytics/QxAnalyticsDataAccess.h"

#include "services/statistics/StatisticMap.h"

namespace QxAnalytics {

QxAnalyticsDataAccess::QxAnalyticsDataAccess(Tollivar::Statistics::StatisticMap& statisticMap,
                                             IQxAnalyticTimeProvider& timeProvider,
                                             const LegacyDataStoreFactory& openLegacyStore)
    : statisticMap_(statisticMap) {
    // An empty factory and one that returns null mean the same: there is nothing to migrate. This
    // is the only use of the clock here.
    if (openLegacyStore) dataStore_ = openLegacyStore(timeProvider);
}

QxAnalyticsDataAccess::~QxAnalyticsDataAccess() = default;

// The record belongs to the store, so take what is needed from it before ClearAndMarkMigrated runs
// and do not use the pointer afterwards.
const QxAnalyticsModel* QxAnalyticsDataAccess::GetLegacyModel() const {
    return dataStore_ ? dataStore_->Data() : nullptr;
}

// The older store is left as it is; only the map is emptied.
void QxAnalyticsDataAccess::Reset() { statisticMap_.ClearStoredValues(); }

// A key held under another type (a damaged save) reads as unset rather than failing.
std::optional<std::string> QxAnalyticsDataAccess::Text(const char* key) {
    const auto* statistic = statisticMap_.GetString(key);
    return statistic ? statistic->Value() : std::nullopt;
}
// A 0 can be a real 0, an unset value or a key held under another type; the caller cannot tell
// them apart.
int64_t QxAnalyticsDataAccess::Long(const char* key) {
    const auto* statistic = statisticMap_.GetLong(key);
    return statistic ? statistic->Value() : 0;
}
double QxAnalyticsDataAccess::Double(const char* key) {
    const auto* statistic = statisticMap_.GetDouble(key);
    return statistic ? statistic->Value() : 0.0;
}
bool QxAnalyticsDataAccess::Bool(const char* key) {
    const auto* statistic = statisticMap_.GetBool(key);
    return statistic ? statistic->Value() : false;
}

std::optional<std::string> QxAnalyticsDataAccess::BundleId() { return Text("bundle_id"); }
std::optional<std::string> QxAnalyticsDataAccess::ClientVersion() { return Text("client_version"); }
// The key differs from the method's name: device_type is another field, which the game sends
// itself.
std::optional<std::string> QxAnalyticsDataAccess::DeviceType() { return Text("hardware_version"); }
std::optional<std::string> QxAnalyticsDataAccess::SdkVersion() { return Text("sdk_version"); }
int64_t QxAnalyticsDataAccess::DaysRetained() { return Long("days_retained"); }
std::optional<std::string> QxAnalyticsDataAccess::FirstClientVersion() { return Text("first_client_version"); }
std::optional<std::string> QxAnalyticsDataAccess::FirstPlayTime() { return Text("first_play_time"); }
double QxAnalyticsDataAccess::FirstPlayTimeOffset() { return Double("first_play_time_offset"); }
std::optional<std::string> QxAnalyticsDataAccess::FirstSdkVersion() { return Text("first_sdk_version"); }
std::optional<std::string> QxAnalyticsDataAccess::Platform() { return Text("platform"); }
std::optional<std::string> QxAnalyticsDataAccess::ClientOsType() { return Text("client_os_type"); }
std::optional<std::string> QxAnalyticsDataAccess::ClientOsVersion() { return Text("client_os_version"); }
std::optional<std::string> QxAnalyticsDataAccess::DataConnectionType() { return Text("data_connection_type"); }
std::optional<std::string> QxAnalyticsDataAccess::DevClientVersion() { return Text("dev_client_version"); }
std::optional<std::string> QxAnalyticsDataAccess::AdKey() { return Text("google_ad_id"); }
std::optional<std::string> QxAnalyticsDataAccess::LanguageCode() { return Text("lang_code"); }
std::optional<std::string> QxAnalyticsDataAccess::LocaleCode() { return Text("locale_code"); }
std::optional<std::string> QxAnalyticsDataAccess::PackageSrc() { return Text("pkg_src"); }
std::optional<std::string> QxAnalyticsDataAccess::PlayerId() { return Text("player_id"); }
std::optional<std::string> QxAnalyticsDataAccess::FilterType() { return Text("filter_type"); }
int64_t QxAnalyticsDataAccess::TimeSkew() { return Long("time_skew"); }
std::optional<std::string> QxAnalyticsDataAccess::NtpTime() { return Text("ntp_time"); }
// Exact up to 2147483647; beyond that only the low 32 bits remain.
int32_t QxAnalyticsDataAccess::NumSessions() { return static_cast<int32_t>(Long("num_sessions")); }
std::optional<std::string> QxAnalyticsDataAccess::SessionId() { return Text("session_id"); }
bool QxAnalyticsDataAccess::IsFirstPlay() { return Bool("is_first_play"); }
// The keys "start", "active" and "finish_requested" carry no session prefix yet share one map with
// all the others, so no other statistic may take these names.
int64_t QxAnalyticsDataAccess::SessionStart() { return Long("start"); }
int64_t QxAnalyticsDataAccess::SessionActive() { return Long("active"); }
int64_t QxAnalyticsDataAccess::SessionLengthSeconds() { return Long("session_length_seconds"); }
bool QxAnalyticsDataAccess::SessionFinishRequested() { return Bool("finish_requested"); }

}  // namespace QxAnalytics
