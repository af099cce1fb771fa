#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/logger/LogLevel.h"

namespace PWTools::Logger {

// Logger-name keys and their levels, in the order the configuration gave them.
using LevelConfig = std::vector<std::pair<std::string, LogLevel>>;

// One dot-separated part of logger names; "*" is the root above every name.
struct LogLevelNode {
    std::string Key;
    std::optional<LogLevel> Level;
    std::vector<LogLevelNode> Children;

    // The deepest configured level on the name's path "*", part, part, ...; nullopt when the
    // first part already matches no node. Parts compare case-sensitively.
    static std::optional<LogLevel> BestMatch(const std::vector<LogLevelNode>& roots, std::string_view loggerName);
    // A tree holding each key at the path BestMatch walks for it; "*" and keys beginning "*."
    // are already rooted.
    static std::vector<LogLevelNode> BuildTree(const LevelConfig& config);
};

}  // namespace PWTools::Logger
