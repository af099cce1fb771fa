#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "services/logger/LogLevel.h"

namespace PWTools::Logger {

// (name, value) texts: an argument beside a message, or a common property.
using LogPair = std::pair<std::string, std::string>;

// One published entry. Built only once the logger's level lets it through.
struct LogEntry {
    std::string LoggerName;
    std::optional<std::vector<LogPair>> Args;  // absent for the entry points without arguments
    std::vector<LogPair> CommonProperties;
    LogLevel Level = LogLevel::None;
    std::string Message;
    std::chrono::system_clock::time_point Timestamp;  // UTC
    std::vector<void*> StackTrace;                    // return addresses; empty for engine exceptions
    std::exception_ptr Exception;                     // exception entries only
    std::string EngineStackTrace;                     // engine exceptions only

    // "[name]: [Level] message [(0, a),(1, b)]"; the message is never formatted with the arguments.
    std::string ToString() const;
    // One line per frame, as the C library can name them (addresses without exported symbols).
    std::string StackTraceText() const;
};

// One argument, held as given and turned to text only when its entry is built, so that a
// dropped entry costs no formatting. Strings are referred to, not copied: an argument lives
// for the call that passes it.
class LogArg {
public:
    LogArg(std::nullptr_t) : kind_(Kind::Null) {}
    LogArg(bool value) : kind_(Kind::Bool), int_(value ? 1 : 0) {}
    LogArg(char) = delete;  // ambiguous between a letter and a number: pass a string
    template <std::signed_integral T>
    LogArg(T value) : kind_(Kind::Int), int_(value) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) LogArg(T value) : kind_(Kind::UInt), uint_(value) {}
    LogArg(float value) : kind_(Kind::Float), float_(value) {}
    LogArg(double value) : kind_(Kind::Double), double_(value) {}
    LogArg(const char* value) : kind_(value ? Kind::Text : Kind::Null), text_(value ? value : "") {}
    LogArg(std::string_view value) : kind_(Kind::Text), text_(value) {}
    LogArg(const std::string& value) : kind_(Kind::Text), text_(value) {}
    template <class T>
    LogArg(const std::optional<T>& value) : LogArg(nullptr) {
        if (value) *this = LogArg(*value);
    }

    // Invariant text: shortest round-trip numbers with a '.', "True"/"False", "<null>" for none.
    std::string ToText() const;

private:
    enum class Kind { Null, Bool, Int, UInt, Float, Double, Text };
    Kind kind_ = Kind::Null;
    int64_t int_ = 0;
    uint64_t uint_ = 0;
    float float_ = 0.0f;
    double double_ = 0.0;
    std::string_view text_;
};

}  // namespace PWTools::Logger
