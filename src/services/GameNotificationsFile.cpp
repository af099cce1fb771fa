/*
 * Converts notifications to and from a compact binary form and keeps that form in one file. Encode
 * and Decode must handle the fields in the same order, since the format carries no field names.
 * Decode reads through a Reader that remembers its first error, which lets a record be read
 * straight through and checked afterwards. Save encodes and replaces the file, while Load logs
 * data it cannot decode and returns an empty list.
 */
#include "services/GameNotificationsFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"

namespace {

// A notification without texts, badge or id still takes this many bytes.
constexpr size_t kSmallestRecord = 1 + 5 + 1 + 8;

// Writes the lowest byte first whatever the machine's own byte order. The unsigned copy makes the
// shifts work on the plain bit pattern, so an int32_t of -1 becomes four FF bytes.
template <class T>
void PutLittle(std::string& out, T value) {
    auto u = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// The length counts bytes, not characters, and goes out seven bits at a time, lowest first, with
// 0x80 set while more follow. A length of 300 is written as AC 02, and an empty text is a single
// zero byte.
void PutText(std::string& out, const std::string& text) {
    auto length = static_cast<uint32_t>(text.size());
    while (length >= 0x80) {
        out.push_back(static_cast<char>((length & 0x7F) | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<char>(length));
    out += text;
}

// Reads forward through a view, so the bytes must outlive the reader. After the first failure the
// position stays put and reads return zero or empty values.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    size_t offset() const { return at_; }
    size_t left() const { return bytes_.size() - at_; }
    const std::string& error() const { return error_; }
    bool failed() const { return !error_.empty(); }

    void Fail(std::string what, size_t where) {
        // Only the first error is kept, as later ones would merely follow from it.
        if (error_.empty()) error_ = std::move(what) + " at byte " + std::to_string(where);
    }

    template <class T>
    T Little(const char* what) {
        if (failed()) return T{};
        if (left() < sizeof(T)) {
            Fail(std::string("truncated ") + what, at_);
            return T{};
        }
        std::make_unsigned_t<T> u = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            u |= static_cast<std::make_unsigned_t<T>>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
        at_ += sizeof(T);
        return static_cast<T>(u);
    }

    bool Flag(const char* what) {
        // Taken before the read, so that the error names the flag's own byte and not the one after
        // it.
        const size_t where = at_;
        const auto b = Little<uint8_t>(what);
        if (b > 1) Fail(std::string(what) + " is " + std::to_string(b) + ", not 0 or 1", where);
        return b == 1;
    }

    std::string Text(const char* what) {
        const size_t where = at_;
        uint32_t length = 0;
        // At most five bytes: the fifth may carry only the top four bits of 32.
        for (int shift = 0;; shift += 7) {
            const auto b = Little<uint8_t>(what);
            if (failed()) return {};
            // Four bytes carry 28 bits, so the fifth starts at shift 28. Refusing values above
            // 0x07 limits the length to 0x7FFFFFFF and also rules out a continuation bit, which
            // ends the loop here at the latest.
            if (shift == 28 && b > 0x07) {
                Fail(std::string("length of ") + what + " is out of range", where);
                return {};
            }
            length |= uint32_t{b & 0x7Fu} << shift;
            if (!(b & 0x80)) break;
        }
        // Checked before the text is copied, so a false length cannot cause a large allocation.
        if (length > left()) {
            Fail(std::string("truncated ") + what + " (" + std::to_string(length) + " bytes wanted, " +
                     std::to_string(left()) + " left)",
                 where);
            return {};
        }
        std::string text(bytes_.substr(at_, length));
        at_ += length;
        return text;
    }

private:
    std::string_view bytes_;
    size_t at_ = 0;
    std::string error_;
};

}  // namespace

// Pointers in the list must not be null. ShouldAutoCancel, Scheduled and the icons are not
// written, so they have their defaults after Decode.
std::string GameNotificationsFile::Encode(const std::vector<std::shared_ptr<GameNotification>>& notifications) {
    std::string out;
    PutLittle<uint8_t>(out, kVersion);
    PutLittle<int32_t>(out, static_cast<int32_t>(notifications.size()));
    for (const auto& n : notifications) {
        PutLittle<uint8_t>(out, n->Id ? 1 : 0);
        if (n->Id) PutLittle<int32_t>(out, *n->Id);
        PutText(out, n->Title);
        PutText(out, n->Body);
        PutText(out, std::string());  // subtitle
        PutText(out, n->Group);
        PutText(out, n->Data);
        PutLittle<uint8_t>(out, n->BadgeNumber ? 1 : 0);
        if (n->BadgeNumber) PutLittle<int32_t>(out, *n->BadgeNumber);
        // A missing time is written as 0, and Decode reads it back as a delivery time of 0.
        PutLittle<int64_t>(out, n->DeliveryTime.value_or(0));
    }
    return out;
}

bool GameNotificationsFile::Decode(std::string_view bytes, std::vector<std::shared_ptr<GameNotification>>& out,
                                   std::string& error) {
    out.clear();
    Reader r(bytes);
    const auto version = r.Little<uint8_t>("version");
    if (!r.failed() && version != kVersion) r.Fail("unknown version " + std::to_string(version), 0);
    const size_t countAt = r.offset();
    // A record takes at least 15 bytes, so with 30 bytes left a count of 2 passes the check below
    // and 3 fails. After an earlier error the count is 0.
    const auto count = r.Little<int32_t>("count");
    // The count is checked against the bytes left before anything is reserved for it.
    if (!r.failed() && (count < 0 || static_cast<size_t>(count) > r.left() / kSmallestRecord))
        r.Fail("count " + std::to_string(count) + " does not fit the " + std::to_string(r.left()) + " bytes left",
               countAt);
    // Records are gathered here and moved to out only at the end, so a failure halfway leaves out
    // empty.
    std::vector<std::shared_ptr<GameNotification>> read;
    for (int32_t i = 0; i < count && !r.failed(); ++i) {
        auto n = std::make_shared<GameNotification>();
        if (r.Flag("has-id")) n->Id = r.Little<int32_t>("id");
        n->Title = r.Text("title");
        n->Body = r.Text("body");
        // The subtitle is not kept, but it must be read to reach the group behind it.
        r.Text("subtitle");
        n->Group = r.Text("group");
        n->Data = r.Text("data");
        if (r.Flag("has-badge")) n->BadgeNumber = r.Little<int32_t>("badge");
        n->DeliveryTime = r.Little<int64_t>("delivery time");
        read.push_back(std::move(n));
    }
    // Leftover bytes mean the count and the data disagree, so the whole input is refused.
    if (!r.failed() && r.left() > 0)
        r.Fail(std::to_string(r.left()) + " bytes after the last notification", r.offset());
    if (r.failed()) {
        error = r.error();
        return false;
    }
    out = std::move(read);
    return true;
}

bool GameNotificationsFile::Save(const std::vector<std::shared_ptr<GameNotification>>& notifications) const {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    // A bare file name has no parent folder to create. ec is not examined; the result depends on
    // the write below.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::string error;
    if (engine::WriteFileAtomically(path_, Encode(notifications), error)) return true;
    engine::Log::Error("GameNotificationsManager: cannot write " + path_ + ": " + error);
    return false;
}

std::vector<std::shared_ptr<GameNotification>> GameNotificationsFile::Load() const {
    std::error_code ec;
    // An error during this check also counts as no file and is not logged.
    if (!std::filesystem::exists(path_, ec)) return {};
    std::ifstream in(path_, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Catches a file that exists but could not be opened. An empty file gets past this and fails
    // in Decode with "truncated version at byte 0".
    if (!in && !in.eof()) {
        engine::Log::Error("GameNotificationsManager: cannot read " + path_ + "; the notifications are rebuilt");
        return {};
    }
    std::vector<std::shared_ptr<GameNotification>> out;
    std::string error;
    if (!Decode(bytes, out, error)) {
        engine::Log::Error("GameNotificationsManager: " + path_ + " is not a notifications file (" + error +
                           "); it is ignored and the notifications are rebuilt");
        return {};
    }
    return out;
}
