// Registering N targets with a level, as its loading and a round of pooled pawns do: each
// target once, then each again (a pawn released again registers again and must be refused).
// Floor in the same run: appending N handles to a plain vector. time_per_target should stay
// flat as N grows; a search of the list per registration makes it grow with N.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

#include "FloorRatio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "level_objects/ZBLevelContext.h"
#include "level/ZBWorldManager.h"
#include "pawns/ZBTarget.h"

namespace {

struct RegistryTimes {
    std::map<int, double> registry, floor;  // seconds per target, by target count
    ~RegistryTimes() {
        for (const auto& [count, seconds] : registry)
            if (auto f = floor.find(count); f != floor.end() && f->second > 0.0)
                std::printf("\nTarget registry, %d targets: %.1f ns a target, floor %.1f ns, ratio %.1f\n", count,
                            seconds * 1e9, f->second * 1e9, seconds / f->second);
        std::fflush(stdout);
    }
};

RegistryTimes& RegistryTable() {
    static RegistryTimes t;
    return t;
}

std::vector<ZBTarget*> MakeTargets(int count) {
    std::vector<ZBTarget*> targets;
    targets.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) targets.push_back(engine::GameObject::Create("T")->AddComponent<ZBTarget>());
    return targets;
}

void BM_TargetRegistry(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::SceneManager::Reset();
    const std::vector<ZBTarget*> targets = MakeTargets(count);
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        ZBLevelContext::Reset();
        state.ResumeTiming();
        const bench::LoopClock clock;
        for (ZBTarget* t : targets) ZBLevelContext::Current().RegisterNewZBTarget(t);
        for (ZBTarget* t : targets) ZBLevelContext::Current().RegisterNewZBTarget(t);
        seconds += clock.Seconds();
    }
    benchmark::DoNotOptimize(ZBLevelContext::Current().allZBTargets.size());
    RegistryTable().registry[count] = seconds / (static_cast<double>(state.iterations()) * count);
    ZBLevelContext::Reset();
    engine::SceneManager::Reset();
}
BENCHMARK(BM_TargetRegistry)->Arg(1000)->Arg(10000)->Arg(100000)->ArgName("targets")->Unit(benchmark::kMillisecond);

void BM_TargetRegistryFloor(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::SceneManager::Reset();
    const std::vector<ZBTarget*> targets = MakeTargets(count);
    double seconds = 0.0;
    for (auto _ : state) {
        std::vector<engine::Ref<ZBTarget>> list;
        const bench::LoopClock clock;
        for (ZBTarget* t : targets) list.emplace_back(t);
        seconds += clock.Seconds();
        benchmark::DoNotOptimize(list.data());
    }
    RegistryTable().floor[count] = seconds / (static_cast<double>(state.iterations()) * count);
    ZBLevelContext::Reset();
    engine::SceneManager::Reset();
}
BENCHMARK(BM_TargetRegistryFloor)->Arg(1000)->Arg(10000)->Arg(100000)->ArgName("targets")->Unit(benchmark::kMillisecond);

}  // namespace
