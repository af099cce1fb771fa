// Baking the neighbours of a board of unbaked cells, as a level made of cell templates does
// when it loads: every tile looks up the tiles around it, so the bake must grow with the
// cells, not with their square (time per cell stays flat).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/ZBTileBaker.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/serialize/Instantiate.h"
#include "engine/core/Transform.h"

namespace {

// A square board of copies of a lane's first cell, one cell (4 units) apart. The bake
// writes every record afresh, so what the copies carry does not matter.
bool MakeBoard(int cells) {
    engine::SceneManager::Reset();
    engine::Resources::ClearCache();  // its templates went with the reset
    const auto loaded = engine::SceneManager::LoadScene("scenes/Boards/Lane");
    if (!loaded.ok) return false;
    engine::GameObject* cell = engine::SceneManager::ActiveScene().Find("Board/Cell0");
    if (!cell) return false;
    engine::Transform* board = cell->transform()->parent();
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(cells))));
    // Only the copies stay: the lane's own cells would overlap them.
    std::vector<engine::GameObject*> lane;
    for (int i = 0; i < board->childCount(); ++i) lane.push_back(board->GetChild(i)->gameObject());
    for (int i = 0; i < cells; ++i) {
        engine::GameObject* made = engine::Instantiate(*cell, board);
        made->name = "Copy" + std::to_string(i);
        made->transform()->SetPosition(
            {4.0f * static_cast<float>(i % side) + 2.0f, 0.0f, 4.0f * static_cast<float>(i / side) - 1000.0f});
    }
    for (engine::GameObject* go : lane) engine::DestroyImmediate(go);
    return true;
}

void BM_BakeUnbakedCells(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    engine::ApplicationSettings settings;
    settings.dataRoot = ZB_BENCH_DATA_DIR;
    std::string error;
    if (!engine::Application::Begin(settings, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Log::SetQuiet(true);
    for (auto _ : state) {
        state.PauseTiming();
        if (!MakeBoard(cells)) {
            state.SkipWithError("the lane board did not load");
            break;
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(ZBTileBaker::BakeActiveScene());
    }
    engine::Application::End();
    state.SetComplexityN(cells);
    state.counters["time_per_cell"] = benchmark::Counter(static_cast<double>(state.iterations()) * cells,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BakeUnbakedCells)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
