#pragma once

#include <memory>
#include <vector>

#include "services/analytics/IQxAnalyticTimeProvider.h"
#include "services/analytics/IQxStatisticExtension.h"
#include "services/analytics/MessageBroker.h"
#include "services/analytics/SessionMessages.h"
#include "services/statistics/StatisticValue.h"

namespace Tollivar::Statistics {
class StatisticMap;
}

namespace QxAnalytics {

// Owns the session statistics: applies the session manager's messages to them and marks the
// open session active once a second while the application is in the foreground.
class SessionStatisticExtension : public IAppLifecycleQxStatisticExtension {
public:
    SessionStatisticExtension(Tollivar::Statistics::StatisticMap& statisticMap, IQxAnalyticTimeProvider& timeProvider,
                              MessageBroker& messageReceiver);
    ~SessionStatisticExtension() override;

    void LoadFromLegacyData(const QxAnalyticsModel& model) override;
    void Reset() override;
    void Dispose() override;
    void Update(float deltaTime) override;
    void Paused(bool isPaused, const DateTime& now) override;

private:
    void OnSessionStart(const StartSessionEvent& message);
    void OnSessionEnd();
    void OnSetSessionFinish(const SetSessionFinishEvent& message);

    float elapsedTimeSeconds_ = 0.0f;
    float timeLimitSeconds_ = 1.0f;
    IQxAnalyticTimeProvider& timeProvider_;
    // Records standing in for keys a damaged save holds under another type; never saved.
    std::vector<std::unique_ptr<Tollivar::Statistics::IStatistic>> strays_;
    struct StrayRecords;
    std::unique_ptr<StrayRecords> strayRecords_;
    Tollivar::Statistics::StatisticString* sessionId_;
    Tollivar::Statistics::StatisticLong* sessionStart_;
    Tollivar::Statistics::StatisticLong* sessionActive_;
    Tollivar::Statistics::StatisticBool* sessionFinishRequested_;
    Tollivar::Statistics::StatisticLong* numSessions_;
    Tollivar::Statistics::StatisticLong* sessionLengthSeconds_;
    Tollivar::Statistics::StatisticBool* isFirstPlay_;
    bool paused_ = false;
    std::vector<MessageBroker::Subscription> disposables_;
};

}  // namespace QxAnalytics
