// The profile document written and read whole by our writer and reader, against a plain
// nlohmann dump and parse of the same document in the same run. Ours does more (every key
// checked against the record tables, references looked up in the catalogue), and should
// still stay within 1.2x of the plain dump and parse.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "FloorRatio.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/serialize/Json.h"
#include "profile/document/ZBProfileDocument.h"

namespace {

// Measures how long a profile takes to become JSON text and come back. BigProfile builds one large
// profile on first use, and the benchmarks share it. The two round-trip benchmarks each leave
// their mean seconds in Table(), whose destructor prints the ratio as the program exits; the
// write-only and read-only ones report just their own times.
const std::string kFixtures = std::string(ZB_BENCH_DATA_DIR) + "/../tests/fixtures/profile_document";

struct Times {
    double ours = 0.0;
    double plain = 0.0;
    size_t bytes = 0;
    ~Times() {
        // A filtered run that skips either round trip leaves its time at 0, so no ratio is printed
        // and nothing is divided by zero. The negated test also turns away NaN.
        if (!(ours > 0.0) || !(plain > 0.0)) return;
        std::printf("\nProfile document (%zu bytes), write and read over nlohmann dump and parse (same run):\n", bytes);
        std::printf("  ours %8.1f us  nlohmann %8.1f us  ratio %5.2f (target 1.20 or less)\n", ours * 1e6, plain * 1e6,
                    ours / plain);
        std::fflush(stdout);
    }
};

Times& Table() {
    // Destroyed at program exit, after the benchmarks have run, which is what makes the summary
    // come last.
    static Times t;
    return t;
}

// The golden full profile grown to a late-game size: every level played, many cards and
// buildings.
const ZBPlayerProfile& BigProfile() {
    static const ZBPlayerProfile profile = [] {
        engine::Log::SetQuiet(true);
        engine::Resources::SetDataRoot(kFixtures);
        std::ifstream in(kFixtures + "/full_profile.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ZBPlayerProfile p;
        std::string error;
        if (!ZBProfileDocument::ReadDocument(text.str(), "profile", p, error))
            std::fprintf(stderr, "%s\n", error.c_str());
        // The templates come from this untouched copy, so growing p never changes what is being
        // repeated.
        const ZBPlayerProfile small = p;
        for (int i = 0; i < 240; ++i) {
            ZBPlayerLevelProgression level = small.levelsProgress.front();
            // Twelve levels to an island: i = 0 gives Island0_Level0 and i = 239 gives
            // Island19_Level11, so the 240 added names are all distinct.
            level.name = "Island" + std::to_string(i / 12) + "_Level" + std::to_string(i % 12);
            level.efficiency = 0.37f + static_cast<float>(i) * 0.0031f;
            level.cumulativeTimeSpendedOnLevel = 11.3f * static_cast<float>(i + 1);
            // The LL suffix makes the product 64-bit; at i = 239 it is 20649629397, too large for
            // 32 bits.
            level.completeLevelTime += i * 86400123LL;
            p.levelsProgress.push_back(level);
        }
        for (int i = 0; i < 40; ++i) p.upgrades.push_back(small.upgrades.front());
        for (int i = 0; i < 20; ++i) {
            p.chestInMapProgress.push_back(small.chestInMapProgress.front());
            p.statuesInMapProgress.push_back(small.statuesInMapProgress.front());
            p.bonus3DInMapProgress.push_back(small.bonus3DInMapProgress.front());
            p.barrierInMapProgress.push_back(small.barrierInMapProgress.front());
        }
        engine::Log::SetQuiet(false);
        return p;
    }();
    return profile;
}

void BM_ProfileDocument_OursWriteRead(benchmark::State& state) {
    // Fetched before the log is silenced, because the first call to BigProfile ends by turning
    // quiet off again.
    const ZBPlayerProfile& profile = BigProfile();
    engine::Log::SetQuiet(true);
    std::string error;
    size_t bytes = 0;
    bench::LoopClock clock;
    for (auto _ : state) {
        const std::string text = ZBProfileDocument::WriteDocument(profile);
        // A new profile each pass, so nothing read earlier carries over; building and destroying
        // it is part of the measured time.
        ZBPlayerProfile read;
        const bool ok = ZBProfileDocument::ReadDocument(text, "profile", read, error);
        benchmark::DoNotOptimize(ok);
        bytes = text.size();
    }
    // The library may call this function several times with growing iteration counts; each call
    // overwrites the entry, so the last one is what gets printed.
    Table().ours = clock.Seconds() / static_cast<double>(state.iterations());
    Table().bytes = bytes;
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_ProfileDocument_OursWriteRead)->Unit(benchmark::kMicrosecond);

void BM_ProfileDocument_NlohmannDumpParse(benchmark::State& state) {
    // Parsed from our writer's own output, so both sides handle the same content.
    const engine::Json document = engine::Json::parse(ZBProfileDocument::WriteDocument(BigProfile()));
    size_t bytes = 0;
    bench::LoopClock clock;
    for (auto _ : state) {
        const std::string text = document.dump();
        // With exceptions off, bad text would yield a discarded value rather than a throw.
        engine::Json read = engine::Json::parse(text, nullptr, false);
        benchmark::DoNotOptimize(read);
        bytes = text.size();
    }
    Table().plain = clock.Seconds() / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_ProfileDocument_NlohmannDumpParse)->Unit(benchmark::kMicrosecond);

void BM_ProfileDocument_OursWrite(benchmark::State& state) {
    const ZBPlayerProfile& profile = BigProfile();
    for (auto _ : state) benchmark::DoNotOptimize(ZBProfileDocument::WriteDocument(profile));
}
BENCHMARK(BM_ProfileDocument_OursWrite)->Unit(benchmark::kMicrosecond);

void BM_ProfileDocument_OursRead(benchmark::State& state) {
    // Writing happens once, outside the loop, so only reading is timed. It also builds the profile
    // before quiet is set.
    const std::string text = ZBProfileDocument::WriteDocument(BigProfile());
    engine::Log::SetQuiet(true);
    std::string error;
    for (auto _ : state) {
        ZBPlayerProfile read;
        benchmark::DoNotOptimize(ZBProfileDocument::ReadDocument(text, "profile", read, error));
    }
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_ProfileDocument_OursRead)->Unit(benchmark::kMicrosecond);

}  // namespace
