/*
 * Turns an event's fields into the JSON text of an event-hub batch. MergeFields joins the three
 * field sources, and Record then wraps the result in layers: the fields become a JSON object,
 * which is placed as a string in a message, which is placed as a string in the record's Body. Each
 * layer escapes the one inside it through AppendString. BatchBody finally joins finished records
 * into one array without escaping them again.
 */
#include "services/analytics/EventHubMessage.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "services/analytics/DataUtils.h"

namespace QxAnalytics {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Bytes that end a plain run: controls, the quote, the backslash and everything past ASCII.
constexpr auto kSpecial = [] {
    // Built at compile time, so AppendString tests a byte with one lookup.
    std::array<bool, 256> special{};
    for (int c = 0; c < 256; ++c) special[c] = c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
    return special;
}();

// Length of the valid UTF-8 sequence at text[i], or 0 when the bytes there are not one
// (overlong forms, surrogates and code points past U+10FFFF included).
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    uint32_t lowestSecond = 0x80, highestSecond = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Narrower bounds on the second byte: after E0 a lower one would be overlong, after ED a
        // higher one would be a surrogate.
        if (lead == 0xE0) lowestSecond = 0xA0;
        if (lead == 0xED) highestSecond = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // Likewise, F0 needs 90 or more to avoid an overlong form, and F4 at most 8F to stay
        // within U+10FFFF.
        if (lead == 0xF0) lowestSecond = 0x90;
        if (lead == 0xF4) highestSecond = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; this check also keeps the reads below
    // in bounds.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < lowestSecond || byte(i + 1) > highestSecond) return 0;
    for (size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

template <class F>
void AppendFloating(std::string& out, F value, F fixedFrom, F fixedTo) {
    if (!std::isfinite(value)) {
        // JSON has no notation for NaN or infinity.
        out += "null";
        return;
    }
    // Plain digits where a reader expects them, exponents only for the very large and small;
    // either way the shortest digits that read back to the same value.
    const F magnitude = std::fabs(value);
    const bool fixed = magnitude == F(0) || (magnitude >= fixedFrom && magnitude < fixedTo);
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      fixed ? std::chars_format::fixed : std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t exponent = text.find('e');
    const std::string_view mantissa = text.substr(0, exponent);
    out += mantissa;
    // Keeps a whole number recognisable as floating point: 3 is written 3.0, and 1e+21 becomes
    // 1.0e+21, which is why the exponent is split off first.
    if (mantissa.find('.') == std::string_view::npos) out += ".0";
    if (exponent != std::string_view::npos) out += text.substr(exponent);
}

}  // namespace

FieldMap EventHubMessage::MergeFields(const std::optional<FieldMap>& eventFields,
                                      const std::optional<FieldMap>& gameFields, const FieldMap& sdkCommonFields) {
    // Later sources win: a game field replaces an event field of the same name, and a common field
    // replaces both.
    FieldMap merged = eventFields ? *eventFields : FieldMap{};
    merged.Reserve(merged.Size() + (gameFields ? gameFields->Size() : 0) + sdkCommonFields.Size());
    if (gameFields) DataUtils::MergeInto(merged, *gameFields);
    DataUtils::MergeInto(merged, sdkCommonFields);
    return merged;
}

void EventHubMessage::AppendString(std::string& out, std::string_view text) {
    out += '"';
    // Runs that need no escape go in one append: most of a record is such runs.
    size_t run = 0, i = 0;
    // Copies the bytes from run up to i, those passed over but not yet written. It must come
    // before any escape is written, or the output would be out of order.
    const auto flush = [&] { out.append(text.data() + run, i - run); };
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!kSpecial[c]) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (const size_t length = Utf8SequenceLength(text, i)) {
                // Valid multi-byte text stays in the run and is copied unchanged.
                i += length;
                continue;
            }
            // A byte that is not valid UTF-8 would make the whole batch unreadable to the hub:
            // it becomes U+FFFD.
            flush();
            // Replaces one byte and tries again at the next, so a three-byte sequence cut after
            // two bytes gives two replacement characters.
            out += "\xEF\xBF\xBD";
        } else {
            flush();
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
            }
        }
        // The escaped byte is already written, so the next run starts after it.
        run = ++i;
    }
    flush();
    out += '"';
}

// Formatted as a float, not widened: 0.1f gives 0.1, where the double would give
// 0.10000000149011612.
void EventHubMessage::AppendFloat(std::string& out, float value) { AppendFloating(out, value, 1e-7f, 1e21f); }

void EventHubMessage::AppendDouble(std::string& out, double value) { AppendFloating(out, value, 1e-7, 1e21); }

void EventHubMessage::AppendValue(std::string& out, const FieldValue& value) {
    struct Visitor {
        std::string& out;
        void operator()(std::monostate) const { out += "null"; }
        void operator()(const std::string& text) const { AppendString(out, text); }
        void operator()(int32_t number) const { Integer(number); }
        void operator()(int64_t number) const { Integer(number); }
        void operator()(float number) const { AppendFloat(out, number); }
        void operator()(double number) const { AppendDouble(out, number); }
        void operator()(bool flag) const { out += flag ? "true" : "false"; }
        void Integer(int64_t number) const {
            // The longest value, the lowest int64_t, takes 20 characters.
            char buffer[24];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
            out.append(buffer, result.ptr);
        }
    };
    std::visit(Visitor{out}, value);
}

std::string EventHubMessage::PayloadJson(const FieldMap& fields) {
    std::string json;
    // The size is a guess that saves reallocations; longer fields still fit, as the string grows.
    json.reserve(64 + fields.Size() * 40);
    json += '{';
    bool first = true;
    for (const auto& [key, value] : fields) {
        if (!first) json += ',';
        first = false;
        AppendString(json, key);
        json += ':';
        AppendValue(json, value);
    }
    json += '}';
    return json;
}

// The payload goes in as a string, not as a nested object: {"a":1} becomes "{\"a\":1}". The extra
// quarter reserved is for those backslashes.
std::string EventHubMessage::MessageJson(std::string_view eventType, std::string_view payloadJson) {
    std::string json;
    json.reserve(payloadJson.size() + payloadJson.size() / 4 + eventType.size() + 32);
    json += "{\"event_type\":";
    AppendString(json, eventType);
    json += ",\"payload\":";
    AppendString(json, payloadJson);
    json += '}';
    return json;
}

// Escapes the message a second time, so a payload quote already written as \" becomes \\\". That
// growth is why half the size is reserved on top.
std::string EventHubMessage::RecordJson(std::string_view messageJson) {
    std::string json;
    json.reserve(messageJson.size() + messageJson.size() / 2 + 16);
    json += "{\"Body\":";
    AppendString(json, messageJson);
    json += '}';
    return json;
}

std::string EventHubMessage::Record(std::string_view eventType, const FieldMap& mergedFields) {
    return RecordJson(MessageJson(eventType, PayloadJson(mergedFields)));
}

// Records are inserted as they are, so each must already be complete JSON. Commas and brackets add
// to their bytes: two records of 10 bytes make 10 + 10 + 1 + 2 = 23. No records give [].
std::string EventHubMessage::BatchBody(const std::vector<std::string>& records) {
    size_t bytes = 0;
    for (const std::string& record : records) bytes += record.size();
    std::string body;
    body.reserve(BatchBodySize(records.size(), bytes));
    body += '[';
    for (size_t i = 0; i < records.size(); ++i) {
        if (i) body += ',';
        body += records[i];
    }
    body += ']';
    return body;
}

}  // namespace QxAnalytics
