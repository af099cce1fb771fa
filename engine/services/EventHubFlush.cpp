/*
 * Empties a spool of event records into an event hub, one batch in flight at a time. Step is the
 * engine: it settles the answer to the last batch, then sends the next one, taking split halves
 * before fresh records. Judge turns each answer into a verdict, and Settle acts on it by removing,
 * splitting or dropping records or by ending the flush. Records leave the spool only after the hub
 * took them or they were given up, so a flush cut short loses nothing. Step does not drive the
 * sender; its Poll must run between steps for answers to arrive.
 */
#include "engine/services/EventHubFlush.h"

#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace event_hub {

Verdict Judge(int status, size_t records, size_t bodyBytes, size_t maxBodyBytes) {
    if (status == 201) return Verdict::Sent;
    // A 403 counts as too large only for several records over half the limit. With a limit of 1000
    // bytes, a 403 for 3 records of 600 bytes is split, while the same at 400 bytes, or for a
    // single record, is a Retry.
    const bool tooLarge = status == 413 || (status == 403 && records > 1 && bodyBytes > maxBodyBytes / 2);
    if (!tooLarge && status != 400) return Verdict::Retry;
    // One bad record spoils its whole batch, so halving goes on until the culprit stands alone and
    // only it is dropped.
    if (records > 1) return Verdict::Split;
    return tooLarge ? Verdict::DropTooLarge : Verdict::DropMalformed;
}

}  // namespace event_hub

namespace {

// "[" + records joined by "," + "]"
size_t BodyBytes(const std::vector<std::string>& records) {
    // Two brackets plus one comma fewer than there are records; Step counts the same way while it
    // fills a batch.
    size_t bytes = 2 + (records.empty() ? 0 : records.size() - 1);
    for (const std::string& record : records) bytes += record.size();
    return bytes;
}

}  // namespace

// Lives on the heap apart from the flush, so the sender's callback can hold a weak reference to
// it.
struct EventSpoolFlush::Answer {
    std::optional<EventHubAnswer> answer;
};

EventSpoolFlush::EventSpoolFlush(EventSpool& spool, EventHubSender& sender, EventHubFlushLimits limits)
    : spool_(spool), sender_(sender), limits_(limits) {
    // Lines that can never be sent would otherwise sit in the spool uncounted at every flush.
    report_.droppedUnreadable = spool_.DropUnreadable();
    // dropped is the total over all reasons, so it starts with the unreadable ones.
    report_.dropped = report_.droppedUnreadable;
    records_ = spool_.Read();
}

EventSpoolFlush::~EventSpoolFlush() = default;

// True means call again, either because an answer is awaited or because more may be left; false
// means the report is final.
bool EventSpoolFlush::Step() {
    if (done_) return false;
    if (answer_) {
        if (!answer_->answer) return true;
        // Copied before the reset, which frees the slot it sits in.
        const EventHubAnswer answer = *answer_->answer;
        answer_.reset();
        Settle(std::exchange(inFlight_, {}), answer);
        // Settle may have ended the flush, on a Retry or a failed removal; nothing more may be
        // sent then.
        if (done_) return false;
    }

    std::vector<std::string> batch;
    if (!halves_.empty()) {
        batch = std::move(halves_.front());
        halves_.pop_front();
    } else {
        size_t bytes = 2;
        while (next_ < records_.size() && batch.size() < limits_.maxRecords) {
            // Every record after the first costs a comma. With a limit of 20 and records of 8
            // bytes, the count goes 2, 10, 19; a third would make 28, so the batch closes at two.
            const size_t more = records_[next_].size() + (batch.empty() ? 0 : 1);
            if (bytes + more > limits_.maxBodyBytes) break;
            bytes += more;
            batch.push_back(records_[next_++]);
        }
        if (batch.empty() && next_ < records_.size()) {
            // No hub tier would take it; keeping it would stop every flush here.
            Log::Warning("Analytics flush: dropped a record of " + std::to_string(records_[next_].size()) +
                         " bytes, larger than a batch may be (" + std::to_string(limits_.maxBodyBytes) + " bytes)");
            ++report_.droppedTooLarge;
            ++report_.dropped;
            // A failed removal has already finished the flush with an error.
            if (!Remove({records_[next_]})) return false;
            ++next_;
            return true;
        }
    }
    // No halves wait and every record has been taken: the flush ends without an error.
    if (batch.empty()) {
        Finish("");
        return false;
    }
    // Kept because the answer carries no records: Settle needs them for the verdict and to remove
    // them from the spool.
    inFlight_ = batch;
    answer_ = std::make_shared<Answer>();
    // Weak, so an answer that comes after the flush is destroyed finds no slot and is ignored
    // instead of writing to freed memory.
    std::weak_ptr<Answer> slot = answer_;
    sender_.Send(event_hub::JoinBatch(batch, 0, batch.size()), [slot](const EventHubAnswer& a) {
        if (const std::shared_ptr<Answer> live = slot.lock()) live->answer = a;
    });
    return true;
}

