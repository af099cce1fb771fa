#pragma once

#include <memory>

#include "engine/services/EventHubSender.h"
#include "engine/services/EventHubSettings.h"

namespace engine {

// The sender the settings call for: the hub over HTTPS when one is configured, else the offline
// spool at the settings' path and cap. Logs which, never the key.
std::unique_ptr<EventHubSender> MakeEventHubSender(const EventHubSettings& settings);

}  // namespace engine
