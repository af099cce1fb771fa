#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ZBStatOverride.h"

// The moments of a timed level-test run.
enum class ZBTestCheckpoint : int32_t {
    LoadLevel = 0,
    StartRound = 1,
    FirstSpawn = 2,
    DialogFinished = 3,
    RunFinished = 4,
    COUNT = 5
};

const char* TestCheckpointName(ZBTestCheckpoint checkpoint);

// One run of a level test; the driver fills what the recorder does not.
struct ZBTestRow {
    std::string levelName;
    std::string category;
    int32_t seed = 0;
    // Milliseconds since the run started, one per checkpoint; made by the first run of the row.
    std::optional<std::array<int64_t, static_cast<size_t>(ZBTestCheckpoint::COUNT)>> times;
    bool success = false;
    float totalGameTime = 0.0f;
    int32_t totalUnitsAtGoal = 0;
    float startTime = 0.0f;
    float speedMultiplier = 1.0f;  // not in the report
    std::vector<ZBStatOverride> statOverrides;

    // The report's line for the row, without its line feed.
    std::string CsvLine() const;
};

// Records timed level-test runs, a row each, and writes them as one CSV report per test. A tool
// of test runs: its stopwatch is the real clock, and nothing in the game reads it.
class ZBTest {
public:
    static constexpr int kMaxRows = 1000;

    static inline bool printAsWeGo = false;
    static inline int numRows = 0;
    static inline int currentRowIdx = 0;
    static inline std::string testName;
    static inline std::string lastReportPath;

    static void Setup(const std::string& name);
    // False, with nothing changed, once the table is full.
    static bool StartRun(const std::string& levelName);
    static ZBTestRow& currentRow();
    static const ZBTestRow& row(int index);
    static void Checkpoint(ZBTestCheckpoint checkpoint);
    static void EndRun();

    // The CSV text of every row; empty without rows.
    static std::string ReportText();
    // dir/TEST_<name>_<year-month-dayThours_minutes_seconds>.csv, of the local time given.
    static std::string ReportPath(const std::string& dir, const std::string& name, const std::tm& local);
    // Writes the report under the device's data folder, in Logs/; true and nothing written
    // without rows. False with the reason when the folder or the file cannot be written.
    static bool Report(std::string& error);
    // The same, into dir (made when missing).
    static bool ReportTo(const std::string& dir, std::string& error);

    // Tests: the stopwatch's milliseconds and the local time of the report, in place of the
    // real ones; null puts the real one back.
    static void SetClockForTests(std::function<int64_t()> millis, std::function<std::tm()> localTime);

private:
    static std::array<ZBTestRow, kMaxRows>& Rows();
};
