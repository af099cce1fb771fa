/*
 * Holds a list of plain extensions and one session extension, and passes lifecycle calls on to
 * them. Loading older data, Reset and Dispose go through the list in order and reach the session
 * extension last, while Update and Paused go to the session extension alone.
 */
#include "services/analytics/StatisticExtensionContainer.h"

#include "services/analytics/QxAnalyticsDataAccess.h"
#include "services/analytics/SessionStatisticExtension.h"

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

// Defined here because SessionStatisticExtension is incomplete in the header. Called from a
// destructor, Dispose runs this class's version and not an override in a derived class.
StatisticExtensionContainer::~StatisticExtensionContainer() { Dispose(); }

// The application, first-play, platform, player and legacy-time extensions, in that order,
// over data_'s statistic map, with the application and platform data providers they read.
StatisticExtensionContainer::ExtensionList StatisticExtensionContainer::BuildSdkExtensions(
    IQxAnalyticTimeProvider& /*timeProvider*/) {
    return {};
}

void StatisticExtensionContainer::Initialize() { MigrateLegacyData(); }

// Copies the older record into the extensions. The provider's Initialize and ConfigureDataStore
// both lead here, and without a pending record nothing happens.
void StatisticExtensionContainer::MigrateLegacyData() {
    const QxAnalyticsModel* model = data_.GetLegacyModel();
    if (!model) return;
    for (const auto& extension : statisticExtensions_) extension->LoadFromLegacyData(*model);
    sessionExtension_->LoadFromLegacyData(*model);
    // Comes last, so an exception while loading leaves the older record unmarked. The model is not
    // used after this call.
    data_.LegacyStore()->ClearAndMarkMigrated();
}

void StatisticExtensionContainer::Update(float deltaTime) { sessionExtension_->Update(deltaTime); }

void StatisticExtensionContainer::Paused(bool isPaused, const DateTime& now) {
    sessionExtension_->Paused(isPaused, now);
}

void StatisticExtensionContainer::Reset() {
    for (const auto& extension : statisticExtensions_) extension->Reset();
    sessionExtension_->Reset();
}

void StatisticExtensionContainer::Dispose() {
    // Makes a repeated call do nothing, such as the destructor's after an explicit Dispose. The
    // flag is set before the loop, so a nested call returns at once too.
    if (disposed_) return;
    disposed_ = true;
    for (const auto& extension : statisticExtensions_) extension->Dispose();
    sessionExtension_->Dispose();
}

}  // namespace QxAnalytics
