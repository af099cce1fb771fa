/*
 * Chooses one of two senders behind the same interface: HTTP when namespace, hub name and key are
 * all set, otherwise one that writes batches to a spool file.
 */
#include "engine/services/EventHubSenderFactory.h"

#include "engine/core/Log.h"
#include "engine/services/EventSpool.h"
#include "engine/services/HttpEventHubSender.h"

namespace engine {

std::unique_ptr<EventHubSender> MakeEventHubSender(const EventHubSettings& settings) {
    Log::Info("Analytics: " + settings.Describe());
    if (settings.Configured()) return std::make_unique<HttpEventHubSender>(settings);
    return std::make_unique<SpoolEventHubSender>(EventSpool(settings.spoolPath, settings.spoolMaxBytes));
}

}  // namespace engine
