#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "support/DataCopy.h"
#include "support/FakeBackend.h"
#include "support/ScopedEnv.h"
#include "support/ZbProcess.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

int Frames(const std::string& out, const std::string& before) {
    std::smatch m;
    const std::regex re(before + " after (\\d+) frames");
    return std::regex_search(out, m, re) ? std::stoi(m[1]) : -1;
}

// The player's progress is kept by the embedded store between two runs of the game.
TEST(SaveAcrossRuns, ALevelWonInOneRunIsStillWonInTheNext) {
    const fs::path root = fs::path(::testing::TempDir()) / "zb_save_across_runs";
    fs::remove_all(root);
    ScopedEnv save("ZB_SAVE_DIR", (root / "save").string());
    ScopedEnv prefs("ZB_PREFS_DIR", (root / "prefs").string());

    const ZbResult fresh = RunZb({"run", "--level", "Tutorial1", "--seconds", "0.5"});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_NE(fresh.out.find(", 0 levels won\n"), std::string::npos) << fresh.out;
    // The map keeps the second level shut until the first is won.
    const ZbResult shut = RunZb({"run", "--level", "Tutorial2", "--seconds", "0.5"});
    EXPECT_EQ(shut.exitCode, 1);
    EXPECT_NE(shut.err.find("zb: the map's level 'Tutorial2' is locked: Win level 1"), std::string::npos) << shut.err;

    // The recorded solution counts from the round's start; a run's script from its own start.
    const int startUp = Frames(fresh.out, "main menu"), load = Frames(fresh.out, "set up");
    ASSERT_GT(startUp, 0);
    ASSERT_GT(load, 0);
    const double shift = (startUp + load) / 30.0;
    std::ifstream solution(std::string(ZB_DATA_DIR) + "/input/Tutorial1.txt");
    std::ostringstream shifted;
    for (std::string line; std::getline(solution, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        double time = 0;
        std::string rest;
        fields >> time;
        std::getline(fields, rest);
        shifted << time + shift << rest << "\n";
    }
    const std::string script = WriteTempFile("zb_save_across_runs.txt", shifted.str());

    const ZbResult won = RunZb({"run", "--level", "Tutorial1", "--seconds", "25", "--input", script});
    ASSERT_EQ(won.exitCode, 0) << won.err;
    EXPECT_NE(won.out.find("state Ended"), std::string::npos) << won.out;

    // The win unlocked the next level, whose new record must not lose the round's own writes.
    fs::path player;
    for (const auto& entry : fs::directory_iterator(root / "save" / "players")) player = entry.path();
    std::ifstream file(player);
    const nlohmann::json stored = nlohmann::json::parse(file);
    const nlohmann::json profile = nlohmann::json::parse(stored["Data"]["profile"]["Value"].get<std::string>());
    std::map<std::string, nlohmann::json> records;
    for (const nlohmann::json& record : profile["levelsProgress"]) records[record["name"]] = record;
    ASSERT_TRUE(records.count("Tutorial1") && records.count("Tutorial2")) << profile.dump();
    EXPECT_GT(records["Tutorial1"]["cumulativeTimeSpendedOnLevel"].get<double>(), 0.0);
    EXPECT_TRUE(records["Tutorial1"]["completed"].get<bool>());
    EXPECT_TRUE(records["Tutorial2"]["unlocked"].get<bool>());

    const ZbResult next = RunZb({"run", "--level", "Tutorial1", "--seconds", "0.5"});
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_NE(next.out.find(", 1 levels won: Tutorial1\n"), std::string::npos) << next.out;
    const ZbResult opened = RunZb({"run", "--level", "Tutorial2", "--seconds", "0.5"});
    EXPECT_EQ(opened.exitCode, 0) << opened.err;
    fs::remove_all(root);
}

// Until the player can be asked, a saved game that cannot be read stops the run with a reason,
// and stays as it was.
TEST(SaveAcrossRuns, AnUnreadableSaveEndsTheRunAndIsKept) {
    const fs::path root = fs::path(::testing::TempDir()) / "zb_save_unreadable";
    fs::remove_all(root);
    ScopedEnv save("ZB_SAVE_DIR", (root / "save").string());
    ScopedEnv prefs("ZB_PREFS_DIR", (root / "prefs").string());
    ASSERT_EQ(RunZb({"run", "--seconds", "0.2"}).exitCode, 0);
    fs::path player;
    for (const auto& entry : fs::directory_iterator(root / "save" / "players")) player = entry.path();
    ASSERT_FALSE(player.empty());
    {
        std::ofstream broken(player, std::ios::trunc);
        broken << R"({"PlayFabId":"X","DataVersion":3,"Data":{"profile":{"Value":"{\"levelsProgress\":7}"}}})";
    }
    engine::LogCapture log;  // the unreadable runs say why, as errors
    const ZbResult run = RunZb({"run", "--seconds", "0.2"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot be read (profile: levelsProgress: expected an array"), std::string::npos)
        << run.err;
    std::ifstream kept(player);
    std::stringstream text;
    text << kept.rdbuf();
    EXPECT_NE(text.str().find(R"("profile":{"LastUpdated")"), std::string::npos);
    EXPECT_NE(text.str().find("\"profileUnreadable\""), std::string::npos) << text.str();
    EXPECT_NE(text.str().find(R"(\"levelsProgress\":7)"), std::string::npos) << text.str();

    // The player file itself unreadable (a date that is a number): said with the file's path,
    // not taken for a missing connection.
    const std::string broken = R"({"DataVersion":3,"Data":{"profile":{"Value":"{}","LastUpdated":7}}})";
    std::ofstream(player, std::ios::trunc) << broken;
    const ZbResult file = RunZb({"run", "--seconds", "0.2"});
    EXPECT_EQ(file.exitCode, 1);
    EXPECT_NE(file.err.find("the saved game cannot be read (" + player.string() + ": Data.profile.LastUpdated"),
              std::string::npos)
        << file.err;
    EXPECT_EQ(file.err.find("exception"), std::string::npos) << file.err;
    std::ifstream again(player);
    std::stringstream left;
    left << again.rdbuf();
    EXPECT_EQ(left.str(), broken);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_GE(log.Count(engine::LogLevel::Error, "cannot be read"), 2);
    fs::remove_all(root);
}

// A save folder that cannot be made (a file where it should be): the run plays on unsaved and
// fails naming it.
TEST(SaveAcrossRuns, ARunThatCouldNotSaveExitsWithTheFolderNamed) {
    const fs::path root = fs::path(::testing::TempDir()) / "zb_save_unwritable";
    fs::remove_all(root);
    fs::create_directories(root / "save");
    std::ofstream(root / "save" / "players") << "not a folder";
    ScopedEnv save("ZB_SAVE_DIR", (root / "save").string());
    ScopedEnv prefs("ZB_PREFS_DIR", (root / "prefs").string());
    engine::LogCapture log;  // the login says why it failed
    const ZbResult run = RunZb({"run", "--seconds", "0.2"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_GE(log.Count(engine::LogLevel::Warning, "SaveFileUnwritable (9002): cannot create the folder"), 1);
    EXPECT_NE(run.err.find("cannot create the folder " + (root / "save" / "players").string()), std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("exception"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("profile: player DEFAULT"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("level: scenes/Levels/Tutorial1 set up"), std::string::npos) << run.out;
    fs::remove_all(root);
}

// `zb run` over a remote backend (the loopback fake, answering its login after a second):
// the start-up waits for the answers on the real clock, and the profile lands there.
TEST(SaveAcrossRuns, ARunLogsInAndSavesOnARemoteBackend) {
    const fs::path root = fs::path(::testing::TempDir()) / "zb_run_remote";
    fs::remove_all(root);
    FakeBackend fake;
    fake.Script({FakeBackend::FaultKind::Delay, 1000, "LoginWithAndroidDeviceID"});
    ScopedEnv url("ZB_BACKEND_URL", fake.BaseUrl());
    ScopedEnv title("ZB_BACKEND_TITLE_ID", "TEST");
    ScopedEnv prefs("ZB_PREFS_DIR", (root / "prefs").string());

    const ZbResult run = RunZb({"run", "--level", "Tutorial1", "--seconds", "0.5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string player = fake.PlayerOfDevice(std::getenv("ZB_DEVICE_ID"));
    ASSERT_FALSE(player.empty());
    EXPECT_NE(run.out.find("profile: player " + player + ", 0 levels won"), std::string::npos) << run.out;
    EXPECT_EQ(fake.Players(), 1);
    EXPECT_TRUE(fake.Value(player, "profile"));
    fs::remove_all(root);
}

}  // namespace
}  // namespace zbtest
