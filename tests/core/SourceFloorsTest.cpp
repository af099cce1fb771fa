/*
 * Scans the source tree as plain text and fails when a quoted include climbs from a lower floor to
 * a higher one. ReadIncludes turns a root into a list of file, line and header, FolderOf cuts a
 * path to its first folder, and kFloors supplies the floor number to compare. The second test
 * flattens the same table into a set of names that engine/ must not include. Nothing is
 * preprocessed, so an include inside an inactive #if counts too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The folders of src/ stand in floors, lowest first: a folder includes only its own floor and
// those below (docs/FLOORS.md). engine/ includes nothing of src/; app/ may include anything.
namespace {

namespace fs = std::filesystem;

// The index in the outer list is the floor number: core is 0, profile and services share 1, board
// is 2. Folders sharing a floor may include each other. A folder added to src/ must be entered
// here, or the first test fails on it.
const std::vector<std::vector<std::string>> kFloors = {
    {"core"},
    {"profile", "services"},
    {"board"},
    {"pawns", "ai", "level_objects"},
    {"level"},
    {"presentation"},
    {"player", "level_ui", "menus", "events", "world_map", "application"},
};

struct Include {
    std::string file;    // under its root, with '/'
    int line = 0;
    std::string header;  // as written between the quotes
};

// Every `#include "folder/..."` line of the files under root, in path order.
std::vector<Include> ReadIncludes(const fs::path& root) {
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) paths.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting keeps the failures in the same order on
    // every machine.
    std::sort(paths.begin(), paths.end());
    // The slash inside the quotes is required: "core/ZBTime.h" is captured, while "Local.h" and
    // angle-bracket includes are passed over.
    static const std::regex kLine(R"re(^\s*#\s*include\s*"([^"/]+/[^"]*)")re");
    std::vector<Include> found;
    for (const fs::path& path : paths) {
        std::ifstream in(path);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch m;
            if (text.find("include") != std::string::npos && std::regex_search(text, m, kLine)) {
                found.push_back({path.lexically_relative(root).generic_string(), line, m[1].str()});
            }
        }
    }
    return found;
}

// Without a slash, find gives npos and the whole text comes back, so a file lying directly in src/
// yields its own name, which is on no floor.
std::string FolderOf(const std::string& path) { return path.substr(0, path.find('/')); }

TEST(SourceFloors, EveryFolderIncludesOnlyItsFloorAndThoseBelow) {
    const fs::path src = fs::path(ZB_SOURCE_DIR) / "src";
    std::map<std::string, int> floorOf;
    for (size_t i = 0; i < kFloors.size(); ++i) {
        for (const std::string& folder : kFloors[i]) floorOf[folder] = static_cast<int>(i);
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(src)) {
        const std::string folder = entry.path().filename().string();
        if (!entry.is_directory()) continue;
        EXPECT_TRUE(floorOf.count(folder)) << "src/" << folder << "/ stands on no floor";
    }

    for (const Include& inc : ReadIncludes(src)) {
        const auto from = floorOf.find(FolderOf(inc.file));
        const auto to = floorOf.find(FolderOf(inc.header));
        // Equal or lower floors pass: level (4) may include board (2), but board including level
        // is reported. Names outside the table, such as engine, have no floor and are skipped.
        if (from == floorOf.end() || to == floorOf.end() || to->second <= from->second) continue;
        ADD_FAILURE() << inc.file << ":" << inc.line << " includes " << inc.header << " (floor " << to->second
                      << " above floor " << from->second << ")";
    }
}

TEST(SourceFloors, TheEngineIncludesNothingOfTheGame) {
    std::set<std::string> gameFolders;
    for (const std::vector<std::string>& floor : kFloors) gameFolders.insert(floor.begin(), floor.end());
    for (const Include& inc : ReadIncludes(fs::path(ZB_SOURCE_DIR) / "engine")) {
        EXPECT_FALSE(gameFolders.count(FolderOf(inc.header)))
            << "engine/" << inc.file << ":" << inc.line << " includes " << inc.header;
    }
}

}  // namespace
