/*
 * Times level-test runs into a fixed table of rows and turns the table into a CSV report. A test
 * calls Setup once, then StartRun, Checkpoint and EndRun for each run, then Report. These calls
 * share the static table, the current row index and one stopwatch, so runs are timed one after
 * another and not side by side.
 */
#include "menus/ZBTest.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/ZBCommand.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

constexpr size_t kCheckpoints = static_cast<size_t>(ZBTestCheckpoint::COUNT);

// While running, the elapsed time is counted from startedAt; once stopped it stays at
// stoppedAfter, so a checkpoint taken after EndRun gets the run's full length.
struct Stopwatch {
    std::function<int64_t()> millis;
    std::function<std::tm()> localTime;
    int64_t startedAt = 0;
    int64_t stoppedAfter = 0;
    bool running = false;

    int64_t Now() const {
        if (millis) return millis();
        // A steady clock does not jump when the system time is changed, so a run's milliseconds
        // stay true.
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    int64_t Elapsed() const { return running ? Now() - startedAt : stoppedAfter; }
    std::tm Local() const {
        if (localTime) return localTime();
        const std::time_t now = std::time(nullptr);
        std::tm out{};
        localtime_r(&now, &out);
        return out;
    }
};

Stopwatch& Watch() {
    static Stopwatch watch;
    return watch;
}

std::string StatName(const ZBStatOverride& o) {
    const ZBStatsId* id = o.statId.Get();
    return id ? (id->staticName.empty() ? id->name : id->staticName) : std::string();
}

// Seconds, a point and three digits of milliseconds.
std::string Seconds(int64_t ms) {
    char buf[32];
    // The sign is written apart from the digits because the division would lose it below one
    // second: -250 gives -0.250, and 61005 gives 61.005.
    const long long whole = std::llabs(static_cast<long long>(ms));
    std::snprintf(buf, sizeof buf, "%s%lld.%03lld", ms < 0 ? "-" : "", whole / 1000, whole % 1000);
    return buf;
}

}  // namespace

const char* TestCheckpointName(ZBTestCheckpoint checkpoint) {
    switch (checkpoint) {
        case ZBTestCheckpoint::LoadLevel: return "LoadLevel";
        case ZBTestCheckpoint::StartRound: return "StartRound";
        case ZBTestCheckpoint::FirstSpawn: return "FirstSpawn";
        case ZBTestCheckpoint::DialogFinished: return "DialogFinished";
        case ZBTestCheckpoint::RunFinished: return "RunFinished";
        case ZBTestCheckpoint::COUNT: break;
    }
    return "COUNT";
}

std::string ZBTestRow::CsvLine() const {
    std::string line = "\"" + levelName + "\",\"" + category + "\"," + std::to_string(seed) +
                       (success ? ",Success," : ",Failure,") + std::to_string(totalUnitsAtGoal) + "," +
                       ExactFloatText(startTime) + "," + ExactFloatText(totalGameTime);
    for (const ZBStatOverride& o : statOverrides) line += "," + ExactFloatText(o.value);
    // A row without times still writes zeros, which keeps its number of columns equal to the
    // header's.
    for (size_t i = 0; i < kCheckpoints; ++i) line += "," + Seconds(times ? (*times)[i] : 0);
    return line;
}

std::array<ZBTestRow, ZBTest::kMaxRows>& ZBTest::Rows() {
    static std::array<ZBTestRow, kMaxRows> rows;
    return rows;
}

// Resets the counters only; the rows keep their contents until StartRun takes them again.
void ZBTest::Setup(const std::string& name) {
    numRows = 0;
    currentRowIdx = 0;
    testName = name;
}

bool ZBTest::StartRun(const std::string& levelName) {
    if (numRows >= kMaxRows) {
        engine::Log::Warning("[TEST] " + testName + ": the table holds " + std::to_string(kMaxRows) +
                             " runs; the run of " + levelName + " is not recorded");
        return false;
    }
    // The new row's index is the old count: the first run takes row 0 and leaves numRows at 1.
    currentRowIdx = numRows++;
    ZBTestRow& r = currentRow();
    if (!r.times) r.times.emplace();
    r.times->fill(0);
    // Category, seed, units at goal, start time and stat overrides are not reset here, so a reused
    // row holds the earlier values until the driver sets them.
    r.success = false;
    r.totalGameTime = 0.0f;
    r.levelName = levelName;
    Stopwatch& w = Watch();
    // The clock starts last, so preparing the row is not counted in the run.
    w.startedAt = w.Now();
    w.running = true;
    return true;
}

ZBTestRow& ZBTest::currentRow() { return Rows()[static_cast<size_t>(currentRowIdx)]; }
const ZBTestRow& ZBTest::row(int index) { return Rows()[static_cast<size_t>(index)]; }

void ZBTest::Checkpoint(ZBTestCheckpoint checkpoint) {
    const auto at = static_cast<size_t>(checkpoint);
    ZBTestRow& r = currentRow();
    // COUNT is no moment of a run and has no slot in the array, so it is dropped here.
    if (at >= kCheckpoints) return;
    if (!r.times) r.times.emplace();
    (*r.times)[at] = Watch().Elapsed();
}

void ZBTest::EndRun() {
    Stopwatch& w = Watch();
    // A second EndRun keeps the time of the first.
    if (w.running) w.stoppedAfter = w.Now() - w.startedAt;
    w.running = false;
    if (printAsWeGo) engine::Log::Info(currentRow().CsvLine());
}

std::string ZBTest::ReportText() {
    if (numRows <= 0) return {};
    std::string text = "Level name,Category,Seed,Result,UnitsAtGoal,StartTime,TotalGameTime";
    // The stat names come from the first row alone, so the rows of one test need the same
    // overrides in the same order for their values to stand under the right names.
    for (const ZBStatOverride& o : row(0).statOverrides) text += "," + StatName(o);
    for (size_t i = 0; i < kCheckpoints; ++i)
        text += "," + std::string(TestCheckpointName(static_cast<ZBTestCheckpoint>(i))) + "Checkpoint";
    text += "\n";
    for (int i = 0; i < numRows; ++i) text += row(i).CsvLine() + "\n";
    return text;
}

std::string ZBTest::ReportPath(const std::string& dir, const std::string& name, const std::tm& local) {
    char stamp[32];
    // Underscores part the time because some file systems refuse colons in names.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H_%M_%S", &local);
    return dir + "/TEST_" + name + "_" + stamp + ".csv";
}

bool ZBTest::Report(std::string& error) { return ReportTo(engine::Prefs::Directory() + "/Logs", error); }

bool ZBTest::ReportTo(const std::string& dir, std::string& error) {
    if (numRows <= 0) return true;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // An existing folder is no error; create_directories returns false for it too, so the error
    // code is what decides.
    if (ec) {
        error = "cannot make the folder " + dir + ": " + ec.message();
        return false;
    }
    // Set before the file is opened, so after a failed write it names the file that was tried.
    lastReportPath = ReportPath(dir, testName, Watch().Local());
    engine::Log::Info("[TEST] Writing report to: " + lastReportPath);
    const std::string text = ReportText();
    std::FILE* f = std::fopen(lastReportPath.c_str(), "wb");
    // A short write counts as a failure. Buffered bytes may reach the disk only on closing, so the
    // result of fclose counts as well.
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Closed also when the writing failed.
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) error = "cannot write the report " + lastReportPath;
    return ok;
}

void ZBTest::SetClockForTests(std::function<int64_t()> millis, std::function<std::tm()> localTime) {
    Watch().millis = std::move(millis);
    Watch().localTime = std::move(localTime);
}
