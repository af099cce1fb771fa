/*
 * Renders log arguments, entries and stack traces as text, on demand. LogArg::ToText turns one
 * argument into text by its kind; LogEntry joins texts already made and names the captured frames.
 */
#include "services/logger/LogEntry.h"

#include <execinfo.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace PWTools::Logger {

namespace {

// NaN and the infinities are spelled out first, as to_chars would write "nan" and "inf". Others
// get the shortest digits that read back the same, with a capital exponent: 1e+20 becomes "1E+20".
template <class F>
std::string FloatText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

}  // namespace

std::string LogArg::ToText() const {
    switch (kind_) {
        case Kind::Null:
            return "<null>";
        case Kind::Bool:
            // The constructor stores a bool as 1 or 0 in int_.
            return int_ ? "True" : "False";
        case Kind::Int:
            return std::to_string(int_);
        case Kind::UInt:
            return std::to_string(uint_);
        case Kind::Float:
            return FloatText(float_);
        case Kind::Double:
            return FloatText(double_);
        case Kind::Text:
            // Copies the characters, since text_ only refers to the caller's string.
            return std::string(text_);
    }
    return "<null>";
}

std::string LogEntry::ToString() const {
    std::string text;
    // The 24 covers the brackets and level name; arguments may still make the string grow.
    text.reserve(LoggerName.size() + Message.size() + 24);
    text += '[';
    text += LoggerName;
    text += "]: [";
    text += LogLevelName(Level);
    text += "] ";
    text += Message;
    text += " [";
    // Absent and empty arguments both end the line with " []".
    if (Args) {
        for (size_t i = 0; i < Args->size(); ++i) {
            if (i > 0) text += ',';
            text += '(';
            text += (*Args)[i].first;
            text += ", ";
            text += (*Args)[i].second;
            text += ')';
        }
    }
    text += ']';
    return text;
}

std::string LogEntry::StackTraceText() const {
    if (StackTrace.empty()) return {};
    char** symbols = backtrace_symbols(StackTrace.data(), static_cast<int>(StackTrace.size()));
    std::string text;
    for (size_t i = 0; i < StackTrace.size(); ++i) {
        if (i > 0) text += '\n';
        // backtrace_symbols gives null when it cannot allocate; the frames are then written as hex
        // addresses, 255 as "0xff".
        if (symbols) {
            text += symbols[i];
        } else {
            char buffer[32];
            auto [end, ec] =
                std::to_chars(buffer, buffer + sizeof(buffer), reinterpret_cast<uintptr_t>(StackTrace[i]), 16);
            text += "0x";
            text.append(buffer, ec == std::errc() ? end : buffer);
        }
    }
    // The names share one block with the array, so a single free releases them all, and it accepts
    // null.
    std::free(symbols);
    return text;
}

}  // namespace PWTools::Logger
