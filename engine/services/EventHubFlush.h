#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/EventHubSender.h"
#include "engine/services/EventSpool.h"

namespace engine {

namespace event_hub {

// What a batch's answer means for its records. Shared by the live sender and the spool's flush,
// so a record the hub refuses is handled the same way wherever it waited.
enum class Verdict {
    Sent,           // 201: gone
    Split,          // refused as malformed or too large: send again in two halves
    DropMalformed,  // refused as malformed on its own: sending it again can only loop
    DropTooLarge,   // refused as too large on its own
    Retry,          // anything else (5xx, 401, 404, no answer): keep it and try later
};

// The hub answers 403 for quotas as well as for size; only a batch big enough to be near the
// limit (over half of maxBodyBytes) is read as too large, so a quota refusal does not fan out.
Verdict Judge(int status, size_t records, size_t bodyBytes, size_t maxBodyBytes);

}  // namespace event_hub

struct EventHubFlushReport {
    size_t sent = 0;              // records the hub accepted, now gone from the spool
    size_t batches = 0;           // batches accepted
    size_t kept = 0;              // records still in the spool
    size_t dropped = 0;           // removed unsent: droppedTooLarge + droppedMalformed + droppedUnreadable
    size_t droppedTooLarge = 0;   // too large for any batch, or refused as too large alone
    size_t droppedMalformed = 0;  // refused as malformed (400) alone
    size_t droppedUnreadable = 0;  // spool lines that were no record (binary, torn, not JSON)
    size_t splits = 0;            // refused batches sent again in halves
    std::string error;            // why records were kept; empty when everything went
};

struct EventHubFlushLimits {
    size_t maxRecords = 40;
    size_t maxBodyBytes = 256 * 1024;  // the smallest tier's limit on one publication
};

// Sends a spool's records in order, a batch at a time, without blocking: Step, after the
// sender's Poll, sends the next batch once the last is answered. A batch leaves the spool only
// after its 201; a refused batch is halved, and a single record the hub still refuses as
// malformed or too large is removed and counted, as are the spool's unreadable lines at the start. Any other failure stops the flush with the
// rest kept and the reason in the report.
class EventSpoolFlush {
public:
    EventSpoolFlush(EventSpool& spool, EventHubSender& sender, EventHubFlushLimits limits = {});
    ~EventSpoolFlush();
    EventSpoolFlush(const EventSpoolFlush&) = delete;
    EventSpoolFlush& operator=(const EventSpoolFlush&) = delete;

    // False once every record was settled or the flush stopped; the report is then final.
    bool Step();
    bool Done() const { return done_; }
    const EventHubFlushReport& Report() const { return report_; }

private:
    struct Answer;
    void Finish(std::string error);
    void Settle(std::vector<std::string> batch, const EventHubAnswer& answer);
    bool Remove(const std::vector<std::string>& records);

    EventSpool& spool_;
    EventHubSender& sender_;
    EventHubFlushLimits limits_;
    std::vector<std::string> records_;
    size_t next_ = 0;
    std::deque<std::vector<std::string>> halves_;  // of refused batches, sent before the rest
    std::vector<std::string> inFlight_;
    std::shared_ptr<Answer> answer_;  // the one in flight; shared, so a late callback is harmless
    bool done_ = false;
    EventHubFlushReport report_;
};

// The whole spool through EventSpoolFlush, waiting for each answer (the sender's own time-outs
// end every transfer).
EventHubFlushReport FlushEventSpool(EventSpool& spool, EventHubSender& sender, EventHubFlushLimits limits = {});

}  // namespace engine
