/*
 * Tests the path from the text of a config file to the level of a logger. SimpleConfigFile turns
 * "key = value" lines into an ordered map, reading the cache folder first and the resources after
 * it; PWLogger's default configuration then turns that map into levels or fails. The parser tests
 * need only strings, while the file tests use a fixture that points the static data root and cache
 * folder at a temporary tree and puts them back. Keys ignore case in the map but not in the level
 * tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "services/logger/PWLogger.h"
#include "services/logger/SimpleConfigFile.h"

namespace fs = std::filesystem;

namespace simple_config_file_test {

using namespace PWTools::Logger;
// Ours, not the engine's, wherever a neighbour's file brought that one in.
using PWTools::Logger::LogLevel;

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(SimpleConfigFile, ParsesTheKeyValueGrammar) {
    struct Case {
        const char* name;
        std::string text;
        // Despite its name, this chooses which value wins, not whether a warning is logged: true
        // takes the later value, false keeps the first, and both rows below expect one warning.
        bool warnOnDuplicateKey;
        Pairs expected;
        int warnings;
    };
    // A '#' marks a comment only in the first column; after spaces it is part of the key. The
    // byte-order mark is split from "A" because a hex escape takes every hex digit that follows,
    // so "\xBFA" would be read as one escape.
    const Case cases[] = {
        {"one line",
         "QxAnalytics.AzureEventDispatcher = Debug",
         true,
         {{"QxAnalytics.AzureEventDispatcher", "Debug"}},
         0},
        {"blank and comment lines", "\n   \n# QxAnalytics = Trace\nA=Info\n\t\n", true, {{"A", "Info"}}, 0},
        {"indented comment is a key", "  # B = Trace", true, {{"# B", "Trace"}}, 0},
        {"split at the first equals", "A = x = y", true, {{"A", "x = y"}}, 0},
        {"no equals gives an empty value", "Lonely", true, {{"Lonely", ""}}, 0},
        {"empty key", " = Debug", true, {{"", "Debug"}}, 0},
        {"carriage returns are trimmed", "A = Debug\r\nB = Error\r\n", true, {{"A", "Debug"}, {"B", "Error"}}, 0},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "A = Debug",
         true,
         {{"A", "Debug"}},
         0},
        {"duplicate overwrites, first spelling kept", "Key = Debug\nKEY = Error", true, {{"Key", "Error"}}, 1},
        {"duplicate ignored without warnings on", "Key = Debug\nkey = Error", false, {{"Key", "Debug"}}, 1},
        {"empty text", "", true, {}, 0},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        const ConfigMap map = SimpleConfigFile::LoadConfigString(c.text, c.warnOnDuplicateKey);
        // Compares order and spelling as well as values: for "Key" and then "KEY" one entry
        // remains, under "Key" with the later value "Error".
        EXPECT_EQ(map.Entries(), c.expected) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings) << c.name;
    }
}

TEST(SimpleConfigFile, DuplicateWarningsNameTheSourceLineAndKey) {
    engine::LogCapture log;
    (void)SimpleConfigFile::LoadConfigString("a = 1\n\nA = 2\n", true, "logger-config.txt");
    (void)SimpleConfigFile::LoadConfigString("a = 1\nA = 2\n", false, "logger-config.txt");
    EXPECT_TRUE(log.Contains("logger-config.txt:3: Duplicate key [A] found, overwriting old value."));
    EXPECT_TRUE(log.Contains("logger-config.txt:2: Duplicate key [A] found, ignoring"));
    const ConfigMap map = SimpleConfigFile::LoadConfigString("a = 1", true);
    ASSERT_NE(map.Find("A"), nullptr);  // lookups ignore case too
    EXPECT_EQ(*map.Find("A"), "1");
}

// A data root and a cache folder of the test's own.
class LoggerConfigFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("zb-logger-config-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data/resources");
        fs::create_directories(root / "cache");
        // Must be read before SetDataRoot replaces it, as TearDown puts it back.
        previousRoot = engine::Resources::DataRoot();
        engine::Resources::SetDataRoot((root / "data").string());
        // Resources are cached, so the cache is emptied after each change of root; otherwise a
        // file read under the old root could be returned under the new one.
        engine::Resources::ClearCache();
        SimpleConfigFile::SetCacheFolder((root / "cache").string());
        PWLogger::Reset();
    }
    void TearDown() override {
        PWLogger::Reset();
        SimpleConfigFile::SetCacheFolder("");
        // The old root is restored before the temporary tree is deleted, so the resources do not
        // point at a missing folder.
        engine::Resources::SetDataRoot(previousRoot);
        engine::Resources::ClearCache();
        fs::remove_all(root);
    }
    // Binary mode keeps line ends exactly as the test gives them, and the temporary stream closes
    // the file when the statement ends.
    void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    fs::path root;
    std::string previousRoot;
};

TEST_F(LoggerConfigFiles, TheCacheFolderComesBeforeTheResource) {
    Write(root / "data/resources/logger-config.txt", "From = Resource\n");
    EXPECT_EQ(SimpleConfigFile::LoadConfig("logger-config", true).Entries(), (Pairs{{"From", "Resource"}}));
    // Nothing is reset between the two loads, so the cache folder is looked at anew on each call.
    Write(root / "cache/logger-config.txt", "From = Cache\n");
    EXPECT_EQ(SimpleConfigFile::LoadConfig("logger-config", true).Entries(), (Pairs{{"From", "Cache"}}));
}

TEST_F(LoggerConfigFiles, AMissingFileWarnsAndGivesNothing) {
    engine::LogCapture log;
    // A missing file gives an empty map and a warning, not a failure.
    EXPECT_TRUE(SimpleConfigFile::LoadConfig("logger-config", true).empty());
    EXPECT_TRUE(log.Contains("Unable to find file [logger-config], verify it exists in a Resources folder."));
    EXPECT_TRUE(SimpleConfigFile::LoadConfig("../escape", true).empty());  // never a path out of the folders
}

TEST_F(LoggerConfigFiles, AnOversizedCacheFileIsRefusedForTheResource) {
    Write(root / "data/resources/logger-config.txt", "From = Resource\n");
    // One byte over the limit. Read as text it would be a single comment line with no entries, so
    // getting "Resource" back proves that the file was refused, not parsed.
    Write(root / "cache/logger-config.txt", std::string(SimpleConfigFile::kMaxFileBytes + 1, '#'));
    engine::LogCapture log;
    EXPECT_EQ(SimpleConfigFile::LoadConfig("logger-config", true).Entries(), (Pairs{{"From", "Resource"}}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "over the limit"), 1);
}

// From the file's text to the level a new logger gets once the library is initialised.
TEST_F(LoggerConfigFiles, TheDefaultConfigurationSetsLoggerLevels) {
    struct Case {
        const char* config;
        const char* logger;
        LogLevel level;
    };
    // The last two rows show the two case rules meeting. A lone "qxanalytics" keeps its spelling
    // and so misses the tree path. "QXANALYTICS" after "QxAnalytics" is merged by the map, which
    // keeps the first spelling and the later value, so the tree sees QxAnalytics = Error.
    const Case cases[] = {
        {"QxAnalytics.AzureEventDispatcher = Debug", "QxAnalytics.AzureEventDispatcher", LogLevel::Debug},
        {"QxAnalytics.AzureEventDispatcher = Debug", "QxAnalytics.SessionManager", LogLevel::None},
        {"* = Warning\nQxAnalytics = Error", "QxAnalytics.SessionManager", LogLevel::Error},
        {"* = Warning\nQxAnalytics = Error", "Other", LogLevel::Warning},
        {"# QxAnalytics = Trace\nQxAnalytics = Info", "QxAnalytics.QxAnalyticsApi", LogLevel::Info},
        {"qxanalytics = Trace", "QxAnalytics.QxAnalyticsApi", LogLevel::None},           // the tree is case-sensitive
        {"QxAnalytics = Trace\nQXANALYTICS = Error", "QxAnalytics.A", LogLevel::Error},  // overwritten
    };
    for (const Case& c : cases) {
        Write(root / "cache/logger-config.txt", c.config);
        engine::LogCapture log;
        // The first call fetches the factory, the second runs it and reads the file just written.
        engine::Result<LevelConfig> config = PWLogger::GetConfigurationFactory()();
        ASSERT_TRUE(config.ok()) << c.config << ": " << config.error();
        // Loggers keep the level they were made with, so those of the previous row must be
        // forgotten first; then the levels are set, the library is marked initialised, and only
        // then is the logger asked for.
        PWLogger::Reset();
        PWLogger::SetLevels(LogLevelNode::BuildTree(*config));
        PWLogger::SetInitialized(true);
        EXPECT_EQ(PWLogger::GetLogger(c.logger)->CurrentLevel(), c.level) << c.config << " / " << c.logger;
        PWLogger::Reset();
    }
}

// One bad value fails the whole configuration, although "A = Debug" is valid. The error names both
// the key and the value, so the line can be found.
TEST_F(LoggerConfigFiles, AnUnknownLevelNameFailsTheDefaultConfiguration) {
    Write(root / "cache/logger-config.txt", "A = Debug\nQxAnalytics = Verbose\n");
    const engine::Result<LevelConfig> config = PWLogger::DefaultConfiguration();
    ASSERT_FALSE(config.ok());
    EXPECT_NE(config.error().find("[QxAnalytics]"), std::string::npos) << config.error();
    EXPECT_NE(config.error().find("[Verbose]"), std::string::npos) << config.error();
    // Level names are exact, as the enumeration spells them.
    Write(root / "cache/logger-config.txt", "A = debug\n");
    EXPECT_FALSE(PWLogger::DefaultConfiguration().ok());
}

}  // namespace
