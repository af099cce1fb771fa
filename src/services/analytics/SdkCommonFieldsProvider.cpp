/*
 * Registers named getters for the SDK's common fields in a store handed in from outside, and later
 * asks that store for their values. ConfigureDataStore has to come first: it lets the statistic
 * extension container take over an older record, keeps the store and fills it through
 * RegisterFields. GetFields then just passes the request on. The getters hold references to the
 * data access and the clock instead of values, so an evaluation reads what those report at that
 * moment.
 */
#include "services/analytics/SdkCommonFieldsProvider.h"

#include <stdexcept>

#include "services/analytics/DataUtils.h"
#include "services/analytics/DateUtils.h"
#include "services/analytics/QxAnalyticsDataAccess.h"
#include "services/logger/PWLogger.h"

namespace QxAnalytics {

using PWTools::Logger::PWLogger;

// Builds the container over the same data and clock, then delegates, so both constructors share
// one initialisation. The container's session extension subscribes to the broker here, so session
// messages are handled even before a store is configured.
SdkCommonFieldsProvider::SdkCommonFieldsProvider(QxAnalyticsDataAccess& data, IQxAnalyticTimeProvider& timeProvider,
                                                 MessageBroker& messageBroker)
    : SdkCommonFieldsProvider(data, timeProvider,
                              std::make_unique<StatisticExtensionContainer>(data, timeProvider, messageBroker)) {}

SdkCommonFieldsProvider::SdkCommonFieldsProvider(QxAnalyticsDataAccess& data, IQxAnalyticTimeProvider& timeProvider,
                                                 std::unique_ptr<StatisticExtensionContainer> container)
    : timeProvider_(timeProvider),
      data_(data),
      logger_(PWLogger::GetLogger<SdkCommonFieldsProvider>()),
      statisticExtensionContainer_(std::move(container)) {}

SdkCommonFieldsProvider::~SdkCommonFieldsProvider() = default;

// Takes ownership of the store. A null store replaces an earlier one and registers nothing, after
// which GetFields throws.
void SdkCommonFieldsProvider::ConfigureDataStore(std::unique_ptr<ICommonFieldDataStore> fieldDataStore) {
    // Runs before the store is in place, so no field is registered while the statistics still lack
    // the older record's values.
    statisticExtensionContainer_->Initialize();
    logger_->Debug("Configuring ICommonFieldDataStore");
    commonFieldDataStore_ = std::move(fieldDataStore);
    if (commonFieldDataStore_) RegisterFields();
}

FieldMap SdkCommonFieldsProvider::GetFields() {
    if (!commonFieldDataStore_) throw std::logic_error("no common-field store is configured");
    return commonFieldDataStore_->GetFields();
}

// Adds 27 fields, matching kFieldCount; adding or removing one means changing that constant too.
void SdkCommonFieldsProvider::RegisterFields() {
    // The getters capture the objects behind these two references, not this provider, so they stay
    // valid after the method returns. The data access and the clock must outlive the store.
    QxAnalyticsDataAccess& d = data_;
    IQxAnalyticTimeProvider& clock = timeProvider_;
    const auto add = [this](const char* name, GetCommonFieldValue getter) {
        commonFieldDataStore_->Add(std::make_unique<CommonField>(name, std::move(getter), true));
    };
    // Made anew whenever the getter runs, so two evaluations give different ids.
    add("device_event_id", [] { return FieldValue(DataUtils::GenerateRandomUUID()); });
    // This getter and the next one each ask the clock themselves, so the two readings can lie a
    // moment apart.
    add("event_time", [&clock] { return FieldValue(DateUtils::ToISO8601(clock.UtcNow())); });
    add("timezone_offset", [&clock] { return FieldValue(DateUtils::GetTimeZoneOffset(clock.UtcNow())); });
    add("bundle_id", [&d] { return TextOrNull(d.BundleId()); });
    add("client_version", [&d] { return TextOrNull(d.ClientVersion()); });
    add("hardware_version", [&d] { return TextOrNull(d.DeviceType()); });
    add("sdk_version", [&d] { return TextOrNull(d.SdkVersion()); });
    add("days_retained", [&d] { return FieldValue(d.DaysRetained()); });
    add("first_client_version", [&d] { return TextOrNull(d.FirstClientVersion()); });
    add("first_play_time", [&d] { return TextOrNull(d.FirstPlayTime()); });
    add("first_play_time_offset", [&d] { return FieldValue(d.FirstPlayTimeOffset()); });
    add("first_sdk_version", [&d] { return TextOrNull(d.FirstSdkVersion()); });
    add("platform", [&d] { return TextOrNull(d.Platform()); });
    add("client_os_type", [&d] { return TextOrNull(d.ClientOsType()); });
    add("client_os_version", [&d] { return TextOrNull(d.ClientOsVersion()); });
    add("data_connection_type", [&d] { return TextOrNull(d.DataConnectionType()); });
    add("dev_client_version", [&d] { return TextOrNull(d.DevClientVersion()); });
    add("google_ad_id", [&d] { return TextOrNull(d.AdKey()); });
    add("lang_code", [&d] { return TextOrNull(d.LanguageCode()); });
    add("locale_code", [&d] { return TextOrNull(d.LocaleCode()); });
    add("pkg_src", [&d] { return TextOrNull(d.PackageSrc()); });
    add("player_id", [&d] { return TextOrNull(d.PlayerId()); });
    add("filter_type", [&d] { return TextOrNull(d.FilterType()); });
    add("time_skew", [&d] { return FieldValue(d.TimeSkew()); });
    add("ntp_time", [&d] { return TextOrNull(d.NtpTime()); });
    add("num_sessions", [&d] { return FieldValue(d.NumSessions()); });
    add("session_id", [&d] { return TextOrNull(d.SessionId()); });
}

}  // namespace QxAnalytics
