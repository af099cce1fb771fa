#pragma once

#include <optional>
#include <string_view>

namespace PWTools::Logger {

// Ordered so that a logger passes an entry when the entry's level is at least its own.
enum class LogLevel { Trace = 1, Debug = 2, Info = 3, Warning = 4, Error = 5, Exception = 6, None = 7 };

std::string_view LogLevelName(LogLevel level);
// By exact (case-sensitive) name, as configuration files spell them; nullopt for anything else.
std::optional<LogLevel> ParseLogLevel(std::string_view name);

}  // namespace PWTools::Logger
