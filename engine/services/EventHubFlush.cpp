#include "engine/services/EventHubFlush.h"

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

EventHubFlushReport FlushEventSpool(EventSpool& spool, EventHubSender& sender, EventHubFlushLimits limits) {
    EventHubFlushReport report;
    std::vector<std::string> records = spool.Read();
    size_t next = 0;
    while (next < records.size()) {
        // "[" + records joined by "," + "]"
        size_t count = 0;
        size_t bytes = 2;
        while (next + count < records.size() && count < limits.maxRecords) {
            const size_t more = records[next + count].size() + (count > 0 ? 1 : 0);
            if (bytes + more > limits.maxBodyBytes) break;
            bytes += more;
            ++count;
        }
        if (count == 0) {
            // No hub tier would take it; keeping it would stop every flush here.
            Log::Warning("Analytics flush: dropped a record of " + std::to_string(records[next].size()) +
                         " bytes, larger than a batch may be (" + std::to_string(limits.maxBodyBytes) + " bytes)");
            ++report.dropped;
            spool.Remove({records[next]});
            ++next;
            continue;
        }

        bool answered = false;
        EventHubAnswer answer;
        sender.Send(event_hub::JoinBatch(records, next, count), [&](const EventHubAnswer& a) {
            answer = a;
            answered = true;
        });
        // The sender's own time-outs end every transfer.
        while (!answered) {
            sender.Poll();
            if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (answer.status != 201) {
            report.error =
                answer.status != 0 ? "the hub answered " + std::to_string(answer.status) : "no answer: " + answer.error;
            break;
        }
        const std::vector<std::string> sent(records.begin() + static_cast<std::ptrdiff_t>(next),
                                            records.begin() + static_cast<std::ptrdiff_t>(next + count));
        if (!spool.Remove(sent)) {
            // Sent but still spooled: the next flush resends it, and consumers dedupe on the event id.
            report.error = "could not remove a sent batch from " + spool.Path();
            report.sent += count;
            ++report.batches;
            next += count;
            break;
        }
        report.sent += count;
        ++report.batches;
        next += count;
    }
    report.kept = spool.Read().size();
    return report;
}

}  // namespace engine
