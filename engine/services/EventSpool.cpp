/*
 * Keeps event records in a file, one per line, and offers a sender that stores batches there
 * instead of posting them. The file operations read all lines, drop unusable ones, and either
 * append or replace the file whole, holding a lock from the read to the write. When the cap is
 * exceeded, the oldest records go first. SpoolEventHubSender splits a batch into records, appends
 * them, and queues a hub-like answer that Poll delivers, so callers handle both senders alike.
 */
#include "engine/services/EventSpool.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool ReadWhole(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    bytes = std::move(text).str();
    return true;
}

// Counts the line feed stored after the record, so sums of this match the file's size.
size_t LineBytes(const std::string& record) { return record.size() + 1; }

// Why a spool line cannot go to the hub as it is, or null when it can: one JSON object's text,
// valid UTF-8 without control bytes (a record's own breaks and tabs are escaped).
const char* NotARecord(std::string_view line) {
    // The length is tested first because front and back are undefined on an empty view.
    if (line.size() < 2 || line.front() != '{' || line.back() != '}') return "is not a record";
    for (size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 || c == 0x7f) return "holds binary bytes";
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t more = 0;
        unsigned int lowest = 0;
        // The lead byte gives the number of following bytes and the smallest code that length may
        // carry. 0xC0 and 0xC1 could only start overlong forms, and anything above 0xF4 lies past
        // Unicode's range.
        if (c >= 0xc2 && c <= 0xdf) more = 1, lowest = 0x80;
        else if (c >= 0xe0 && c <= 0xef) more = 2, lowest = 0x800;
        else if (c >= 0xf0 && c <= 0xf4) more = 3, lowest = 0x10000;
        else return "holds bytes that are not UTF-8";
        if (i + more >= line.size()) return "holds bytes that are not UTF-8";
        // The mask keeps the lead byte's payload: five bits for one follower, four for two, three
        // for three. For C3 A9 that is 3, then (3 << 6) | 0x29 = 0xE9.
        unsigned int code = c & (0x3fu >> more);
        for (size_t k = 1; k <= more; ++k) {
            const auto follow = static_cast<unsigned char>(line[i + k]);
            if ((follow & 0xc0) != 0x80) return "holds bytes that are not UTF-8";
            code = (code << 6) | (follow & 0x3fu);
        }
        // Catches what the lead byte alone cannot: overlong forms such as E0 80 80, codes past
        // 0x10FFFF, and surrogates.
        if (code < lowest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return "holds bytes that are not UTF-8";
        i += more + 1;
    }
    return nullptr;
}

// The game appends while `zb analytics flush` may be rewriting the file: each operation holds an
// exclusive lock on a file beside it (the spool itself is replaced by a rename, so it cannot
// carry the lock). Without a folder there is nothing to guard yet.
class SpoolLock {
public:
    // The lock belongs to this open descriptor, so a second SpoolLock on the same path would wait
    // even within one thread. Code that already holds it must therefore call ReadLocked, never
    // Read. O_CLOEXEC keeps a launched program from inheriting the descriptor and holding the lock
    // on.
    explicit SpoolLock(const std::string& path)
        : fd_(::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        // Waits until the other holder lets go.
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~SpoolLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    SpoolLock(const SpoolLock&) = delete;
    SpoolLock& operator=(const SpoolLock&) = delete;

private:
    int fd_;
};

}  // namespace

