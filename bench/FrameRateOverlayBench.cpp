// The frame-rate overlay's per-frame cost, shown (memory label included) and hidden, against
// the floor of its ring: twenty floats summed.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

#include "AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "menus/ZBUIFrameRateController.h"

namespace {

// Times Tick called directly on a hand-built controller, with no frame loop running, then divides
// that time by a floor measured in the same run, so both figures come from the same machine and
// build.
void BM_FrameRateOverlayTick(benchmark::State& state) {
    const bool shown = state.range(0) != 0;
    engine::SceneManager::Reset();
    engine::GameObject* go = engine::GameObject::Create("ZBFrameRate");
    auto* fps = go->AddComponent<ZBUIFrameRateController>();
    fps->frameRateTxt = engine::GameObject::Create("Fps", go->transform())->AddComponent<engine::ui::Text>();
    fps->miliSecondsTxt = engine::GameObject::Create("Ms", go->transform())->AddComponent<engine::ui::Text>();
    fps->memoryTxt = engine::GameObject::Create("Memory", go->transform())->AddComponent<engine::ui::Text>();
    ZBUIFrameRateController::enabledFps = shown;
    // The deltas cycle through 16, 17 and 18 ms. These ticks come before either clock starts, so
    // first-use costs stay out of both figures.
    for (int i = 0; i < 40; ++i) fps->Tick(0.016f + 0.001f * static_cast<float>(i % 3));  // warm the strings

    std::array<float, ZBUIFrameRateController::NUM_SMOOTH_SAMPLES> ring{};
    constexpr int kFloorRuns = 200000;
    const auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < kFloorRuns; ++r) {
        // One slot is overwritten per run, wrapping at the ring's size, and the whole ring is then
        // summed afresh.
        ring[r % ring.size()] = 0.016f;
        float sum = 0.0f;
        for (float t : ring) sum += t;
        // Without this the sum is unused and the compiler could drop the loop, leaving a floor
        // near zero.
        benchmark::DoNotOptimize(sum);
    }
    const double floor = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kFloorRuns;

    // Opened after the setup and warm-up, so their allocations are not counted.
    bench::AllocScope allocs;
    const auto t1 = std::chrono::steady_clock::now();
    int frame = 0;
    for (auto _ : state) {
        // The increment comes first, so the timed deltas run 17, 18, 16 ms and repeat.
        fps->Tick(0.016f + 0.001f * static_cast<float>(++frame % 3));
        benchmark::DoNotOptimize(fps->statFps);
    }
    const double perTick = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count() /
                           static_cast<double>(state.iterations());
    state.counters["ns_per_frame"] = perTick * 1e9;
    // A tick of 200 ns over a floor of 10 ns gives 20; a floor of zero reports 0 instead of
    // dividing by it.
    state.counters["x_floor"] = floor > 0 ? perTick / floor : 0.0;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs.Allocations()) / static_cast<double>(state.iterations());
    // The flag is static and outlives the scene, so it is cleared for whatever runs next in this
    // process.
    ZBUIFrameRateController::enabledFps = false;
    engine::SceneManager::Reset();
}
BENCHMARK(BM_FrameRateOverlayTick)->Arg(0)->Arg(1)->ArgNames({"shown"});

}  // namespace
