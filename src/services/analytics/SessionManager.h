#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/analytics/IQxAnalyticTimeProvider.h"
#include "services/analytics/IQxAnalytics.h"
#include "services/analytics/MessageBroker.h"
#include "services/analytics/QxValue.h"

namespace PWTools::Logger {
class PWLogger;
}

namespace QxAnalytics {

class QxAnalyticsDataAccess;

// Told an automatic event: its type and its own fields (absent for "installs").
using AutoEventDelegate = std::function<void(const std::string&, const std::optional<FieldMap>&)>;

// Decides when a session ends and a new one starts, and emits the session events. It only
// reads the session statistics; their changes go over the broker to the session extension.
class SessionManager : public ISessionManager {
public:
    // A session idle for longer than this has ended.
    static constexpr int64_t kSessionTimeoutSeconds = 300;

    SessionManager(QxAnalyticsDataAccess& data, IQxAnalyticTimeProvider& timeProvider, MessageBroker& messageBroker,
                   AutoEventDelegate autoEventCallback);
    ~SessionManager() override;

    FieldMap CurrentSessionData() override;
    void StartOrResumeSession(bool isFromBackground, bool forceEnd,
                              const std::function<void()>& preStartSession) override;
    virtual void StartOrResumeSession(int64_t unixNow, bool isFromBackground, bool forceEnd,
                                      const std::function<void()>& preStartSession);

    void OnApplicationPause(bool isPaused);
    void OnApplicationQuit();
    void SetSessionFinishFlag(bool requestFinish);

private:
    void EndSessionIfOver(int64_t unixNow, bool forceEnd);
    void StartNewSession(int64_t unixNow, bool isFromBackground);
    void Emit(const std::string& eventType, const std::optional<FieldMap>& eventFields);

    QxAnalyticsDataAccess& data_;
    AutoEventDelegate addAutoEvent_;
    std::shared_ptr<PWTools::Logger::PWLogger> logger_;
    IQxAnalyticTimeProvider& timeProvider_;
    MessageBroker& messageBroker_;
};

}  // namespace QxAnalytics
