#pragma once

#include <memory>

#include "engine/services/EventHubFlush.h"
#include "engine/services/EventHubSettings.h"
#include "engine/ui/UiEvent.h"
#include "services/analytics/AzureEventDispatcher.h"
#include "services/analytics/IEventDispatcher.h"

// The game's event sink: the event-hub dispatcher over the hub the settings name (or the
// offline spool), which hands whatever is still queued to the spool when the game quits, so a
// quit loses no event. With a hub, the spool (left by a quit, or by an offline run) is sent at
// start, and again once the hub answers 201 after a failure.
class ZBEventHubDispatcher final : public QxAnalytics::IEventDispatcher {
public:
    explicit ZBEventHubDispatcher(engine::EventHubSettings settings);
    ~ZBEventHubDispatcher() override;
    ZBEventHubDispatcher(const ZBEventHubDispatcher&) = delete;
    ZBEventHubDispatcher& operator=(const ZBEventHubDispatcher&) = delete;

    // Over the environment's settings; the game's factory for ZBAnalytics.
    static std::unique_ptr<QxAnalytics::IEventDispatcher> FromEnvironment();

    void AddEvent(const std::string& eventType, const std::optional<QxAnalytics::FieldMap>& eventFields,
                  const std::optional<QxAnalytics::FieldMap>& gameFields,
                  const QxAnalytics::FieldMap& sdkCommonFields) override;
    void Update(float deltaTime) override;

    // Every queued or unanswered record into the spool; the quit calls it.
    void SpoolPending();

    QxAnalytics::AzureEventDispatcher& Dispatcher() { return dispatcher_; }
    // The spool is being sent now.
    bool SendingSpool() const { return spoolFlush_ != nullptr; }
    // The last spool send's outcome (tests).
    const engine::EventHubFlushReport& LastSpoolReport() const { return lastSpoolReport_; }

private:
    void StartSpoolFlush();
    void StepSpoolFlush();

    engine::EventHubSettings settings_;
    QxAnalytics::AzureEventDispatcher dispatcher_;
    // The spool's own sender and flush, beside the live dispatcher's.
    std::unique_ptr<engine::EventSpool> spool_;
    std::unique_ptr<engine::EventHubSender> spoolSender_;
    std::unique_ptr<engine::EventSpoolFlush> spoolFlush_;
    engine::EventHubFlushReport lastSpoolReport_;
    // Set while the hub is not reachable (a spool send or a live batch failed); the next 201
    // sends the spool again.
    bool spoolAfterReconnect_ = false;
    uint64_t liveSent_ = 0;
    uint64_t liveRetries_ = 0;
    engine::ui::UiEvent<>::Id quitId_ = 0;
};
