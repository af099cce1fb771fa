#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace PWTools::Logger {

// Key=value pairs in the order first seen; keys compare without regard to (ASCII) case and
// keep the spelling they were first written with.
class ConfigMap {
public:
    const std::string* Find(std::string_view key) const;
    // Stores the value; false when the key was already there (its value is replaced).
    bool Set(std::string_view key, std::string value);
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

// Reads "key = value" texts: one pair a line, split at the first '=', both sides trimmed; blank
// lines and lines beginning with '#' are skipped.
class SimpleConfigFile {
public:
    // Larger files are refused: the configuration is a handful of lines.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // The file "<cache folder>/<name>.txt" when it exists, else the text resource of that name,
    // else an empty map and a warning.
    static ConfigMap LoadConfig(std::string_view resourceFileName, bool warnOnDuplicateKey);
    // source names the text in warnings ("logger-config.txt"); empty gives only line numbers.
    static ConfigMap LoadConfigString(std::string_view data, bool warnOnDuplicateKey, std::string_view source = {});

    // Where LoadConfig looks first: $XDG_CACHE_HOME/zb, else $HOME/.cache/zb, unless set here
    // (an empty path goes back to the environment).
    static void SetCacheFolder(std::string path);
    static std::string CacheFolder();
};

}  // namespace PWTools::Logger
