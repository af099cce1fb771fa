/*
 * Keeps configured levels in a tree keyed by the dot-separated parts of logger names and finds the
 * level for a name. Building and lookup both split names with PathOf, so the key Net.Http and the
 * logger of that name take the same path. The lookup returns the most specific level along that
 * path.
 */
#include "services/logger/LogLevelNode.h"

#include <algorithm>

namespace PWTools::Logger {

namespace {

// "*" alone for an empty name, else "*." + name split at every '.'. A configuration key that
// already starts at the root ("*", "*.QxAnalytics") is split as it stands.
std::vector<std::string_view> PathOf(std::string_view name, std::string& storage, bool rooted) {
    std::vector<std::string_view> path;
    if (name.empty() || (rooted && name == "*")) {
        path.emplace_back("*");
        return path;
    }
    // The returned views point into storage, so the caller must keep it alive and unchanged while
    // using them.
    storage.assign(rooted && name.starts_with("*.") ? "" : "*.");
    storage.append(name);
    std::string_view rest = storage;
    for (;;) {
        const size_t dot = rest.find('.');
        path.push_back(rest.substr(0, dot));
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    return path;
}

const LogLevelNode* FindNode(const std::vector<LogLevelNode>& nodes, std::string_view key) {
    auto it = std::find_if(nodes.begin(), nodes.end(), [&](const LogLevelNode& node) { return node.Key == key; });
    return it == nodes.end() ? nullptr : &*it;
}

std::optional<LogLevel> Match(const std::vector<LogLevelNode>& nodes, const std::vector<std::string_view>& path,
                              size_t depth) {
    if (depth >= path.size()) return std::nullopt;
    const LogLevelNode* node = FindNode(nodes, path[depth]);
    if (!node) return std::nullopt;
    // The deeper result wins; if it is empty, this node's own level is used, and if that is empty
    // too, the parent's. With * at Error and Net at Warning, Net.Http gets Warning and Audio gets
    // Error.
    if (std::optional<LogLevel> deeper = Match(node->Children, path, depth + 1)) return deeper;
    return node->Level;
}

}  // namespace

std::optional<LogLevel> LogLevelNode::BestMatch(const std::vector<LogLevelNode>& roots, std::string_view loggerName) {
    std::string storage;
    return Match(roots, PathOf(loggerName, storage, false), 0);
}

std::vector<LogLevelNode> LogLevelNode::BuildTree(const LevelConfig& config) {
    std::vector<LogLevelNode> roots;
    for (const auto& [key, level] : config) {
        std::string storage;
        std::vector<LogLevelNode>* nodes = &roots;
        LogLevelNode* node = nullptr;
        for (std::string_view part : PathOf(key, storage, true)) {
            auto it = std::find_if(nodes->begin(), nodes->end(), [&](const LogLevelNode& n) { return n.Key == part; });
            if (it == nodes->end()) {
                // A node made on the way to a longer key has no level until some key ends on it.
                nodes->push_back(LogLevelNode{std::string(part), std::nullopt, {}});
                it = nodes->end() - 1;
            }
            // Taken after push_back, which may move the nodes of this list.
            node = &*it;
            nodes = &node->Children;
        }
        // PathOf yields at least one part, so node is set; a later entry for the same path
        // replaces the level.
        node->Level = level;
    }
    return roots;
}

}  // namespace PWTools::Logger
