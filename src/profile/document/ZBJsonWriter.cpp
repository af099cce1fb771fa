/*
 * Formats numbers and strings as JSON and appends them to the writer's text. Numbers go through a
 * stack buffer. A string is copied in runs, broken only where a byte has to be replaced or
 * escaped; the UTF-8 check decides which bytes from 0x80 up may stay in a run. Commas are not
 * written here, so Key or Element has to be called first where one is needed.
 */
#include "profile/document/ZBJsonWriter.h"

#include <charconv>
#include <cmath>
#include <limits>

void ZBJsonWriter::Int(int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room and its error code is not looked at.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out_.append(buffer, result.ptr);
}

void ZBJsonWriter::Float(float value) {
    if (std::isnan(value)) value = 0.0f;
    if (std::isinf(value)) value = value > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out_.append(buffer, result.ptr);
}

namespace {

// The length of the well-formed UTF-8 sequence at p (lead byte 0x80 or above), or 0.
size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = p[0];
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;   // overlong
        if (c == 0xED) high = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;   // overlong
        if (c == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    // Has to come before p[1] is read: the lead byte may be the last byte of the text.
    if (static_cast<size_t>(end - p) < length) return 0;
    // The narrowed bounds apply to the second byte alone: E0 80 80 fails here because 0x80 is
    // below 0xA0.
    if (p[1] < low || p[1] > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return length;
}

}  // namespace

void ZBJsonWriter::String(std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += '"';
    const char* run = value.data();
    const char* end = value.data() + value.size();
    for (const char* p = run; p != end; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') continue;
        if (c >= 0x80) {
            const size_t length = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(p),
                                                     reinterpret_cast<const unsigned char*>(end));
            if (length != 0) {
                // One less than the length, as the loop's own ++p takes the last step.
                p += length - 1;
                continue;
            }
            // Not UTF-8: the backend's JSON would refuse the whole document, so the byte
            // becomes U+FFFD.
            out_.append(run, p);
            out_ += "\xEF\xBF\xBD";
            // Only this byte is given up: E2 82 41 becomes two U+FFFD and then A, as 82 is tried
            // again on its own.
            run = p + 1;
            continue;
        }
        out_.append(run, p);
        run = p + 1;
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\f':
                out_ += "\\f";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default:
                out_ += "\\u00";
                out_ += kHex[c >> 4];
                out_ += kHex[c & 0xF];
        }
    }
    out_.append(run, end);
    out_ += '"';
}
