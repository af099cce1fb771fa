#pragma once

#include <memory>
#include <vector>

#include "services/analytics/IQxAnalyticTimeProvider.h"
#include "services/analytics/IQxStatisticExtension.h"
#include "services/analytics/MessageBroker.h"

namespace QxAnalytics {

class QxAnalyticsDataAccess;
class SessionStatisticExtension;

// The SDK's statistic extensions in their fixed order, made once when the API is initialised.
// The five plain extensions (application, first play, platform, player, legacy time) and the
// providers they read come from BuildSdkExtensions; the session extension is the one that
// follows the frame and the pause.
class StatisticExtensionContainer {
public:
    using ExtensionList = std::vector<std::unique_ptr<IQxStatisticExtension>>;

    StatisticExtensionContainer(QxAnalyticsDataAccess& data, IQxAnalyticTimeProvider& timeProvider,
                                MessageBroker& messageBroker);
    // With the plain extensions given, in their order (tests).
    StatisticExtensionContainer(QxAnalyticsDataAccess& data, IQxAnalyticTimeProvider& timeProvider,
                                MessageBroker& messageBroker, ExtensionList statisticExtensions);
    virtual ~StatisticExtensionContainer();

    // The legacy migration, when the data access holds a pending older record.
    void Initialize();
    virtual void Update(float deltaTime);
    virtual void Paused(bool isPaused, const DateTime& now);
    void Reset();
    virtual void Dispose();

    const ExtensionList& StatisticExtensions() const { return statisticExtensions_; }
    SessionStatisticExtension& SessionExtension() { return *sessionExtension_; }

private:
    ExtensionList BuildSdkExtensions(IQxAnalyticTimeProvider& timeProvider);
    void MigrateLegacyData();

    QxAnalyticsDataAccess& data_;
    ExtensionList statisticExtensions_;
    // The one lifecycle extension; a plain member keeps the per-frame call direct.
    std::unique_ptr<SessionStatisticExtension> sessionExtension_;
    bool disposed_ = false;
};

}  // namespace QxAnalytics
