/*
 * Queues analytics events as text records and sends them in batches to an event hub, one request
 * at a time. AddEvent puts a record on a bounded queue; Update, called each frame, runs the
 * clocks, polls the sender and starts a send when the interval, the queue length or a waiting half
 * batch asks for it. The state goes from Idle to InFlight, and the answer leads back to Idle or,
 * for a retry, through Waiting. Every answer, a timeout and a failed send included, passes through
 * OnAnswer, where a ticket number tells the current transfer from an abandoned one.
 */
#include "services/analytics/AzureEventDispatcher.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <random>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/services/EventHubFlush.h"
#include "services/analytics/EventHubMessage.h"
#include "services/analytics/StringUtils.h"
#include "services/logger/PWLogger.h"

namespace QxAnalytics {

namespace {

// A size from the environment: digits only, above zero; anything else keeps the default.
void ReadSize(const char* name, size_t& value) {
    const char* text = std::getenv(name);
    if (!text || !*text) return;
    const std::string_view view(text);
    size_t parsed = 0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), parsed);
    // "12k" stops before the end, "-5" does not parse and a number too big for size_t reports an
    // error, so each leaves value untouched.
    if (error != std::errc{} || end != view.data() + view.size() || parsed == 0) {
        PWTools::Logger::PWLogger::GetLogger<AzureEventDispatcher>()->Error(
            "Ignored {0}: expected a whole number above zero, got [{1}].", name, view);
        return;
    }
    value = parsed;
}

