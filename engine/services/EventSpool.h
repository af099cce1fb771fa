#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/EventHubSender.h"

namespace engine {

// The offline store of queued analytics records: one record text per line, appended, read back
// in order. Bounded by bytes: what does not fit pushes the oldest records out, counted. A line
// that is not a record (a torn last line, binary bytes, text that is not one JSON object) is
// logged, never sent, and counted when a rewrite drops it; a line's trailing CR is line ending,
// not record.
class EventSpool {
public:
    EventSpool(std::string path, size_t maxBytes);

    // Adds records at the end. A record holding a line break, or larger than the cap alone, is
    // refused and counted as dropped. False (logged) when the file could not be written.
    bool Append(const std::vector<std::string>& records);
    // Every complete record, oldest first; `unreadable`, when given, counts the other lines.
    std::vector<std::string> Read(size_t* unreadable = nullptr) const;
    // Rewrites the file without its unreadable lines; how many went (counted as dropped).
    size_t DropUnreadable();
    // Removes the first copy of each given record (a batch the hub accepted). By value, not by
    // position: the game may have appended, and its cap pushed records out, since they were read.
    bool Remove(const std::vector<std::string>& records);

    const std::string& Path() const { return path_; }
    size_t MaxBytes() const { return maxBytes_; }
    // The file's size now.
    size_t Bytes() const;
    // Records this spool dropped: pushed out by the cap, refused, or unreadable lines removed.
    uint64_t Dropped() const { return dropped_; }

private:
    std::vector<std::string> ReadLocked(size_t* unreadable = nullptr) const;
    bool Rewrite(const std::vector<std::string>& records);

    std::string path_;
    size_t maxBytes_;
    uint64_t dropped_ = 0;
};

namespace event_hub {

// The record texts of a batch body ([{"Body":..},{"Body":..}]), bytes unchanged. False when the
// body is not a JSON array of objects.
bool SplitBatch(std::string_view body, std::vector<std::string>& records);
// The batch body of records[first, first + count).
std::string JoinBatch(const std::vector<std::string>& records, size_t first, size_t count);

}  // namespace event_hub

// The offline default: every batch's records go to the spool and the answer is 201, so a run
// with no hub configured uploads nothing and loses nothing.
class SpoolEventHubSender final : public EventHubSender {
public:
    explicit SpoolEventHubSender(EventSpool spool) : spool_(std::move(spool)) {}

    void Send(std::string body, Done done) override;
    void Poll() override;
    bool Idle() const override { return answers_.empty(); }

    EventSpool& Spool() { return spool_; }

private:
    struct Pending {
        Done done;
        EventHubAnswer answer;
    };
    EventSpool spool_;
    std::vector<Pending> answers_;
};

}  // namespace engine
