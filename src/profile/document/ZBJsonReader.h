#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// Pulls JSON values off a text one at a time, straight into the caller's fields. A failure
// stops the read for good and keeps one message naming the key path where it happened
// ("profile: inventory.currencies[2].amount: expected a number (byte 812)"). Nesting and size
// are bounded, so hostile text can neither exhaust the stack nor make the read run long.
class ZBJsonReader {
public:
    static constexpr size_t kMaxSize = size_t{32} << 20;
    static constexpr int kMaxDepth = 64;

    // `what` starts every message (the document's name).
    ZBJsonReader(std::string_view text, std::string_view what);

    // Call once after the top value: only white space may follow.
    bool Finish();

    // True, with the null consumed, when the next value is null; nothing is consumed otherwise.
    bool ReadNull();
    bool ReadBool(bool& out);
    bool ReadInt32(int32_t& out);
    bool ReadInt64(int64_t& out);
    // Any JSON number that is within the float range.
    bool ReadFloat(float& out);
    // null reads as the empty string.
    bool ReadString(std::string& out);
    // The next value as a string or null; the view is valid until the next read.
    bool ReadStringView(std::string_view& out, bool& isNull);
    // Whether the next value starts as a number does; consumes nothing and never fails.
    bool PeekNumber();
    // Any one value, whole.
    bool Skip();

    // onKey(std::string_view key) -> bool is called for each key and must consume its value.
    template <class OnKey>
    bool ReadObject(OnKey&& onKey);
    // onElement() -> bool is called for each element and must consume it.
    template <class OnElement>
    bool ReadArray(OnElement&& onElement);

    // Always false, so a reader can `return r.Fail(...)`.
    bool Fail(std::string_view message);
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

private:
    struct PathStep {
        std::string_view key;  // empty for an array element
        int32_t index = -1;
    };

    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    char Peek() const { return p_ != end_ ? *p_ : '\0'; }
    bool Open(char bracket, std::string_view expected);
    bool ParseString(std::string_view& out, std::string& scratch);
    bool DecodeEscapes(const char* start, std::string& scratch);
    bool ScanNumber(std::string_view& digits, bool& integral);
    bool ParseKey(std::string_view& key);
    bool Literal(std::string_view word);

    const char* begin_;
    const char* p_;
    const char* end_;
    std::string what_;
    std::vector<PathStep> path_;
    std::deque<std::string> escapedKeys_;  // keys written with escapes, kept for the path
    std::string scratch_;
    std::string keyScratch_;
    int depth_ = 0;
    bool failed_ = false;
    std::string error_;
};

template <class OnKey>
bool ZBJsonReader::ReadObject(OnKey&& onKey) {
    if (!Open('{', "expected an object")) return false;
    SkipSpace();
    if (Peek() == '}') {
        ++p_;
        --depth_;
        return true;
    }
    for (;;) {
        SkipSpace();
        std::string_view key;
        if (!ParseKey(key)) return false;
        path_.push_back({key, -1});
        if (!onKey(key) || failed_) return false;
        path_.pop_back();
        SkipSpace();
        const char c = Peek();
        if (c == '}') break;
        if (c != ',') return Fail("expected ',' or '}'");
        ++p_;
    }
    ++p_;
    --depth_;
    return true;
}

template <class OnElement>
bool ZBJsonReader::ReadArray(OnElement&& onElement) {
    if (!Open('[', "expected an array")) return false;
    SkipSpace();
    if (Peek() == ']') {
        ++p_;
        --depth_;
        return true;
    }
    for (int32_t index = 0;; ++index) {
        path_.push_back({{}, index});
        if (!onElement() || failed_) return false;
        path_.pop_back();
        SkipSpace();
        const char c = Peek();
        if (c == ']') break;
        if (c != ',') return Fail("expected ',' or ']'");
        ++p_;
    }
    ++p_;
    --depth_;
    return true;
}
