#pragma once

#include <memory>

#include "services/analytics/CommonFieldDataStore.h"
#include "services/analytics/IQxAnalyticTimeProvider.h"
#include "services/analytics/MessageBroker.h"
#include "services/analytics/StatisticExtensionContainer.h"

namespace PWTools::Logger {
class PWLogger;
}

namespace QxAnalytics {

class QxAnalyticsDataAccess;

// The SDK's 27 common fields, read afresh for every event, and the statistic extensions that
// keep the statistics behind them.
class SdkCommonFieldsProvider {
public:
    static constexpr size_t kFieldCount = 27;

    SdkCommonFieldsProvider(QxAnalyticsDataAccess& data, IQxAnalyticTimeProvider& timeProvider,
                            MessageBroker& messageBroker);
    // Over a container built elsewhere (tests, and integration while extensions join).
    SdkCommonFieldsProvider(QxAnalyticsDataAccess& data, IQxAnalyticTimeProvider& timeProvider,
                            std::unique_ptr<StatisticExtensionContainer> container);
    ~SdkCommonFieldsProvider();

    // Runs a pending legacy migration, then registers the fields. Called once.
    void ConfigureDataStore(std::unique_ptr<ICommonFieldDataStore> fieldDataStore);
    // Throws when no store is configured yet; the API drops that event.
    FieldMap GetFields();

    void Initialize() { statisticExtensionContainer_->Initialize(); }
    void Update(float deltaTime) { statisticExtensionContainer_->Update(deltaTime); }
    void OnPause(bool paused, const DateTime& now) { statisticExtensionContainer_->Paused(paused, now); }
    void Reset() { statisticExtensionContainer_->Reset(); }
    void Dispose() { statisticExtensionContainer_->Dispose(); }

    StatisticExtensionContainer& Container() { return *statisticExtensionContainer_; }

private:
    void RegisterFields();

    std::unique_ptr<ICommonFieldDataStore> commonFieldDataStore_;
    IQxAnalyticTimeProvider& timeProvider_;
    QxAnalyticsDataAccess& data_;
    std::shared_ptr<PWTools::Logger::PWLogger> logger_;
    std::unique_ptr<StatisticExtensionContainer> statisticExtensionContainer_;
};

}  // namespace QxAnalytics
