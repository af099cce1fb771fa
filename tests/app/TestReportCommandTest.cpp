/*
 * Runs the zb program as a child process on one level named twice, then reads back the report it
 * leaves and checks the file's name, header and rows.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ZbProcess.h"

namespace zbtest {
namespace {

// `zb play --test-report` times each level as a run of the report, in the working folder's Logs/.
TEST(TestReportCommand, EachLevelPlayedIsARowOfTheReport) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "zb_test_report_run";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path before = std::filesystem::current_path();
    // The child starts in this process's working folder, so the change puts its Logs/ under the
    // emptied dir.
    std::filesystem::current_path(dir);
    const std::string script = ZbDataDir() + "/input/Tutorial1.txt";
    const ZbResult r = RunZb({"play", "Tutorial1", "Tutorial1", "--input", script, "--input", script, "--seconds", "20",
                              "--test-report", "smoke"});
    // Restored before the first ASSERT, which would return from the test and leave later tests in
    // this folder.
    std::filesystem::current_path(before);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    std::vector<std::filesystem::path> reports;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "Logs")) reports.push_back(entry.path());
    // One run writes one file, though it played two levels.
    ASSERT_EQ(reports.size(), 1u);
    const std::string name = reports[0].filename().string();
    EXPECT_EQ(name.rfind("TEST_smoke_", 0), 0u) << name;
    EXPECT_NE(r.out.find("test report: Logs/" + name + "\n"), std::string::npos) << r.out;
    std::ifstream in(reports[0]);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The header and one row for each of the two plays: 1 + 2 = 3.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("Level name,Category,Seed,Result,UnitsAtGoal,StartTime,TotalGameTime,", 0), 0u);
    // Starts at 1 to pass over the header.
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].rfind("\"Tutorial1\",\"play\",0,Success,5,0,17.4,", 0), 0u) << lines[i];
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zbtest
