// A bundled level loaded as `zb play` loads it, as a whole process: start-up, the level's scene,
// templates, assets and models, and its round set up, then one step (`--seconds 0.02`). The
// floor is the same binary doing nothing (`zb --help`): starting the process, linking it and
// registering its types. Both are timed in CPU (user + system) over the same iterations, so a
// busy machine moves them alike; x_floor is the load's multiple of the floor. The peak
// resident sets compare with each other only: a child's starts from this process's own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace {

void BM_LevelLoadProcess(benchmark::State& state, const char* level) {
    const std::string game = ZB_BENCH_GAME_BINARY;
    const std::string data = std::filesystem::path(ZB_BENCH_DATA_DIR).string();
    double loadCpu = 0.0, floorCpu = 0.0;
    long loadRss = 0, floorRss = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        const bench::ChildCost floor = bench::RunChild({game, "--help"});
        const bench::ChildCost load = bench::RunChild({game, "play", level, "--data", data, "--seconds", "0.02"});
        if (!floor.ok || !load.ok) {
            state.SkipWithError("zb did not run, or the level did not load");
            return;
        }
        floorCpu += floor.cpuSeconds;
        loadCpu += load.cpuSeconds;
        floorRss = std::max(floorRss, floor.peakRssKb);
        loadRss = std::max(loadRss, load.peakRssKb);
        ++runs;
    }
    if (runs == 0) return;
    const double n = static_cast<double>(runs);
    state.counters["load_cpu_ms"] = loadCpu * 1e3 / n;
    state.counters["floor_cpu_ms"] = floorCpu * 1e3 / n;
    state.counters["x_floor"] = floorCpu > 0.0 ? loadCpu / floorCpu : 0.0;
    state.counters["load_peak_rss_MB"] = static_cast<double>(loadRss) / 1024.0;
    state.counters["floor_peak_rss_MB"] = static_cast<double>(floorRss) / 1024.0;
}
BENCHMARK_CAPTURE(BM_LevelLoadProcess, Tutorial1, "Tutorial1")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_LevelLoadProcess, Temperature, "Temperature")->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
