/*
 * Feeds events to the live event-hub dispatcher and looks after the offline spool beside it. The
 * constructor and Update start a spool send, Update moves it on one step per frame, and quitting
 * writes the unsent records to the spool. Spool sending needs a configured hub; writing at quit
 * does not.
 */
#include "services/analytics/ZBEventHubDispatcher.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/EventHubSenderFactory.h"
#include "engine/services/EventSpool.h"
#include "services/analytics/ZBAnalytics.h"
#include "services/analytics/ZBMainThreadDispatcher.h"

// settings_ is declared before dispatcher_, so it is already filled when the sender is made from
// it. Swapping the members would break that.
ZBEventHubDispatcher::ZBEventHubDispatcher(engine::EventHubSettings settings)
    : settings_(std::move(settings)),
      dispatcher_(engine::MakeEventHubSender(settings_),
                  QxAnalytics::AzureEventDispatcher::Settings::FromEnvironment()) {
    // The callback holds this, so the destructor must remove it. The factory runs in Init before
    // the facade adds its own quit listener, so the held events are flushed here rather than left
    // to that one.
    quitId_ = ZBMainThreadDispatcher::QuitStream().AddListener([this] {
        // Events the last fixed step raised are still held by the facade: queue them first.
        ZBAnalytics::FlushHeldEvents();
        SpoolPending();
    });
    if (settings_.Configured()) StartSpoolFlush();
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

void ZBEventHubDispatcher::Update(float deltaTime) {
    dispatcher_.Update(deltaTime);
    if (!settings_.Configured()) return;
    const QxAnalytics::AzureEventDispatcher::Counters& live = dispatcher_.GetCounters();
    // Retries going from 0 to 1 sets the flag, which stays set over later frames. When sent then
    // goes from 10 to 12, the hub is answering again and the spool is sent.
    if (live.retries != liveRetries_) spoolAfterReconnect_ = true;
    const bool reconnected = spoolAfterReconnect_ && live.sent != liveSent_;
    // Updated even while a spool send runs, so the next frame compares with this frame's counts.
    liveRetries_ = live.retries;
    liveSent_ = live.sent;
    if (spoolFlush_)
        StepSpoolFlush();
    else if (reconnected)
        StartSpoolFlush();
}

// Clears the flag even when the spool is empty, so a reconnect with nothing stored is not tried
// again each frame.
void ZBEventHubDispatcher::StartSpoolFlush() {
    spoolAfterReconnect_ = false;
    if (!spool_) spool_ = std::make_unique<engine::EventSpool>(settings_.spoolPath, settings_.spoolMaxBytes);
    if (spool_->Bytes() == 0) return;
    if (!spoolSender_) spoolSender_ = engine::MakeEventHubSender(settings_);
    // Spool batches keep to the live dispatcher's record and byte limits.
    const QxAnalytics::AzureEventDispatcher::Settings& limits = dispatcher_.GetSettings();
    spoolFlush_ = std::make_unique<engine::EventSpoolFlush>(
        *spool_, *spoolSender_, engine::EventHubFlushLimits{limits.maxBatchRecords, limits.maxBatchBytes});
    StepSpoolFlush();
}

void ZBEventHubDispatcher::StepSpoolFlush() {
    spoolSender_->Poll();
    // True means there is more to do, and the rest waits for the next Update.
    if (spoolFlush_->Step()) return;
    // Copied out before the flush is destroyed; the text below reads the copy.
    lastSpoolReport_ = spoolFlush_->Report();
    spoolFlush_.reset();
    const engine::EventHubFlushReport& r = lastSpoolReport_;
    std::string text = "Analytics: sent " + std::to_string(r.sent) + " spooled events";
    if (r.dropped > 0) text += ", dropped " + std::to_string(r.dropped) + " the hub refused, no batch could hold or the spool could not read";
    text += ", " + std::to_string(r.kept) + " kept in " + settings_.spoolPath;
    if (r.error.empty()) {
        engine::Log::Info(text);
        return;
    }
    engine::Log::Info(text + " (" + r.error + "); sent again once the hub answers");
    // No timer tries again: the next rise in the live sent count does.
    spoolAfterReconnect_ = true;
}

void ZBEventHubDispatcher::SpoolPending() {
    const std::vector<std::string> pending = dispatcher_.TakePending();
    if (pending.empty()) return;
    // Opened afresh, since spool_ is null when no hub is configured.
    engine::EventSpool spool(settings_.spoolPath, settings_.spoolMaxBytes);
    if (spool.Append(pending))
        engine::Log::Info("Analytics: " + std::to_string(pending.size()) + " queued events kept in " +
                          settings_.spoolPath);
    else
        engine::Log::Error("Analytics: could not keep " + std::to_string(pending.size()) + " queued events in " +
                           settings_.spoolPath);
}
