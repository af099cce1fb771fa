/*
 * Converts log levels to names and back through one table, whose order must follow the enum
 * because both directions compute positions from it.
 */
#include "services/logger/LogLevel.h"

#include <array>

namespace PWTools::Logger {

namespace {

constexpr std::array<std::string_view, 7> kNames = {"Trace", "Debug", "Info", "Warning", "Error", "Exception", "None"};

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    // Levels start at 1, so Warning (4) reads slot 3.
    const int index = static_cast<int>(level) - 1;
    if (index < 0 || index >= static_cast<int>(kNames.size())) return "Unknown";
    return kNames[static_cast<size_t>(index)];
}

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<LogLevel>(i + 1);
    return std::nullopt;
}

}  // namespace PWTools::Logger
