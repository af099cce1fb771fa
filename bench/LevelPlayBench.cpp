// A bundled level's play as the headless game runs it: the cost of one step (one frame of
// one step, script and interface included), the allocations a step makes, and the play's
// peak memory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "ChildProcess.h"
#include "LevelPlay.h"
#include "engine/physics/PhysicsWorld.h"
#include "level/ZBGameManager.h"

namespace {

constexpr const char* kLevel = "Tutorial1";  // the level held to the memory target

// The floor: the fixed steps alone, timed inside the same frames from each step's start to its
// end, so the run prints the frame's multiple of the simulation it has to run (x_floor).
struct StepClock {
    using Clock = std::chrono::steady_clock;
    bool on = false;
    Clock::time_point stepStart;
    double stepSeconds = 0.0, frameSeconds = 0.0;
    int64_t steps = 0;

    // The step's own hook (the play's run hash) runs after the clock stops.
    void Watch(ZBGameManager* gm) {
        if (!gm) return;
        gm->beforeStep = [this](const ZBGameManager&) { stepStart = Clock::now(); };
        gm->afterStep = [this, record = std::move(gm->afterStep)](const ZBGameManager& root, const ZBStep& step) {
            if (on) {
                stepSeconds += std::chrono::duration<double>(Clock::now() - stepStart).count();
                ++steps;
            }
            if (record) record(root, step);
        };
    }
};

// A play that wins but no longer comes to its pinned run hash plays differently: a speed-up that
// changed play is an error here too.
bool PlayedAsPinned(const bench::LevelPlay& game, uint32_t pinned, std::string& error) {
    const uint32_t hash = game.RunHash();
    if (hash == pinned) return true;
    char text[96];
    std::snprintf(text, sizeof text, "the play's run hash is %08x, pinned %08x", hash, pinned);
    error = text;
    return false;
}

// Every iteration is one frame of the level's play, and a play that ends is set up again with
// the clock stopped, so a run covers whole plays from the round's set-up on. The first play
// runs untimed, so caches and pools are as warm as in a session.
void BM_LevelStep(benchmark::State& state, const char* level, uint32_t pinnedHash) {
    bench::LevelPlay game;
    std::string error;
    const bool started = game.Start(level, error);
    // Whole physics rebuilds over one play: a collider's change should not rebuild the world.
    const uint64_t rebuildsBefore = engine::PhysicsWorld::Instance().Rebuilds();
    if (!started || !game.PlayToEnd() || !game.Won()) {
        state.SkipWithError(error.empty() ? "the warm-up play was not won" : error.c_str());
        return;
    }
    if (!PlayedAsPinned(game, pinnedHash, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const uint64_t rebuildsPerPlay = engine::PhysicsWorld::Instance().Rebuilds() - rebuildsBefore;
    const int stepsPerPlay = game.Steps();
    if (!game.Start(level, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    StepClock clock;
    clock.Watch(game.Game());
    // Allocations are reported over the whole plays the run completed, so the figure does not
    // depend on where the run stopped (a play's first steps spawn the pawns); over the part
    // played when not one play completed.
    bench::AllocTotals thisPlay = {}, whole = {};
    int64_t steps = 0, frames = 0, plays = 0, wholeSteps = 0;
    uint64_t worstFrame = 0;
    std::vector<uint64_t> perFrame;  // grown outside the counted spans
    perFrame.reserve(1 << 16);
    int stepsAtStart = game.Steps();
    const bool sites = bench::alloc_sites::Wanted();
    bench::alloc_sites::Clear();
    for (auto _ : state) {
        if (game.Over()) {
            state.PauseTiming();
            const int64_t played = game.Steps() - stepsAtStart;
            steps += played;
            wholeSteps += played;
            whole.allocations += thisPlay.allocations;
            whole.bulletAllocations += thisPlay.bulletAllocations;
            thisPlay = {};
            ++plays;
            const bool won = game.Won();
            if (!won || !PlayedAsPinned(game, pinnedHash, error) || !game.Start(level, error)) {
                state.SkipWithError(won ? error.c_str() : "a play was not won");
                break;
            }
            stepsAtStart = game.Steps();
            clock.Watch(game.Game());
            state.ResumeTiming();
        }
        const bench::AllocScope scope;
        if (sites) bench::alloc_sites::SetRecording(true);
        clock.on = true;
        const StepClock::Clock::time_point frameStart = StepClock::Clock::now();
        game.Frame();
        clock.frameSeconds += std::chrono::duration<double>(StepClock::Clock::now() - frameStart).count();
        clock.on = false;
        if (sites) bench::alloc_sites::SetRecording(false);
        const bench::AllocTotals counted = scope.Counted();
        thisPlay.allocations += counted.allocations;
        thisPlay.bulletAllocations += counted.bulletAllocations;
        worstFrame = std::max(worstFrame, counted.allocations);
        perFrame.push_back(counted.allocations);
        ++frames;
    }
    const int64_t partSteps = game.Steps() - stepsAtStart;
    steps += partSteps;
    if (plays == 0) {
        whole = thisPlay;
        wholeSteps = partSteps;
    }
    const double perStep = steps > 0 ? 1.0 / static_cast<double>(steps) : 0.0;
    const double perWholeStep = wholeSteps > 0 ? 1.0 / static_cast<double>(wholeSteps) : 0.0;
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["time_per_step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames_per_step"] = static_cast<double>(frames) * perStep;
    state.counters["allocs_per_step"] = static_cast<double>(whole.allocations) * perWholeStep;
    state.counters["bullet_allocs_per_step"] = static_cast<double>(whole.bulletAllocations) * perWholeStep;
    state.counters["allocs_worst_frame"] = static_cast<double>(worstFrame);
    // The mean above carries the frames that spawn pawns and load their presets; the median
    // is a frame in the round's steady state.
    if (!perFrame.empty()) {
        const auto middle = perFrame.begin() + static_cast<std::ptrdiff_t>(perFrame.size() / 2);
        std::nth_element(perFrame.begin(), middle, perFrame.end());
        state.counters["allocs_median_frame"] = static_cast<double>(*middle);
    }
    if (clock.steps > 0 && clock.stepSeconds > 0.0) {
        state.counters["floor_us_per_step"] = clock.stepSeconds * 1e6 / static_cast<double>(clock.steps);
        state.counters["x_floor"] = clock.frameSeconds / clock.stepSeconds;
    }
    state.counters["plays"] = static_cast<double>(plays);
    state.counters["physics_rebuilds_per_play"] = static_cast<double>(rebuildsPerPlay);
    state.counters["steps_per_play"] = static_cast<double>(stepsPerPlay);
    if (sites)
        bench::alloc_sites::Print((std::string(level) + ", a step").c_str(), static_cast<double>(std::max<int64_t>(steps, 1)));
}
// Tutorial1 is the one held to the step and allocation targets; the others show what their
// boards and interactions add. Each with the run hash its play is pinned to (PlayRegression in
// tests/level/PlayTest.cpp): re-pinned there, re-pinned here.
BENCHMARK_CAPTURE(BM_LevelStep, Tutorial1, "Tutorial1", 0x872aad9bu)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelStep, Tutorial2, "Tutorial2", 0x70c12fd2u)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelStep, Tutorial3, "Tutorial3", 0xfa58177cu)->Unit(benchmark::kMicrosecond);
// The snowball grows and melts with the temperature: a resized body used to rebuild the world.
BENCHMARK_CAPTURE(BM_LevelStep, Temperature, "Temperature", 0xf1d4031au)->Unit(benchmark::kMicrosecond);

std::string ScriptPath() { return (std::filesystem::path(ZB_BENCH_DATA_DIR) / "input" / (std::string(kLevel) + ".txt")).string(); }

// Set in a copy of this binary that the memory benchmark starts: the file it writes its
// figures to.
constexpr const char* kFreshFiguresFileVar = "ZB_BENCH_FRESH_FIGURES_FILE";

struct FreshFigures {
    int64_t heapPeak = -1;  // bytes
    long gameRssKb = -1;
};

// The figures of a fresh process (this binary again, running this benchmark alone); -1 where
// they failed. A play in this process would find the one-time caches and registries already
// filled by the benchmarks before it. The `zb play` is measured in its own address space
// (bench::RunChild), so where it is started from does not count.
FreshFigures MeasureInFreshProcess() {
    FreshFigures figures;
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("zb_bench_fresh_figures_" + std::to_string(::getpid()));
    std::filesystem::remove(out);
    if (bench::PeakRssKbOf({"/proc/self/exe", "--benchmark_filter=^BM_Tutorial1PlayMemory/"},
                    std::string(kFreshFiguresFileVar) + "=" + out.string()) < 0)
        return figures;
    if (std::FILE* f = std::fopen(out.c_str(), "r")) {
        long long heap = 0;
        long rss = 0;
        if (std::fscanf(f, "%lld %ld", &heap, &rss) == 2) figures = {heap, rss};
        std::fclose(f);
    }
    std::filesystem::remove(out);
    return figures;
}

// One whole play a iteration, from loading the level to tearing it down. peak_heap_MB is the
// most heap the first play in a fresh process held at once (the counting allocator's blocks at
// their allocated sizes, Bullet's included); game_peak_rss_MB is the peak resident set of a
// `zb play` process on the same level and script: the whole program's memory.
void BM_Tutorial1PlayMemory(benchmark::State& state) {
    const char* freshFile = std::getenv(kFreshFiguresFileVar);
    const long gameRss = freshFile ? bench::PeakRssKbOf({ZB_BENCH_GAME_BINARY, "play", kLevel, "--input", ScriptPath()}) : -1;
    int64_t firstPeak = -1;
    uint64_t allocations = 0;
    int steps = 0;
    for (auto _ : state) {
        const int64_t before = bench::LiveBytes();
        bench::ResetPeakLiveBytes();
        const bench::AllocScope scope;
        bench::LevelPlay play;
        std::string error;
        if (!play.Start(kLevel, error) || !play.PlayToEnd() || !play.Won()) {
            state.SkipWithError(error.empty() ? "the play was not won" : error.c_str());
            return;
        }
        steps = play.Steps();
        play.End();
        allocations = scope.Allocations();
        if (firstPeak < 0) firstPeak = bench::PeakLiveBytes() - before;
    }
    if (freshFile) {
        if (std::FILE* f = std::fopen(freshFile, "w")) {
            std::fprintf(f, "%lld %ld\n", static_cast<long long>(firstPeak), gameRss);
            std::fclose(f);
        }
        return;
    }
    constexpr double kMB = 1024.0 * 1024.0;
    const FreshFigures fresh = MeasureInFreshProcess();
    state.counters["peak_heap_MB"] = fresh.heapPeak < 0 ? -1.0 : static_cast<double>(fresh.heapPeak) / kMB;
    state.counters["allocs_per_play"] = static_cast<double>(allocations);
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["game_peak_rss_MB"] = fresh.gameRssKb < 0 ? -1.0 : static_cast<double>(fresh.gameRssKb) * 1024.0 / kMB;
}
BENCHMARK(BM_Tutorial1PlayMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
