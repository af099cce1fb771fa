/*
 * Loads key=value text into an ordered map, preferring a file in the cache folder over the
 * engine's text resource. LoadConfig chooses the source and hands its text to LoadConfigString,
 * which parses it line by line and stores the pairs through ConfigMap. A cache file that is
 * missing, unreadable or too large leads on to the resource, and a missing resource to an empty
 * map. The folder is worked out on each load, so SetCacheFolder affects only the loads after it.
 */
#include "services/logger/SimpleConfigFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace PWTools::Logger {

namespace {

namespace fs = std::filesystem;

std::string& CacheFolderOverride() {
    static std::string folder;
    return folder;
}

// Changes only A to Z and leaves other bytes alone, so key matching does not depend on the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Where(std::string_view source, int line) {
    std::string where = source.empty() ? std::string("line ") : std::string(source) + ":";
    return where + std::to_string(line) + ": ";
}

// A name from code, but still only ever a file name under the cache folder.
bool IsPlainName(std::string_view name) {
    // An absolute path would replace the cache folder when joined to it, and a ".." part could
    // climb out of it. A relative name with a subfolder, such as a/b, passes.
    if (name.empty() || name.front() == '/') return false;
    for (const auto& part : fs::path(name))
        if (part == "..") return false;
    return true;
}

}  // namespace

// The pointer refers into the entry list, so it must not be kept across a Set that adds a key.
const std::string* ConfigMap::Find(std::string_view key) const {
    for (const auto& [k, v] : entries_)
        if (SameKey(k, key)) return &v;
    return nullptr;
}

bool ConfigMap::Set(std::string_view key, std::string value) {
    for (auto& [k, v] : entries_) {
        if (SameKey(k, key)) {
            // The key keeps its first spelling and position: setting LEVEL after Level changes
            // only the value.
            v = std::move(value);
            return false;
        }
    }
    entries_.emplace_back(std::string(key), std::move(value));
    return true;
}

ConfigMap SimpleConfigFile::LoadConfigString(std::string_view data, bool warnOnDuplicateKey, std::string_view source) {
    ConfigMap map;
    if (data.starts_with("\xEF\xBB\xBF")) data.remove_prefix(3);  // a UTF-8 mark is not part of the first key
    int lineNumber = 0;
    // The bound includes data.size(), so text ending in a newline gives one more, empty line,
    // which is skipped as blank. The next start is then past the end and stops the loop.
    for (size_t start = 0; start <= data.size();) {
        size_t end = data.find('\n', start);
        if (end == std::string_view::npos) end = data.size();
        const std::string_view line = data.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // The comment test looks at the raw line: "  # x" is a key, as the format has it.
        if (Trim(line).empty() || line.starts_with("#")) continue;
        // Later equals signs belong to the value: a=b=c gives key a and value b=c. A line with no
        // equals sign becomes a key with an empty value.
        const size_t equals = line.find('=');
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : Trim(line.substr(equals + 1));
        // The flag decides which value wins, and a warning is written either way. For Level=1
        // followed by LEVEL=2, true leaves Level with 2 and false leaves it with 1.
        if (!map.Find(key)) {
            map.Set(key, std::string(value));
        } else if (warnOnDuplicateKey) {
            engine::Log::Warning(Where(source, lineNumber) + "Duplicate key [" + std::string(key) +
                                 "] found, overwriting old value.");
            map.Set(key, std::string(value));
        } else {
            engine::Log::Warning(Where(source, lineNumber) + "Duplicate key [" + std::string(key) +
                                 "] found, ignoring");
        }
    }
    return map;
}

ConfigMap SimpleConfigFile::LoadConfig(std::string_view resourceFileName, bool warnOnDuplicateKey) {
    const std::string name(resourceFileName);
    const std::string fileName = name + ".txt";
    if (IsPlainName(resourceFileName)) {
        const std::string folder = CacheFolder();
        if (!folder.empty()) {
            const fs::path path = fs::path(folder) / fileName;
            std::error_code ec;
            // The error_code overload does not throw; a missing file or a directory just gives
            // false and the resource is tried.
            if (fs::is_regular_file(path, ec)) {
                const auto size = fs::file_size(path, ec);
                std::ifstream in(path, std::ios::binary);
                // Must come before the size test, because file_size returns the largest possible
                // number on failure and the file would be reported as too big.
                if (ec || !in) {
                    engine::Log::Error("Logger config: cannot read " + path.string() + "; using the resource");
                } else if (size > kMaxFileBytes) {
                    engine::Log::Error("Logger config: " + path.string() + " is " + std::to_string(size) +
                                       " bytes, over the limit of " + std::to_string(kMaxFileBytes) +
                                       "; using the resource");
                } else {
                    std::ostringstream text;
                    text << in.rdbuf();
                    // Even an empty cache file is final: it gives an empty map and the resource is
                    // not read.
                    return LoadConfigString(text.str(), warnOnDuplicateKey, path.string());
                }
            }
        }
    }
    // Names refused for the cache folder are still looked up here.
    if (const std::string* text = engine::Resources::LoadText(name))
        return LoadConfigString(*text, warnOnDuplicateKey, "resources/" + fileName);
    engine::Log::Warning("Unable to find file [" + name + "], verify it exists in a Resources folder.");
    return {};
}

void SimpleConfigFile::SetCacheFolder(std::string path) { CacheFolderOverride() = std::move(path); }

std::string SimpleConfigFile::CacheFolder() {
    // An empty override counts as not set, which is how SetCacheFolder with an empty path returns
    // to the environment.
    if (!CacheFolderOverride().empty()) return CacheFolderOverride();
    // A relative XDG_CACHE_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/zb";
    if (const char* home = std::getenv("HOME"); home && home[0]) return std::string(home) + "/.cache/zb";
    // With no usable variable the result is empty, and LoadConfig then goes straight to the
    // resource.
    return {};
}

}  // namespace PWTools::Logger
