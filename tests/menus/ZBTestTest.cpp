/*
 * Checks the CSV report of level test runs, both as text and as the file written to disk. ZBTest
 * keeps its table in static state: Setup names a test and empties the table, StartRun adds a row,
 * Checkpoint and EndRun time it, and Report writes the rows out. The fixture replaces the clocks
 * with fixed ones, so times and file names can be compared exactly.
 */
#include "menus/ZBTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/ZBStatsId.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

class LevelTestReport : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::path(testing::TempDir()) / "zb_level_test_report";
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Prefs::SetDirectory(dir_.string());
        // Two clocks are replaced: the first returns the milliseconds that checkpoints are
        // measured with, the second the calendar time used in the file name. The first reads now_
        // through this, so a test passes time by adding to now_.
        ZBTest::SetClockForTests([this] { return now_; }, [] {
            std::tm t{};
            // std::tm counts years from 1900 and months from 0.
            t.tm_year = 2023 - 1900;
            t.tm_mon = 10;  // November
            t.tm_mday = 2;
            t.tm_hour = 9;
            t.tm_min = 15;
            t.tm_sec = 30;
            return t;
        });
    }
    void TearDown() override {
        // The clock lambda holds a pointer to this fixture, so it must be dropped before the
        // fixture is destroyed.
        ZBTest::SetClockForTests(nullptr, nullptr);
        ZBTest::Setup("");
        engine::Prefs::SetDirectory("");
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
    // Milliseconds. It starts away from zero, so a checkpoint that was not measured from the start
    // of its run would show up in the report.
    int64_t now_ = 1000000;
};

TEST_F(LevelTestReport, WritesOneLinePerRunWithItsCheckpointsInSecondsAndMilliseconds) {
    ZBStatsId speed;
    speed.name = "Speed";
    ZBTest::Setup("smoke");
    ASSERT_TRUE(ZBTest::StartRun("Tutorial1"));
    ZBTestRow& first = ZBTest::currentRow();
    first.category = "tutorial";
    first.seed = 7;
    first.success = true;
    first.totalUnitsAtGoal = 3;
    first.startTime = 0.5f;
    first.totalGameTime = 17.25f;
    first.statOverrides = {{&speed, 1.5f}};
    now_ += 7;
    ZBTest::Checkpoint(ZBTestCheckpoint::LoadLevel);
    // 7 + 12338 = 12345 ms since the run began, reported as 12.345.
    now_ += 12338;
    ZBTest::Checkpoint(ZBTestCheckpoint::RunFinished);
    ZBTest::EndRun();
    now_ += 500;  // the stopwatch stopped with the run
    ZBTest::Checkpoint(ZBTestCheckpoint::DialogFinished);

    // A run with hardly a field filled in shows the defaults: Failure, zeros and an empty quoted
    // category.
    ASSERT_TRUE(ZBTest::StartRun("Tutorial2"));
    ZBTest::currentRow().statOverrides = {{&speed, 2.0f}};
    ZBTest::EndRun();

    // The checkpoint columns have a fixed order, not the order of the calls: DialogFinished was
    // recorded last but stands before RunFinished. It reads 12.345, not 12.845, because EndRun
    // stopped the watch. The Speed column takes its heading from the stat's name.
    const std::string expected =
        "Level name,Category,Seed,Result,UnitsAtGoal,StartTime,TotalGameTime,Speed,LoadLevelCheckpoint,"
        "StartRoundCheckpoint,FirstSpawnCheckpoint,DialogFinishedCheckpoint,RunFinishedCheckpoint\n"
        "\"Tutorial1\",\"tutorial\",7,Success,3,0.5,17.25,1.5,0.007,0.000,0.000,12.345,12.345\n"
        "\"Tutorial2\",\"\",0,Failure,0,0,0,2,0.000,0.000,0.000,0.000,0.000\n";
    EXPECT_EQ(ZBTest::ReportText(), expected);

    std::string error;
    engine::LogCapture log;
    ASSERT_TRUE(ZBTest::Report(error)) << error;
    const std::string path = (dir_ / "Logs" / "TEST_smoke_2023-11-02T09_15_30.csv").string();
    EXPECT_EQ(ZBTest::lastReportPath, path);
    EXPECT_TRUE(log.Contains("[TEST] Writing report to: " + path));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), expected);
}

TEST_F(LevelTestReport, ANewTestStartsAnEmptyTableAndAFullOneRefusesMoreRuns) {
    ZBTest::Setup("empty");
    std::string error;
    EXPECT_TRUE(ZBTest::Report(error));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "Logs")) << "no rows, no report";

    ZBTest::Setup("full");
    // Fills the table with L0 to L999, which is why the current row is still L999 after the
    // refused run.
    for (int i = 0; i < ZBTest::kMaxRows; ++i) ASSERT_TRUE(ZBTest::StartRun("L" + std::to_string(i)));
    engine::LogCapture log;
    EXPECT_FALSE(ZBTest::StartRun("one too many"));
    EXPECT_TRUE(log.Contains("the run of one too many is not recorded"));
    EXPECT_EQ(ZBTest::numRows, ZBTest::kMaxRows);
    EXPECT_EQ(ZBTest::currentRow().levelName, "L999");

    // A file that cannot be made is the caller's to report.
    std::filesystem::create_directories(dir_ / "Logs" / "TEST_full_2023-11-02T09_15_30.csv");
    // A directory now holds the report's exact name, so the file cannot be opened for writing.
    EXPECT_FALSE(ZBTest::Report(error));
    EXPECT_NE(error.find("cannot write the report"), std::string::npos) << error;
}

}  // namespace
