#pragma once

#include <memory>

#include "engine/services/EventHubSettings.h"
#include "engine/ui/UiEvent.h"
#include "services/analytics/AzureEventDispatcher.h"
#include "services/analytics/IEventDispatcher.h"

// The game's event sink: the event-hub dispatcher over the hub the settings name (or the
// offline spool), which hands whatever is still queued to the spool when the game quits, so a
// quit loses no event.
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

private:
    engine::EventHubSettings settings_;
    QxAnalytics::AzureEventDispatcher dispatcher_;
    engine::ui::UiEvent<>::Id quitId_ = 0;
};
