// Cost of one fixed step of a level with many pawns in play: the level root's whole step
// (physics, registry, pawn step, recount). Later pawn work is held to these numbers.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "core/ZBGlobals.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "level/ZBGameManager.h"
#include "level/ZBWorldManager.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBSpawner.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

std::filesystem::path SourceRoot() { return std::filesystem::path(__FILE__).parent_path().parent_path(); }

ZBSpawner* SpawnerNamed(std::string_view name) {
    for (const auto& ref : ZBWorldManager::spawners)
        if (ZBSpawner* s = ref.Get(); s && s->gameObject()->name == name) return s;
    return nullptr;
}

// The pawns level, set up and past its intro, with count team-0 pawns put in play through
// the round spawner's own release path. Null on failure, with the reason in error.
ZBGameManager* StartLevelWithPawns(int count, std::string& error) {
    const std::filesystem::path prefs = std::filesystem::temp_directory_path() / "zb_bench_prefs";
    std::filesystem::create_directories(prefs);
    engine::Prefs::SetDirectory(prefs.string());
    engine::Prefs::SetInt("PERFORMANCE_CHECK", 1);
    engine::Log::SetQuiet(true);

    engine::ApplicationSettings settings;
    settings.dataRoot = (SourceRoot() / "data").string();
    settings.startScene = "scenes/Levels/Pawns";
    settings.frameTime = kFrame;
    if (!engine::Application::Begin(settings, error)) return nullptr;
    ZBGameManager* gm = ZBGameManager::instance;
    for (int i = 0; i < 300 && gm && !gm->setup; ++i) engine::Application::RunFrame(kFrame);
    if (!gm || !gm->setup) {
        error = "the level did not finish its set-up";
        return nullptr;
    }
    while (gm->time < gm->introTime) engine::Application::RunFrame(kFrame);
    engine::Application::RunFrame(kFrame);

    ZBSpawner* round = SpawnerNamed("RoundSpawner");
    if (!round) {
        error = "the level has no RoundSpawner";
        return nullptr;
    }
    // Only the pawns placed here take part: the level's own releases stop.
    for (const auto& ref : ZBWorldManager::spawners)
        if (ZBSpawner* s = ref.Get()) {
            s->canSpawn = false;
            s->spawnQueue.clear();
        }
    // Hundreds of pawns crowd the spawn cells; the crowding warning is expected here.
    const engine::Log::Sink previous = engine::Log::SetSink([](const engine::LogEntry&) {});
    for (int i = 0; i < count; ++i)
        if (ZBPawn* pawn = round->CreatePawn(true, engine::Vector3::zero, ZBPawnType::PawnBasic, 0))
            for (iSpawnerCallbackReceiver* user : round->callbackUsers) user->OnSpawnedPawn(pawn);
    engine::Log::SetSink(previous);
    return gm;
}

void EndLevel() {
    engine::Application::End();
    engine::Prefs::SetDirectory("");
}

void BM_PawnFixedStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::string error;
    ZBGameManager* gm = StartLevelWithPawns(count, error);
    if (!gm) {
        state.SkipWithError(error.c_str());
        EndLevel();
        return;
    }
    const float step = ZBGlobals::timestep();
    for (auto _ : state) gm->FixedTick(step);
    state.counters["pawns"] = static_cast<double>(count);
    state.counters["steps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    EndLevel();
}
BENCHMARK(BM_PawnFixedStep)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace
