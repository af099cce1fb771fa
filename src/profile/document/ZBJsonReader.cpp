/*
 * Reads JSON in one forward pass over a text held by the caller, with a typed read for each kind
 * of value and Skip for values nobody wants. Every read works at the shared cursor p_, moves it
 * past what it accepts and returns false on failure. The first failure is kept with its path and
 * byte offset, and the cursor jumps to the end, so later reads fail too and callers need not check
 * after each one. Finish comes last and confirms that nothing but space follows the document.
 */
#include "profile/document/ZBJsonReader.h"

#include <charconv>

namespace {

// Gives -1 for a character that is no hex digit, which hex4 takes as a broken escape.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes one to four bytes by the size of the code: 0xE9 becomes C3 A9 and 0x20AC becomes E2 82
// AC. Surrogates must be dealt with before the call, as DecodeEscapes does; here they would be
// written as three bytes.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

// Only pointers into the text are kept, so it must outlive the reader. A text of exactly kMaxSize
// bytes is accepted; a larger one fails at once, and the reads that follow return false.
ZBJsonReader::ZBJsonReader(std::string_view text, std::string_view what)
    : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), what_(what) {
    path_.reserve(16);
    if (text.size() > kMaxSize) Fail("the document is larger than " + std::to_string(kMaxSize >> 20) + " MiB");
}

// Returns false in every case, so a caller can write "return Fail(...)". A later message never
// replaces the first. For the keys chests and Id around index 2 the error reads "what:
// chests[2].Id: message (byte n)".
bool ZBJsonReader::Fail(std::string_view message) {
    if (failed_) return false;
    failed_ = true;
    error_ = what_;
    error_ += ": ";
    std::string path;
    for (const PathStep& step : path_) {
        // An index of zero or more marks an array step; a negative one marks an object key.
        if (step.index >= 0) {
            path += '[';
            path += std::to_string(step.index);
            path += ']';
        } else {
            if (!path.empty()) path += '.';
            path += step.key;
        }
    }
    if (!path.empty()) {
        error_ += path;
        error_ += ": ";
    }
    error_ += message;
    // The offset has to be taken before p_ is moved to the end below.
    error_ += " (byte " + std::to_string(p_ - begin_) + ")";
    // Nothing more is read once failed.
    p_ = end_;
    return false;
}

bool ZBJsonReader::Finish() {
    if (failed_) return false;
    SkipSpace();
    if (p_ != end_) return Fail("text after the end of the document");
    return true;
}

bool ZBJsonReader::Open(char bracket, std::string_view expected) {
    if (failed_) return false;
    SkipSpace();
    // The test against end_ is separate from Peek, so the end of the text gets its own message.
    if (Peek() != bracket || p_ == end_) return Fail(p_ == end_ ? "unexpected end of the text" : expected);
    // Tested before depth_ grows, so kMaxDepth brackets may be open at once and the next one
    // fails.
    if (depth_ >= kMaxDepth) return Fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    ++p_;
    ++depth_;
    return true;
}

// Compares only the word's own length. In "truex" the x is left for the next read or Finish to
// reject. Callers have already skipped the space before it.
bool ZBJsonReader::Literal(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
        return Fail("not a JSON value");
    p_ += word.size();
    return true;
}

// A false result is not a failure: only space has been passed, and the caller can go on to try
// another kind of value.
bool ZBJsonReader::ReadNull() {
    if (failed_) return false;
    SkipSpace();
    if (end_ - p_ >= 4 && std::string_view(p_, 4) == "null") {
        p_ += 4;
        return true;
    }
    return false;
}

bool ZBJsonReader::ReadBool(bool& out) {
    if (failed_) return false;
    SkipSpace();
    const char c = Peek();
    if (c == 't' && Literal("true")) {
        out = true;
        return true;
    }
    if (c == 'f' && Literal("false")) {
        out = false;
        return true;
    }
    // Also reached after a misspelt literal such as "tru". Literal has then failed already, so its
    // message stays and this call only returns false.
    return Fail(p_ == end_ ? "unexpected end of the text" : "expected true or false");
}

// Looks at the first character only, so a true result does not promise a well-formed number.
bool ZBJsonReader::PeekNumber() {
    SkipSpace();
    const char c = Peek();
    return c == '-' || (c >= '0' && c <= '9');
}

// Checks the JSON grammar by hand and hands back the matched characters as a view into the text,
// leaving conversion to the callers. Whether a number is integral goes by its spelling: 1.0 and
// 1e3 are not, so the whole-number reads refuse them.
bool ZBJsonReader::ScanNumber(std::string_view& digits, bool& integral) {
    if (failed_) return false;
    SkipSpace();
    const char* start = p_;
    auto isDigit = [this] { return p_ != end_ && *p_ >= '0' && *p_ <= '9'; };
    if (Peek() == '-') ++p_;
    if (!isDigit()) {
        // Goes back over a lone minus, so the error points at where the number began.
        p_ = start;
        return Fail(p_ == end_ ? "unexpected end of the text" : "expected a number");
    }
    // A leading zero stands alone: "012" gives 0, and the 12 is left for the next read to trip
    // over.
    if (*p_ == '0') {
        ++p_;
    } else {
        while (isDigit()) ++p_;
    }
    integral = true;
    if (Peek() == '.') {
        ++p_;
        if (!isDigit()) return Fail("broken number");
        while (isDigit()) ++p_;
        integral = false;
    }
    if (Peek() == 'e' || Peek() == 'E') {
        ++p_;
        if (Peek() == '+' || Peek() == '-') ++p_;
        if (!isDigit()) return Fail("broken number");
        while (isDigit()) ++p_;
        integral = false;
    }
    digits = std::string_view(start, p_ - start);
    return true;
}

bool ZBJsonReader::ReadInt32(int32_t& out) {
    std::string_view digits;
    bool integral = false;
    if (!ScanNumber(digits, integral)) return false;
    if (!integral) return Fail("expected a whole number");
    int32_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // ScanNumber has settled the form, so only the range can fail here: 2147483647 passes and
    // 2147483648 does not. The caller's variable is written only on success.
    if (result.ec != std::errc{}) return Fail("number out of the 32-bit range");
    out = value;
    return true;
}

// Converts straight to 64 bits without passing through a floating-point type, so values above 2^53
// stay exact.
bool ZBJsonReader::ReadInt64(int64_t& out) {
    std::string_view digits;
    bool integral = false;
    if (!ScanNumber(digits, integral)) return false;
    if (!integral) return Fail("expected a whole number");
    int64_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc{}) return Fail("number out of the 64-bit range");
    out = value;
    return true;
}

// Takes whole numbers too, so 5 reads as 5.0, while 1e39 is refused as too large.
bool ZBJsonReader::ReadFloat(float& out) {
    std::string_view digits;
    bool integral = false;
    if (!ScanNumber(digits, integral)) return false;
    float value = 0.0f;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc{}) return Fail("number out of the float range");
    out = value;
    return true;
}

// Expects p_ on the opening quote. Without escapes the result is a view into the text and nothing
// is copied; with escapes it is a view of scratch, good only until scratch is used again.
bool ZBJsonReader::ParseString(std::string_view& out, std::string& scratch) {
    ++p_;  // the opening quote
    const char* start = p_;
    while (p_ != end_) {
        // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and mistaken for control
        // characters below.
        const unsigned char c = static_cast<unsigned char>(*p_);
        if (c == '"') {
            out = std::string_view(start, p_ - start);
            ++p_;
            return true;
        }
        if (c == '\\') {
            if (!DecodeEscapes(start, scratch)) return false;
            out = scratch;
            return true;
        }
        if (c < 0x20) return Fail("control character inside a string");
        ++p_;
    }
    return Fail("unterminated string");
}

// From the first backslash on, into scratch; ends past the closing quote.
bool ZBJsonReader::DecodeEscapes(const char* start, std::string& scratch) {
    // Keeps the plain part before the first backslash, on which p_ still stands.
    scratch.assign(start, p_);
    auto hex4 = [this](uint32_t& code) {
        if (end_ - p_ < 4) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = HexDigit(p_[i]);
            if (d < 0) return false;
            code = code << 4 | static_cast<uint32_t>(d);
        }
        // Moves on only when all four digits are good.
        p_ += 4;
        return true;
    };
    while (p_ != end_) {
        const char* run = p_;
        while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20) ++p_;
        scratch.append(run, p_);
        if (p_ == end_) break;
        const char c = *p_++;
        if (c == '"') return true;
        if (c != '\\') {
            // Steps back so that the reported byte is the control character itself.
            --p_;
            return Fail("control character inside a string");
        }
        if (p_ == end_) break;
        switch (*p_++) {
            case '"':
                scratch += '"';
                break;
            case '\\':
                scratch += '\\';
                break;
            case '/':
                scratch += '/';
                break;
            case 'b':
                scratch += '\b';
                break;
            case 'f':
                scratch += '\f';
                break;
            case 'n':
                scratch += '\n';
                break;
            case 'r':
                scratch += '\r';
                break;
            case 't':
                scratch += '\t';
                break;
            case 'u': {
                uint32_t code = 0;
                if (!hex4(code)) return Fail("broken \\u escape");
                if (code >= 0xDC00 && code <= 0xDFFF) return Fail("lone low surrogate in a \\u escape");
                if (code >= 0xD800 && code <= 0xDBFF) {
                    uint32_t low = 0;
                    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
                        return Fail("lone high surrogate in a \\u escape");
                    p_ += 2;
                    if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return Fail("broken surrogate pair");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(scratch, code);
                break;
            }
            default:
                return Fail("unknown escape in a string");
        }
    }
    return Fail("unterminated string");
}

// Does not skip space first, so the caller must have put p_ on the quote. On success p_ is just
// past the colon, ready for the value.
bool ZBJsonReader::ParseKey(std::string_view& key) {
    if (Peek() != '"') return Fail(p_ == end_ ? "unexpected end of the text" : "expected a key");
    if (!ParseString(key, keyScratch_)) return false;
    // A key with escapes lives in the scratch, which the value may reuse: keep a copy for the path.
    if (key.data() == keyScratch_.data()) key = escapedKeys_.emplace_back(keyScratch_);
    SkipSpace();
    if (Peek() != ':') return Fail("expected ':' after a key");
    ++p_;
    return true;
}

// A null succeeds with an empty view, and isNull tells it from "". An escaped string lies in
// scratch_, which the next string read or Skip may overwrite.
bool ZBJsonReader::ReadStringView(std::string_view& out, bool& isNull) {
    if (failed_) return false;
    isNull = ReadNull();
    if (isNull) {
        out = {};
        return true;
    }
    // ReadNull has already skipped the space, so Peek sees the value's first character.
    if (Peek() != '"') return Fail(p_ == end_ ? "unexpected end of the text" : "expected a string");
    return ParseString(out, scratch_);
}

// Copies the characters, so the result does not depend on scratch_ or the text. A null gives an
// empty string.
bool ZBJsonReader::ReadString(std::string& out) {
    std::string_view view;
    bool isNull = false;
    if (!ReadStringView(view, isNull)) return false;
    out.assign(view);
    return true;
}

// Walks nested values by calling itself for each member or element. Skipped content is still
// checked, so a broken escape in an unwanted string fails the document.
bool ZBJsonReader::Skip() {
    if (failed_) return false;
    SkipSpace();
    switch (Peek()) {
        case '{':
            return ReadObject([this](std::string_view) { return Skip(); });
        case '[':
            return ReadArray([this] { return Skip(); });
        case '"': {
            std::string_view ignored;
            return ParseString(ignored, scratch_);
        }
        case 't':
            return Literal("true");
        case 'f':
            return Literal("false");
        case 'n':
            return Literal("null");
        default: {
            std::string_view digits;
            bool integral = false;
            if (p_ == end_) return Fail("unexpected end of the text");
            if (!PeekNumber()) return Fail("not a JSON value");
            return ScanNumber(digits, integral);
        }
    }
}