EventSpool::EventSpool(std::string path, size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

size_t EventSpool::Bytes() const {
    // A missing or unreadable file counts as zero bytes. No lock is taken, so the size may be out
    // of date once another process writes.
    std::error_code ec;
    const auto size = fs::file_size(path_, ec);
    return ec ? 0 : static_cast<size_t>(size);
}

std::vector<std::string> EventSpool::Read(size_t* unreadable) const {
    SpoolLock lock(path_);
    return ReadLocked(unreadable);
}

// The caller holds the lock. This only reads: unusable lines are logged and counted for a caller
// that passes a pointer, but stay in the file until something rewrites it.
std::vector<std::string> EventSpool::ReadLocked(size_t* unreadable) const {
    std::vector<std::string> records;
    if (unreadable) *unreadable = 0;
    std::string bytes;
    if (!ReadWhole(path_, bytes)) return records;
    size_t start = 0;
    int line = 0;
    while (start < bytes.size()) {
        // Blank lines are counted too, so the number in a warning matches the line in the file.
        ++line;
        const size_t end = bytes.find('\n', start);
        // Append ends each record with a line feed, so text after the last one is an unfinished
        // write and is not returned, even if it looks whole.
        if (end == std::string::npos) {
            Log::Warning("Analytics spool " + path_ + ": line " + std::to_string(line) +
                         " was cut short by an interrupted write; not sent (" + std::to_string(bytes.size() - start) +
                         " bytes)");
            if (unreadable) ++*unreadable;
            break;
        }
        std::string_view record(bytes.data() + start, end - start);
        // A file that went through a CRLF tool: the CR ends the line, it is not the record's.
        if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
        start = end + 1;
        if (record.empty()) continue;
        if (const char* why = NotARecord(record)) {
            Log::Warning("Analytics spool " + path_ + ": line " + std::to_string(line) + " " + why + " (" +
                         std::to_string(record.size()) + " bytes); not sent");
            if (unreadable) ++*unreadable;
            continue;
        }
        records.emplace_back(record);
    }
    return records;
}

// One lock covers both the read and the rewrite; an append between them would otherwise be lost.
// The count is added only once the rewrite succeeded, and zero means either nothing to drop or a
// failed write.
size_t EventSpool::DropUnreadable() {
    SpoolLock lock(path_);
    size_t unreadable = 0;
    std::vector<std::string> records = ReadLocked(&unreadable);
    if (unreadable == 0 || !Rewrite(records)) return 0;
    dropped_ += unreadable;
    return unreadable;
}

// Replaces the whole spool with these records, in this order; the caller holds the lock.
bool EventSpool::Rewrite(const std::vector<std::string>& records) {
    std::string bytes;
    for (const auto& record : records) {
        bytes += record;
        bytes += '\n';
    }
    std::error_code ec;
    // An empty spool is no file at all. Removing one that does not exist is not an error, so this
    // succeeds then too.
    if (bytes.empty()) {
        fs::remove(path_, ec);
        return !ec;
    }
    std::string error;
    if (!WriteFileAtomically(path_, bytes, error)) {
        Log::Error("Analytics spool: " + error);
        return false;
    }
    return true;
}

// Adds records at the end, evicting the oldest when the cap would be passed. Refused records are
// counted and skipped without failing the call; false means the write itself failed.
bool EventSpool::Append(const std::vector<std::string>& records) {
    std::vector<std::string> accepted;
    size_t adding = 0;
    for (const auto& record : records) {
        // A line break inside a record would split it in two on reading. The size test also
        // guarantees that the newest record fits alone, so eviction always stops before reaching
        // it: with a cap of 100, a 99-byte record passes and a 100-byte one does not.
        if (record.find_first_of("\r\n") != std::string::npos || LineBytes(record) > maxBytes_ || record.empty()) {
            ++dropped_;
            Log::Warning("Analytics spool " + path_ + ": refused a record of " + std::to_string(record.size()) +
                         " bytes (empty, holding a line break, or larger than the cap of " + std::to_string(maxBytes_) +
                         " bytes)");
            continue;
        }
        adding += LineBytes(record);
        accepted.push_back(record);
    }
    if (accepted.empty()) return true;

    std::error_code ec;
    const fs::path path(path_);
    // The folder comes before the lock, because the lock file lives in it. A failure here is left
    // to surface as a failed write below.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    SpoolLock lock(path_);

    std::string bytes;
    ReadWhole(path_, bytes);
    // A torn tail would glue itself to the next record: start over from the complete lines.
    const bool torn = !bytes.empty() && bytes.back() != '\n';
    // The slow path, taken for a torn tail or a full spool, reads everything back, adds the new
    // records and trims from the front. With a cap of 100, stored lines of 60 and 30 and a new one
    // of 20 make 110; dropping the 60 leaves 50.
    if (torn || bytes.size() + adding > maxBytes_) {
        size_t unreadable = 0;
        std::vector<std::string> kept = ReadLocked(&unreadable);
        dropped_ += unreadable;
        size_t total = 0;
        for (const auto& record : kept) total += LineBytes(record);
        for (auto& record : accepted) {
            kept.push_back(std::move(record));
            total += LineBytes(kept.back());
        }
        size_t first = 0;
        while (total > maxBytes_) total -= LineBytes(kept[first++]);
        if (first > 0) {
            dropped_ += first;
            Log::Warning("Analytics spool " + path_ + ": full at " + std::to_string(maxBytes_) +
                         " bytes; dropped the oldest " + std::to_string(first) + " records");
            kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(first));
        }
        return Rewrite(kept);
    }

    // The usual path adds to the end without parsing or rewriting what is already there.
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    for (const auto& record : accepted) out << record << '\n';
    // The stream buffers, so a full disk may show only at the flush; the state is tested after it.
    out.flush();
    if (!out) {
        Log::Error("Analytics spool " + path_ + ": could not write " + std::to_string(accepted.size()) + " records");
        return false;
    }
    return true;
}

