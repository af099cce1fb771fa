#include "services/analytics/StatisticExtensionContainer.h"

#include <vector>

#include "services/analytics/ApplicationDataProvider.h"
#include "services/analytics/LegacyMigration.h"
#include "services/analytics/PlatformDataProvider.h"
#include "services/analytics/QxAnalyticsDataAccess.h"
#include "services/analytics/SessionStatisticExtension.h"
#include "services/analytics/StatisticExtensions.h"

namespace QxAnalytics {

StatisticExtensionContainer::StatisticExtensionContainer(QxAnalyticsDataAccess& data,
                                                         IQxAnalyticTimeProvider& timeProvider,
                                                         MessageBroker& messageBroker)
    : data_(data) {
    statisticExtensions_ = BuildSdkExtensions(timeProvider);
    sessionExtension_ = std::make_unique<SessionStatisticExtension>(data.StatisticMap(), timeProvider, messageBroker);
}

StatisticExtensionContainer::StatisticExtensionContainer(QxAnalyticsDataAccess& data,
                                                         IQxAnalyticTimeProvider& timeProvider,
                                                         MessageBroker& messageBroker,
                                                         ExtensionList statisticExtensions)
    : data_(data), statisticExtensions_(std::move(statisticExtensions)) {
    sessionExtension_ = std::make_unique<SessionStatisticExtension>(data.StatisticMap(), timeProvider, messageBroker);
}

StatisticExtensionContainer::~StatisticExtensionContainer() { Dispose(); }

// The application, first-play, platform, player and legacy-time extensions, in that order,
// over data_'s statistic map, with the application and platform data providers they read.
StatisticExtensionContainer::ExtensionList StatisticExtensionContainer::BuildSdkExtensions(
    IQxAnalyticTimeProvider& timeProvider) {
    platformDataProvider_ = std::make_unique<PlatformDataProvider>();
    applicationDataProvider_ = std::make_unique<DefaultApplicationDataProvider>();
    return CreateStatisticExtensions(data_.StatisticMap(), *applicationDataProvider_, *platformDataProvider_,
                                     timeProvider);
}

void StatisticExtensionContainer::Initialize() {
    std::vector<IQxStatisticExtension*> extensions;
    for (const auto& extension : statisticExtensions_) extensions.push_back(extension.get());
    MigrateLegacyData(data_.LegacyStore(), extensions, *sessionExtension_);
}

void StatisticExtensionContainer::Update(float deltaTime) { sessionExtension_->Update(deltaTime); }

void StatisticExtensionContainer::Paused(bool isPaused, const DateTime& now) {
    sessionExtension_->Paused(isPaused, now);
}

void StatisticExtensionContainer::Reset() {
    if (platformDataProvider_) platformDataProvider_->ClearCachedStrings();
    for (const auto& extension : statisticExtensions_) extension->Reset();
    sessionExtension_->Reset();
}

void StatisticExtensionContainer::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    if (platformDataProvider_) platformDataProvider_->Dispose();
    for (const auto& extension : statisticExtensions_) extension->Dispose();
    sessionExtension_->Dispose();
}

}  // namespace QxAnalytics
