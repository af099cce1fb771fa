#include "services/analytics/ZBEventHubDispatcher.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/EventHubSenderFactory.h"
#include "engine/services/EventSpool.h"
#include "services/analytics/ZBAnalytics.h"
#include "services/analytics/ZBMainThreadDispatcher.h"

ZBEventHubDispatcher::ZBEventHubDispatcher(engine::EventHubSettings settings)
    : settings_(std::move(settings)),
      dispatcher_(engine::MakeEventHubSender(settings_),
                  QxAnalytics::AzureEventDispatcher::Settings::FromEnvironment()) {
    quitId_ = ZBMainThreadDispatcher::QuitStream().AddListener([this] {
        // Events the last fixed step raised are still held by the facade: queue them first.
        ZBAnalytics::FlushHeldEvents();
        SpoolPending();
    });
}

ZBEventHubDispatcher::~ZBEventHubDispatcher() { ZBMainThreadDispatcher::QuitStream().RemoveListener(quitId_); }

std::unique_ptr<QxAnalytics::IEventDispatcher> ZBEventHubDispatcher::FromEnvironment() {
    return std::make_unique<ZBEventHubDispatcher>(engine::EventHubSettings::FromEnvironment());
}

void ZBEventHubDispatcher::AddEvent(const std::string& eventType,
                                    const std::optional<QxAnalytics::FieldMap>& eventFields,
                                    const std::optional<QxAnalytics::FieldMap>& gameFields,
                                    const QxAnalytics::FieldMap& sdkCommonFields) {
    dispatcher_.AddEvent(eventType, eventFields, gameFields, sdkCommonFields);
}

void ZBEventHubDispatcher::Update(float deltaTime) { dispatcher_.Update(deltaTime); }

void ZBEventHubDispatcher::SpoolPending() {
    const std::vector<std::string> pending = dispatcher_.TakePending();
    if (pending.empty()) return;
    engine::EventSpool spool(settings_.spoolPath, settings_.spoolMaxBytes);
    if (spool.Append(pending))
        engine::Log::Info("Analytics: " + std::to_string(pending.size()) + " queued events kept in " +
                          settings_.spoolPath);
    else
        engine::Log::Error("Analytics: could not keep " + std::to_string(pending.size()) + " queued events in " +
                           settings_.spoolPath);
}