// Matches by text, not position, since appends and evictions may have moved lines since they were
// read. Each entry takes out one copy: removing A from A, A, B leaves A, B. A record already gone
// is ignored. Unreadable lines go as well, because only the readable ones are written back.
bool EventSpool::Remove(const std::vector<std::string>& records) {
    if (records.empty()) return true;
    SpoolLock lock(path_);
    size_t unreadable = 0;
    std::vector<std::string> kept = ReadLocked(&unreadable);
    dropped_ += unreadable;
    for (const std::string& record : records)
        if (auto it = std::find(kept.begin(), kept.end(), record); it != kept.end()) kept.erase(it);
    return Rewrite(kept);
}

namespace event_hub {

// Cuts a JSON array of objects into the exact text of each, without parsing their contents. An
// empty array succeeds with no records. On false, records may hold those found before the fault.
bool SplitBatch(std::string_view body, std::vector<std::string>& records) {
    records.clear();
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    size_t i = 0;
    while (i < body.size() && isSpace(body[i])) ++i;
    if (i == body.size() || body[i] != '[') return false;
    ++i;
    bool expectRecord = true;
    while (true) {
        while (i < body.size() && isSpace(body[i])) ++i;
        if (i == body.size()) return false;
        if (body[i] == ']') {
            // After a comma a record is due, so a bracket here is an error, except right after the
            // opening one, where the array is simply empty.
            if (expectRecord && !records.empty()) return false;  // a trailing comma
            ++i;
            break;
        }
        if (!expectRecord) {
            if (body[i] != ',') return false;
            ++i;
            expectRecord = true;
            continue;
        }
        if (body[i] != '{') return false;
        // The object's extent: depth counts braces and brackets outside strings.
        const size_t start = i;
        // Braces inside strings must not count: in {"a":"}"} only the last one closes the record.
        int depth = 0;
        bool inString = false;
        for (; i < body.size(); ++i) {
            const char c = body[i];
            if (inString) {
                // Skips the escaped character, so \" does not end the string.
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                // Leaves i on the closing brace; the step after the loop moves past it.
                if (--depth == 0) break;
            }
        }
        // The text ended inside a record. An escape at the very end can carry i one past the size,
        // hence >= rather than equality.
        if (i >= body.size()) return false;
        ++i;
        records.emplace_back(body.substr(start, i - start));
        expectRecord = false;
    }
    while (i < body.size() && isSpace(body[i])) ++i;
    return i == body.size();
}

// A count reaching past the end is cut short: first 1 and count 5 over three records joins the
// last two. A first beyond the end gives "[]".
std::string JoinBatch(const std::vector<std::string>& records, size_t first, size_t count) {
    std::string body = "[";
    for (size_t i = first; i < first + count && i < records.size(); ++i) {
        if (i > first) body += ',';
        body += records[i];
    }
    body += ']';
    return body;
}

}  // namespace event_hub

// The spool is written at once, but the callback waits for Poll, so callers see the same order of
// events as with a network sender.
void SpoolEventHubSender::Send(std::string body, Done done) {
    Pending pending{std::move(done), {}};
    std::vector<std::string> records;
    if (!event_hub::SplitBatch(body, records)) {
        // As the hub would: the dispatcher isolates and drops the bad record.
        Log::Warning("Analytics spool: a batch of " + std::to_string(body.size()) +
                     " bytes is not a JSON array of records");
        pending.answer.status = 400;
    } else if (spool_.Append(records)) {
        pending.answer.status = 201;
    } else {
        // The status stays 0, which reads as no answer from a hub, so the batch counts as one to
        // retry.
        pending.answer.error = "could not write the analytics spool " + spool_.Path();
    }
    answers_.push_back(std::move(pending));
}

void SpoolEventHubSender::Poll() {
    // The queue is emptied before any callback runs. A callback may call Send again; its answer
    // then joins the fresh queue for the next Poll instead of growing the vector being walked.
    std::vector<Pending> answers = std::move(answers_);
    answers_.clear();
    for (auto& pending : answers)
        if (pending.done) pending.done(pending.answer);
}

}  // namespace engine
