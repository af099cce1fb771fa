#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/analytics/CommonFieldDataStore.h"
#include "services/analytics/IEventDispatcher.h"
#include "services/analytics/IQxAnalyticTimeProvider.h"
#include "services/analytics/IQxAnalytics.h"
#include "services/analytics/MessageBroker.h"
#include "services/analytics/QxAnalyticsDataAccess.h"
#include "services/analytics/SessionManager.h"

namespace Tollivar::Statistics {
class StatisticMap;
}
namespace PWTools::Logger {
class PWLogger;
}

namespace QxAnalytics {

class SdkCommonFieldsProvider;

// The game's common fields for one event, or nothing.
using GetCommonFieldsDelegate = std::function<std::optional<FieldMap>()>;

// The front of the analytics library. Every event (the game's and the session's own) gets the
// game's and the SDK's common fields of its moment and goes to the dispatcher. No failure
// reaches the caller: it is logged on the API's logger and that event is dropped.
class QxAnalyticsApi : public IQxAnalytics {
public:
    static constexpr const char* kSdkVersion = "qx-analytics-0.7.0";

    explicit QxAnalyticsApi(std::shared_ptr<IEventDispatcher> eventDispatcher);
    ~QxAnalyticsApi() override;
    QxAnalyticsApi(const QxAnalyticsApi&) = delete;
    QxAnalyticsApi& operator=(const QxAnalyticsApi&) = delete;

    // Told every automatic event after it was tracked; nothing in the game sets it.
    AutoEventDelegate AutoEvent;

    ISessionManager& SessionManager() override;
    FieldMap DumpAllCommonFields() override;
    void ForceDeleteFilesThenReset() override;
    virtual void Dispose();

    // The clock and the map must outlive the API. No broker means the process-wide one. The
    // factory opens the older store when a migration is pending.
    virtual QxAnalyticsApi& Initialize(IQxAnalyticTimeProvider& timeProvider,
                                       Tollivar::Statistics::StatisticMap& statisticMap,
                                       MessageBroker* messageBroker = nullptr,
                                       const LegacyDataStoreFactory& openLegacyStore = {});
    virtual QxAnalyticsApi& ConfigureDelegates(GetCommonFieldsDelegate getCommonFieldsDelegate);
    virtual QxAnalyticsApi& ConfigureCommonFieldDataStore(std::unique_ptr<ICommonFieldDataStore> commonFieldDataStore);
    virtual void OnUpdate(float deltaTime);  // frame time, seconds
    virtual void OnApplicationPause(bool isPaused);
    virtual void OnApplicationQuit();
    // The type goes out as given: the wrapper has already turned it into underscore case.
    virtual void AddEvent(const std::string& eventType, const std::optional<FieldMap>& eventFields);

    bool Initialized() const { return sessionManager_ != nullptr; }
    QxAnalyticsDataAccess* Data() { return data_.get(); }
    SdkCommonFieldsProvider* CommonFieldsProvider() { return sdkCommonFieldsProvider_.get(); }
    IEventDispatcher& EventDispatcher() { return *eventDispatcher_; }

private:
    void TrackEvent(const std::string& eventType, const std::optional<FieldMap>& eventFields);
    void OnAutoEvent(const std::string& eventType, const std::optional<FieldMap>& eventFields);
    std::string DelegateText() const;
    std::string ProviderText() const;

    std::shared_ptr<PWTools::Logger::PWLogger> logger_;
    GetCommonFieldsDelegate commonFieldsDelegate_;
    std::unique_ptr<QxAnalyticsDataAccess> data_;
    std::unique_ptr<QxAnalytics::SessionManager> sessionManager_;
    std::unique_ptr<SdkCommonFieldsProvider> sdkCommonFieldsProvider_;
    std::shared_ptr<IEventDispatcher> eventDispatcher_;
    IQxAnalyticTimeProvider* timeProvider_ = nullptr;
    MessageBroker* messageBroker_ = nullptr;
    bool disposed_ = false;
};

}  // namespace QxAnalytics