// Advances the state and returns a mixed copy of it, so the same seed gives the same run of retry
// waits.
uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Needs a non-null pointer; throwing it again is the way to get at its message.
std::string ExceptionText(std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

AzureEventDispatcher::Settings AzureEventDispatcher::Settings::FromEnvironment() {
    Settings settings;
    ReadSize("ZB_ANALYTICS_QUEUE_RECORDS", settings.maxQueuedRecords);
    ReadSize("ZB_ANALYTICS_QUEUE_BYTES", settings.maxQueuedBytes);
    // Each random_device call gives 32 bits, so two of them make the 64-bit seed.
    settings.jitterSeed = (uint64_t{std::random_device{}()} << 32) | std::random_device{}();
    return settings;
}

// ---- EventsQueue ----

AzureEventDispatcher::EventsQueue::EventsQueue(size_t maxRecords, size_t maxBytes)
    : maxRecords_(std::max<size_t>(maxRecords, 1)), maxBytes_(maxBytes) {}

// Returns how many old records had to go to make room, for NoteBoundDrops to count.
size_t AzureEventDispatcher::EventsQueue::Enqueue(std::string record) {
    const std::lock_guard lock(mutex_);
    bytes_ += record.size();
    records_.push_back(std::move(record));
    return TrimLocked();
}

size_t AzureEventDispatcher::EventsQueue::EnqueueRange(std::vector<std::string> records) {
    const std::lock_guard lock(mutex_);
    for (std::string& record : records) {
        bytes_ += record.size();
        records_.push_back(std::move(record));
    }
    // Trimmed once, after the whole range is in. The range counts as newest, so records already
    // waiting are dropped before it.
    return TrimLocked();
}

// The caller holds mutex_. Drops from the front, oldest first, until both bounds hold: five
// records under a bound of three lose two.
size_t AzureEventDispatcher::EventsQueue::TrimLocked() {
    size_t dropped = 0;
    // The newest record always stays: AddEvent refuses one larger than the byte bound.
    while (records_.size() > 1 && (records_.size() > maxRecords_ || bytes_ > maxBytes_)) {
        bytes_ -= records_.front().size();
        records_.pop_front();
        ++dropped;
    }
    return dropped;
}

// Takes records from the front, oldest first, until the count is reached or the body, framing
// included, would grow past maxBodyBytes. An empty queue gives an empty batch.
std::vector<std::string> AzureEventDispatcher::EventsQueue::TakeBatch(size_t maxRecords, size_t maxBodyBytes) {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> batch;
    size_t bytes = 0;
    while (!records_.empty() && batch.size() < maxRecords) {
        const size_t next = records_.front().size();
        // The first record always goes, so an oversized one cannot block the queue.
        if (!batch.empty() && EventHubMessage::BatchBodySize(batch.size() + 1, bytes + next) > maxBodyBytes) break;
        bytes += next;
        // bytes is the size of this batch, bytes_ that of what stays queued; both must follow each
        // move, or the byte bound drifts.
        bytes_ -= next;
        batch.push_back(std::move(records_.front()));
        records_.pop_front();
    }
    return batch;
}

std::vector<std::string> AzureEventDispatcher::EventsQueue::TakeAll() {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> all(std::make_move_iterator(records_.begin()), std::make_move_iterator(records_.end()));
    // The moved-from strings are still in the queue until this clears them.
    records_.clear();
    bytes_ = 0;
    return all;
}

size_t AzureEventDispatcher::EventsQueue::Count() const {
    const std::lock_guard lock(mutex_);
    return records_.size();
}

size_t AzureEventDispatcher::EventsQueue::Bytes() const {
    const std::lock_guard lock(mutex_);
    return bytes_;
}

// ---- AzureEventDispatcher ----

size_t AzureEventDispatcher::Batch::BodyBytes() const {
    // Recomputed from the records, so it matches the body that BatchBody makes of them and can be
    // judged against the size limit.
    size_t bytes = 0;
    for (const std::string& record : records) bytes += record.size();
    return EventHubMessage::BatchBodySize(records.size(), bytes);
}

// The interval handler's callback holds this, so the object must stay at one address.
AzureEventDispatcher::AzureEventDispatcher(std::unique_ptr<engine::EventHubSender> sender, Settings settings)
    : settings_(settings),
      logger_(PWTools::Logger::PWLogger::GetLogger<AzureEventDispatcher>()),
      pendingEvents_(settings.maxQueuedRecords, settings.maxQueuedBytes),
      timeIntervalHandler_(settings.intervalSeconds * 1000.0f, [this] { IntervalCallback(); }),
      jitterState_(settings.jitterSeed),
      sender_(std::move(sender)) {
    // With zero here TakeBatch would return nothing and the queue would never drain.
    settings_.maxBatchRecords = std::max<size_t>(settings_.maxBatchRecords, 1);
}

AzureEventDispatcher::AzureEventDispatcher(std::unique_ptr<engine::EventHubSender> sender)
    : AzureEventDispatcher(std::move(sender), Settings{}) {}

// Sends nothing of its own accord: a caller that wants the records still held calls TakePending
// first.
AzureEventDispatcher::~AzureEventDispatcher() = default;

void AzureEventDispatcher::AddEvent(const std::string& eventType, const std::optional<FieldMap>& eventFields,
                                    const std::optional<FieldMap>& gameFields, const FieldMap& sdkCommonFields) {
    // The debug line and the merge fail into the caller, which catches and logs (the API).
    if (logger_->IsEnabled(PWTools::Logger::LogLevel::Debug)) {
        logger_->Debug("AddEvent eventType: {0}, [{1}]:\n{2}\n\n[{3}]:\n{4}", eventType, "gameFields",
                       eventFields ? StringUtils::ToPrettyString(*eventFields) : std::string(), "sdkCommonFields",
                       StringUtils::ToPrettyString(sdkCommonFields));
    }
    const FieldMap merged = EventHubMessage::MergeFields(eventFields, gameFields, sdkCommonFields);
    // Counted before the record is built, so events dropped below as too large or malformed are
    // among the added ones.
    ++counters_.added;
    try {
        std::string record = EventHubMessage::Record(eventType, merged);
        // The first test is for the record wrapped as a batch of one, the second for the bare
        // record against the queue's bound. TrimLocked relies on the second, as it never removes
        // the newest record.
        if (EventHubMessage::BatchBodySize(1, record.size()) > settings_.maxBatchBytes ||
            record.size() > settings_.maxQueuedBytes) {
            ++counters_.droppedTooLarge;
            logger_->Error("Dropped event [{0}]: its record of [{1}] bytes is larger than a batch may be ([{2}]).",
                           eventType, record.size(), settings_.maxBatchBytes);
            return;
        }
        // The oldest records may make way for this one; the new event itself is kept.
        NoteBoundDrops(pendingEvents_.Enqueue(std::move(record)));
    } catch (...) {
        ++counters_.droppedMalformed;
        logger_->Exception(std::current_exception());
    }
}

void AzureEventDispatcher::Update(float deltaTime) {
    // A negative, infinite or NaN step counts as zero, so a bad frame time cannot turn a clock
    // back or spoil it for good.
    const float step = std::isfinite(deltaTime) && deltaTime > 0.0f ? deltaTime : 0.0f;
    // Clocks first, so that a wait or a transfer begun during this update starts whole.
    if (state_ == State::InFlight) {
        inFlightTime_ += step;
    } else if (state_ == State::Waiting) {
        waitRemaining_ -= step;
        if (waitRemaining_ <= 0.0f) {
            waitRemaining_ = 0.0f;
            // Idle from here on, so this same update may already send.
            state_ = State::Idle;
        }
    }
    try {
        // Polled before the timeout test, so an answer that arrives in this frame still counts. It
        // has its own try block: a failing poll does not keep the steps below from running.
        if (sender_) sender_->Poll();
    } catch (...) {
        logger_->Exception(std::current_exception());
    }
    try {
        // Giving up is handled as an answer with status 0 under the current ticket. The real
        // answer, if it comes later, is then ignored by OnAnswer.
        if (state_ == State::InFlight && inFlightTime_ >= settings_.answerTimeoutSeconds)
            OnAnswer(ticket_, engine::EventHubAnswer{0, "no answer from the sender in time", -1});
        timeIntervalHandler_.Update(step);
        // A queue over the threshold does not cut a retry wait short, since Waiting is not Idle.
        if (state_ == State::Idle && pendingEvents_.Count() >= settings_.sendThreshold) SendQueuedWebRequests();
        // A refused batch's halves go at once, one a frame, without waiting for a trigger.
        if (state_ == State::Idle && !splitBatches_.empty()) SendQueuedWebRequests();
    } catch (...) {
        logger_->Exception(std::current_exception());
    }
}

void AzureEventDispatcher::IntervalCallback() {
    // An interval that ends during a transfer or a wait is let pass; the next one tries again.
    if (state_ == State::Idle) SendQueuedWebRequests();
}

void AzureEventDispatcher::SendQueuedWebRequests() {
    if (state_ != State::Idle) return;
    Batch batch;
    // Halves of a split batch hold older records than the queue, so they go first.
    if (!splitBatches_.empty()) {
        batch = std::move(splitBatches_.front());
        splitBatches_.pop_front();
    } else {
        batch.records = pendingEvents_.TakeBatch(settings_.maxBatchRecords, settings_.maxBatchBytes);
    }
    // Nothing to send: the state stays Idle and no ticket is used up.
    if (batch.records.empty()) return;

    // The callback keeps its own copy of the number, while ticket_ moves on with each transfer.
    const uint64_t ticket = ++ticket_;
    bool handedOver = false;
    try {
        // Built while batch still owns the records. If this throws, handedOver is false and the
        // handler below moves them into inFlight_, so that they are not lost.
        std::string body = EventHubMessage::BatchBody(batch.records);
        inFlight_ = std::move(batch);
        // Set before Send, because OnAnswer ignores an answer that finds no transfer in flight.
        state_ = State::InFlight;
        inFlightTime_ = 0.0f;
        handedOver = true;
        if (!sender_) throw std::runtime_error("no event-hub sender");
        // The sender may answer before Send returns (the spool does): the answer is handled
        // there, and nothing below may assume the batch is still in flight.
        sender_->Send(std::move(body),
                      [this, ticket](const engine::EventHubAnswer& answer) { OnAnswer(ticket, answer); });
    } catch (...) {
        const std::exception_ptr exception = std::current_exception();
        logger_->Exception(exception);
        if (!handedOver) {
            inFlight_ = std::move(batch);
            state_ = State::InFlight;
        }
        // A failed send keeps its records: back on the queue, as after no answer. Unless an
        // answer came before the failure, which has settled the batch already.
        if (state_ == State::InFlight && ticket == ticket_)
            OnAnswer(ticket, engine::EventHubAnswer{0, "send failed: " + ExceptionText(exception), -1});
    }
}

// Settles the current transfer once: the first answer leaves InFlight, so a second one with the
// same ticket returns here.
void AzureEventDispatcher::OnAnswer(uint64_t ticket, const engine::EventHubAnswer& answer) {
    if (state_ != State::InFlight || ticket != ticket_) return;  // a transfer given up on
    Batch batch = std::move(inFlight_);
    inFlight_ = {};
    // Idle before the verdict is acted on. Retry then moves on to Waiting, the other outcomes
    // leave it so, and an exception in the handling cannot leave the dispatcher stuck in flight.
    state_ = State::Idle;
    try {
        HandleAnswer(std::move(batch), answer);
    } catch (...) {
        logger_->Exception(std::current_exception());
    }
}

void AzureEventDispatcher::HandleAnswer(Batch batch, const engine::EventHubAnswer& answer) {
    const int status = answer.status;
    const size_t count = batch.records.size();
    // The verdict depends on the status and also on the batch: its record count and its body size
    // against the limit.
    const engine::event_hub::Verdict verdict =
        engine::event_hub::Judge(status, count, batch.BodyBytes(), settings_.maxBatchBytes);
    switch (verdict) {
        case engine::event_hub::Verdict::Sent:
            counters_.sent += count;
            // One success ends the row of failures, so the next retry wait starts from the
            // shortest again.
            failures_ = 0;
            logger_->Debug("Successfully sent [{0}] events.", count);
            return;
        case engine::event_hub::Verdict::Split:
            Split(std::move(batch), status);
            return;
        case engine::event_hub::Verdict::DropTooLarge:
        case engine::event_hub::Verdict::DropMalformed:
            // Alone and still refused: sending it again can only loop.
            if (verdict == engine::event_hub::Verdict::DropTooLarge)
                ++counters_.droppedTooLarge;
            else
                ++counters_.droppedMalformed;
            logger_->Error("Response [{0}] for a single event of [{1}] bytes: dropped it, [{2}] dropped so far.",
                           int64_t{status}, batch.records.front().size(), counters_.Dropped());
            return;
        case engine::event_hub::Verdict::Retry:
            Retry(std::move(batch), answer);
            return;
    }
}

// Needs at least two records, or the first half would be empty. Five records become two and three;
// a half that is refused again can be split further.
void AzureEventDispatcher::Split(Batch batch, int status) {
    ++counters_.splits;
    const size_t half = batch.records.size() / 2;
    logger_->Warning("Response [{0}] for a batch of [{1}] events: sending it again in two halves.", int64_t{status},
                     batch.records.size());
    Batch first, second;
    first.records.assign(std::make_move_iterator(batch.records.begin()),
                         std::make_move_iterator(batch.records.begin() + static_cast<std::ptrdiff_t>(half)));
    second.records.assign(std::make_move_iterator(batch.records.begin() + static_cast<std::ptrdiff_t>(half)),
                          std::make_move_iterator(batch.records.end()));
    // Pushed in reverse, so the first half ends up in front and both come before halves left from
    // earlier splits.
    splitBatches_.push_front(std::move(second));
    splitBatches_.push_front(std::move(first));
}

// Puts the records back on the queue and starts the wait. They lose their grouping and may go out
// in other batches next time.
void AzureEventDispatcher::Retry(Batch batch, const engine::EventHubAnswer& answer) {
    ++counters_.retries;
    logger_->Warning("Response [{0}] sending events, re-queueing to retry later. [{1}] [{2}]", int64_t{answer.status},
                     answer.error, "");
    // Behind what arrived while the request was out.
    NoteBoundDrops(pendingEvents_.EnqueueRange(std::move(batch.records)));
    // Raised before the wait is worked out, so the first failure counts as 1 and gives no
    // doubling.
    ++failures_;
    waitRemaining_ = NextRetryWait(answer.retryAfterSeconds);
    state_ = State::Waiting;
    logger_->Debug("Waiting [{0}] seconds before trying again...", waitRemaining_);
}

// Doubles the wait with each failure in a row, up to a ceiling, then picks a point in its upper
// half. With a first wait of 2 s and a ceiling of 60 s, the third failure has two doublings, a
// base of 8 s and a wait between 4 and 8 s.
float AzureEventDispatcher::NextRetryWait(int retryAfterSeconds) {
    const float first = settings_.firstRetryWaitSeconds;
    // The upper clamp keeps the power of two finite however long the failures go on.
    const int doublings = std::clamp(failures_ - 1, 0, 30);
    const float base = std::min(settings_.maxRetryWaitSeconds, first * std::ldexp(1.0f, doublings));
    // The top 53 bits, as many as a double holds exactly, scaled to a number from 0 up to but not
    // including 1.
    const double unit = static_cast<double>(SplitMix64(jitterState_) >> 11) * 0x1.0p-53;
    // Never below the first wait. After one failure the base equals it, so that wait is not
    // varied.
    float wait = std::max(first, base * static_cast<float>(0.5 + 0.5 * unit));
    // The server's own wish can lengthen the wait but not shorten it, and has a separate ceiling:
    // asked for 120 s with a ceiling of 90 s, it counts as 90. Zero or less means no wish.
    if (retryAfterSeconds > 0)
        wait = std::max(wait, std::min(static_cast<float>(retryAfterSeconds), settings_.maxRetryAfterSeconds));
    return wait;
}

void AzureEventDispatcher::NoteBoundDrops(size_t dropped) {
    // Called after every enqueue, so the usual case of no drops must stay silent.
    if (dropped == 0) return;
    counters_.droppedByBound += dropped;
    logger_->Warning("Event queue full: dropped the [{0}] oldest events, [{1}] dropped by the bound so far.", dropped,
                     counters_.droppedByBound);
}

// Empties the dispatcher and hands its records to the caller, oldest group first: the transfer in
// flight, then the split halves, then the queue. Records in flight may have reached the hub
// already, so sending them again can duplicate them.
std::vector<std::string> AzureEventDispatcher::TakePending() {
    std::vector<std::string> pending;
    if (state_ == State::InFlight) {
        pending = std::move(inFlight_.records);
        inFlight_ = {};
        state_ = State::Idle;
        ++ticket_;  // its answer, if one still comes, finds nothing to act on
    }
    for (Batch& batch : splitBatches_)
        for (std::string& record : batch.records) pending.push_back(std::move(record));
    splitBatches_.clear();
    for (std::string& record : pendingEvents_.TakeAll()) pending.push_back(std::move(record));
    counters_.takenPending += pending.size();
    return pending;
}

size_t AzureEventDispatcher::PendingCount() const {
    // Counts the same three places that TakePending empties. A batch waiting for a retry is back
    // on the queue, so it is not counted twice.
    size_t count = pendingEvents_.Count();
    if (state_ == State::InFlight) count += inFlight_.records.size();
    for (const Batch& batch : splitBatches_) count += batch.records.size();
    return count;
}

}  // namespace QxAnalytics
