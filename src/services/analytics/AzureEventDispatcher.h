#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/EventHubSender.h"
#include "services/analytics/IEventDispatcher.h"
#include "services/analytics/TimeIntervalHandler.h"

namespace PWTools::Logger {
class PWLogger;
}

namespace QxAnalytics {

// The library's event sink: every event becomes one record of an event-hub batch, queued in
// memory and posted in batches through an engine::EventHubSender (the HTTPS client, or the
// offline spool). Polled from the frame loop; one send at a time; only a 201 is success.
// Nothing here ever throws into the game.
class AzureEventDispatcher final : public IEventDispatcher {
public:
    struct Settings {
        // The in-memory queue; past either bound the oldest records go first.
        size_t maxQueuedRecords = 10'000;
        size_t maxQueuedBytes = 8u << 20;
        // One POST: the hub's smallest tier takes 256 KB a publication.
        size_t maxBatchRecords = 40;
        size_t maxBatchBytes = 256u << 10;
        float intervalSeconds = 5.0f;  // of summed frame time
        size_t sendThreshold = 20;     // queued records that start a send before the interval
        // Back-off after a failure, in summed frame time: the first wait, doubling, capped,
        // jittered by a factor in [0.5, 1] but never under the first wait.
        float firstRetryWaitSeconds = 30.0f;
        float maxRetryWaitSeconds = 300.0f;
        float maxRetryAfterSeconds = 3600.0f;  // a longer Retry-After is read as this
        // A transfer the sender never answers counts as failed after this long.
        float answerTimeoutSeconds = 180.0f;
        uint64_t jitterSeed = 0;

        // ZB_ANALYTICS_QUEUE_RECORDS and ZB_ANALYTICS_QUEUE_BYTES override the queue's bounds;
        // the jitter is seeded from the device.
        static Settings FromEnvironment();
    };

    struct Counters {
        uint64_t added = 0;             // events given to AddEvent
        uint64_t sent = 0;              // records of batches answered 201
        uint64_t droppedByBound = 0;    // oldest records pushed out of a full queue
        uint64_t droppedMalformed = 0;  // refused with 400 on their own, or not writable at all
        uint64_t droppedTooLarge = 0;   // larger than a batch may be, alone
        uint64_t retries = 0;           // batches put back after a failure
        uint64_t splits = 0;            // batches halved after a 400 or 413
        uint64_t takenPending = 0;      // records handed out by TakePending
        uint64_t Dropped() const { return droppedByBound + droppedMalformed + droppedTooLarge; }
    };

    // The queued records, oldest first. Thread-safe, so records may come from any thread.
    class EventsQueue {
    public:
        EventsQueue(size_t maxRecords, size_t maxBytes);
        // Each returns how many of the oldest records it pushed out to stay within the bounds.
        size_t Enqueue(std::string record);
        size_t EnqueueRange(std::vector<std::string> records);
        // From the head, as many records as fit in a batch body of maxBodyBytes.
        std::vector<std::string> TakeBatch(size_t maxRecords, size_t maxBodyBytes);
        std::vector<std::string> TakeAll();
        size_t Count() const;
        size_t Bytes() const;

    private:
        size_t TrimLocked();

        mutable std::mutex mutex_;
        std::deque<std::string> records_;
        size_t bytes_ = 0;
        size_t maxRecords_;
        size_t maxBytes_;
    };

    // The dispatcher owns its sender and polls it from Update.
    explicit AzureEventDispatcher(std::unique_ptr<engine::EventHubSender> sender);
    AzureEventDispatcher(std::unique_ptr<engine::EventHubSender> sender, Settings settings);
    ~AzureEventDispatcher() override;
    AzureEventDispatcher(const AzureEventDispatcher&) = delete;
    AzureEventDispatcher& operator=(const AzureEventDispatcher&) = delete;

    // Merges and writes the record now; a send only joins records.
    void AddEvent(const std::string& eventType, const std::optional<FieldMap>& eventFields,
                  const std::optional<FieldMap>& gameFields, const FieldMap& sdkCommonFields) override;
    // Polls the sender, runs down a back-off wait, then starts a send on the interval, on a
    // full enough queue, or for a split batch's next half.
    void Update(float deltaTime) override;

    void IntervalCallback();
    // Starts one send unless one is running (in flight or waiting out a back-off).
    void SendQueuedWebRequests();

    // Every record not yet sent, oldest first: the one in flight, split halves, the queue.
    // For the spool on quit; an answer still to come for the transfer in flight is ignored.
    std::vector<std::string> TakePending();

    bool Sending() const { return state_ != State::Idle; }
    bool WaitingToRetry() const { return state_ == State::Waiting; }
    float RetryWaitRemaining() const { return state_ == State::Waiting ? waitRemaining_ : 0.0f; }
    size_t QueuedCount() const { return pendingEvents_.Count(); }
    // Records not yet sent nor dropped: queued, in flight and split.
    size_t PendingCount() const;
    const Counters& GetCounters() const { return counters_; }
    const Settings& GetSettings() const { return settings_; }

private:
    enum class State { Idle, InFlight, Waiting };
    struct Batch {
        std::vector<std::string> records;
        size_t BodyBytes() const;
    };

    void OnAnswer(uint64_t ticket, const engine::EventHubAnswer& answer);
    void HandleAnswer(Batch batch, const engine::EventHubAnswer& answer);
    void Split(Batch batch, int status);
    void Retry(Batch batch, const engine::EventHubAnswer& answer);
    float NextRetryWait(int retryAfterSeconds);
    void NoteBoundDrops(size_t dropped);

    Settings settings_;
    std::shared_ptr<PWTools::Logger::PWLogger> logger_;
    EventsQueue pendingEvents_;
    TimeIntervalHandler timeIntervalHandler_;
    Counters counters_;

    State state_ = State::Idle;
    Batch inFlight_;
    uint64_t ticket_ = 0;  // the transfer in flight; answers for older ones are ignored
    float inFlightTime_ = 0.0f;
    float waitRemaining_ = 0.0f;
    int failures_ = 0;  // in a row, for the back-off
    uint64_t jitterState_;
    // Halves of a refused batch, sent as they are before the queue is touched again.
    std::deque<Batch> splitBatches_;

    // Last, so it goes first: a transfer it drops on destruction never calls back into the rest.
    std::unique_ptr<engine::EventHubSender> sender_;
};

}  // namespace QxAnalytics