void EventSpoolFlush::Settle(std::vector<std::string> batch, const EventHubAnswer& answer) {
    const event_hub::Verdict verdict =
        event_hub::Judge(answer.status, batch.size(), BodyBytes(batch), limits_.maxBodyBytes);
    switch (verdict) {
        case event_hub::Verdict::Sent:
            report_.sent += batch.size();
            ++report_.batches;
            // Sent but still spooled on a failure: the next flush resends it, and consumers dedupe
            // on the event id.
            Remove(batch);
            return;
        case event_hub::Verdict::Split: {
            ++report_.splits;
            const auto half = batch.begin() + static_cast<std::ptrdiff_t>(batch.size() / 2);
            // The second half is pushed first so that the first ends up in front, which keeps the
            // records in spool order. Five records split into two and three, both ahead of any
            // halves already waiting.
            halves_.emplace_front(std::make_move_iterator(half), std::make_move_iterator(batch.end()));
            halves_.emplace_front(std::make_move_iterator(batch.begin()), std::make_move_iterator(half));
            return;
        }
        case event_hub::Verdict::DropMalformed:
        case event_hub::Verdict::DropTooLarge: {
            ++(verdict == event_hub::Verdict::DropTooLarge ? report_.droppedTooLarge : report_.droppedMalformed);
            ++report_.dropped;
            Log::Warning("Analytics flush: the hub answered " + std::to_string(answer.status) +
                         " for a single record of " + std::to_string(batch.front().size()) + " bytes; dropped it");
            Remove(batch);
            return;
        }
        case event_hub::Verdict::Retry:
            // The rest is kept for the next flush; so is this batch, still in the spool.
            Finish(answer.status != 0 ? "the hub answered " + std::to_string(answer.status)
                                      : "no answer: " + answer.error);
            return;
    }
}

bool EventSpoolFlush::Remove(const std::vector<std::string>& records) {
    if (spool_.Remove(records)) return true;
    Finish("could not remove records from " + spool_.Path());
    return false;
}

// The first call wins, so a later one cannot replace the error. kept is read afresh from the spool
// and so counts what is really left there.
void EventSpoolFlush::Finish(std::string error) {
    if (done_) return;
    done_ = true;
    report_.error = std::move(error);
    report_.kept = spool_.Read().size();
}

EventHubFlushReport FlushEventSpool(EventSpool& spool, EventHubSender& sender, EventHubFlushLimits limits) {
    EventSpoolFlush flush(spool, sender, limits);
    // Blocks the calling thread until the flush is done; the short sleep keeps the wait for the
    // hub from spinning.
    while (flush.Step()) {
        sender.Poll();
        // Answers from Poll are taken by the next Step at once.
        if (!sender.Idle()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return flush.Report();
}

}  // namespace engine
