// Loading a board scene of tiles with a point of interest over each, at a size and at eight
// times it: the load, with its checks, must grow with the objects, so the time per object at
// the large size over that at the small one (the counter "growth") stays near 1. A check that
// compared every point with every tile showed a growth of 4 here, and more at larger sizes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

namespace fs = std::filesystem;

fs::path Root() { return fs::temp_directory_path() / "zb-bench-board-scene"; }

// Tiles on the 4-unit grid, and a point 1.5 above each: every point has its ground.
std::string WriteScene(int tiles) {
    const std::string name = "scenes/Board" + std::to_string(tiles);
    std::FILE* f = std::fopen((Root() / (name + ".scene.json")).c_str(), "w");
    if (!f) return name;
    std::fputs("{\"objects\": [", f);
    for (int i = 0; i < tiles; ++i) {
        const int x = 4 * (i % 300) + 2;
        const int z = 4 * (i / 300) + 2;
        std::fprintf(f,
                     "%s{\"name\": \"T%d\", \"position\": [%d, 0, %d], \"components\": [{\"type\": \"ZBTile\"}]},"
                     "{\"name\": \"P%d\", \"position\": [%d, 1.5, %d], "
                     "\"components\": [{\"type\": \"ZBPointOfInterestForPawns\"}]}",
                     i ? "," : "", i, x, z, i, x, z);
    }
    std::fputs("]}", f);
    std::fclose(f);
    return name;
}

// Seconds per object for one load and teardown of the scene.
double SecondsPerObject(const std::string& scene, int objects, bool& ok) {
    engine::SceneManager::Reset();
    const auto start = std::chrono::steady_clock::now();
    ok = engine::SceneManager::LoadScene(scene).ok && ok;
    engine::SceneManager::Reset();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / objects;
}

void BM_BoardSceneLoadGrowth(benchmark::State& state) {
    const int small = static_cast<int>(state.range(0));
    fs::create_directories(Root() / "scenes");
    fs::remove(Root() / "resources");
    fs::create_directory_symlink(fs::path(ZB_BENCH_DATA_DIR) / "resources", Root() / "resources");
    const std::string smallScene = WriteScene(small);
    const std::string largeScene = WriteScene(8 * small);
    const std::string previous = engine::Resources::DataRoot();
    engine::Resources::SetDataRoot(Root().string());
    engine::Log::SetQuiet(true);  // bare tiles say they have no neighbours
    double smallSeconds = 0.0;
    double largeSeconds = 0.0;
    bool ok = true;
    for (auto _ : state) {
        smallSeconds += SecondsPerObject(smallScene, 2 * small, ok);
        largeSeconds += SecondsPerObject(largeScene, 16 * small, ok);
    }
    engine::Log::SetQuiet(false);
    engine::Resources::SetDataRoot(previous);
    if (!ok) state.SkipWithError("a scene did not load");
    const double iterations = static_cast<double>(state.iterations());
    state.counters["us_per_object_small"] = 1e6 * smallSeconds / iterations;
    state.counters["us_per_object_large"] = 1e6 * largeSeconds / iterations;
    state.counters["growth"] = largeSeconds / smallSeconds;
}
BENCHMARK(BM_BoardSceneLoadGrowth)->Arg(2500)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
