#pragma once

#include <cstddef>
#include <string>

#include "engine/services/EventHubSender.h"
#include "engine/services/EventSpool.h"

namespace engine {

struct EventHubFlushReport {
    size_t sent = 0;     // records the hub accepted, now gone from the spool
    size_t batches = 0;  // batches accepted
    size_t kept = 0;     // records still in the spool
    size_t dropped = 0;  // records too large for any batch, removed
    std::string error;   // why it stopped early; empty when everything went
};

struct EventHubFlushLimits {
    size_t maxRecords = 40;
    size_t maxBodyBytes = 256 * 1024;  // the smallest tier's limit on one publication
};

// Sends the spool's records in order, a batch at a time, waiting for each answer. A batch leaves
// the spool only after its 201; the first failure stops the flush with the rest kept.
EventHubFlushReport FlushEventSpool(EventSpool& spool, EventHubSender& sender, EventHubFlushLimits limits = {});

}  // namespace engine
