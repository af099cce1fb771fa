// The gameplay HUD's per-frame cost: the bundled template ticked against a round whose counters
// move every few frames, with two currency bars, against the floor of reading the same counters.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "AllocCounter.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/serialize/Instantiate.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "level_objects/ZBLevelContext.h"
#include "level_ui/ZBUIBarWithNumber.h"
#include "level_ui/ZBUIGameplay.h"
#include "core/CurrencyTypes.h"
#include "profile/ZBPlayerProfile.h"

namespace {

// A round's counters as a frame sees them: a death, an arrival or a path change every few frames.
void MoveRound(ZBGameManager& gm, int frame) {
    ZBTeamStats& team = gm.gameStats->teamStats[0];
    if (frame % 7 == 0) team.deadPawns += 1;
    if (frame % 11 == 0) team.pawnsAtGoal += 1;
    if (frame % 13 == 0) team.cumulativeDeadPlodlets += 1;
    if (frame % 17 == 0) gm.efficiencyPaths = static_cast<float>(frame % 100) * 0.01f;
}

void BM_HudTick(benchmark::State& state) {
    engine::SceneManager::Reset();
    ZBLevelContext::Scope level;
    engine::Resources::SetDataRoot(ZB_BENCH_DATA_DIR);
    engine::Resources::ClearCache();
    ZBPlayerProfile profile;
    profile.inventory.Validate();
    ZBPlayerProfile::ScopedCurrent current{profile};

    engine::GameObject* root = engine::GameObject::Create("Root");
    root->SetActive(false);  // the root's fields, without a level's start
    ZBGameManager* gm = root->AddComponent<ZBGameManager>();
    ZBLevelContext::Current().gameManager = gm;
    gm->gameStats = std::make_unique<ZBGameStats>();
    gm->gameStats->teamStats.resize(1);

    const engine::GameObject* hudTemplate = engine::Resources::LoadTemplate("UI/Gameplay");
    if (!hudTemplate) {
        state.SkipWithError("UI/Gameplay did not load");
        return;
    }
    ZBUIGameplay* hud = engine::Instantiate(*hudTemplate)->GetComponent<ZBUIGameplay>();
    for (CurrencyTypes type : {CurrencyTypes::Coins, CurrencyTypes::Energy}) {
        engine::GameObject* go = engine::GameObject::Create("Bar", hud->gameObject()->transform());
        hud->currencyBars.push_back({type, go->AddComponent<ZBUIBarWithNumber>(), false});
    }
    hud->EarlyInit(gm);
    hud->Init(gm);
    hud->StartGame();
    int frame = 0;
    for (int i = 0; i < 200; ++i) {  // warm the labels' strings
        MoveRound(*gm, ++frame);
        hud->Tick(0.016f);
    }

    // The floor: the counters read and compared with what was shown, nothing written.
    constexpr int kFloorRuns = 200000;
    int shown = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < kFloorRuns; ++r) {
        MoveRound(*gm, ++frame);
        const ZBTeamStats& team = gm->gameStats->teamStats[0];
        const int now = team.deadPawns + team.pawnsAtGoal + team.cumulativeDeadPlodlets +
                        static_cast<int>(gm->efficiencyPaths * 100.0f) +
                        profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins);
        shown = now != shown ? now : shown + 1;
        benchmark::DoNotOptimize(shown);
    }
    const double floor = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kFloorRuns;

    bench::AllocScope allocs;
    uint64_t allocsOnQuietFrames = 0;
    const auto t1 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const bool quiet = ++frame % 7 != 0 && frame % 11 != 0 && frame % 13 != 0 && frame % 17 != 0;
        MoveRound(*gm, frame);
        const uint64_t before = bench::AllocTotalsNow().allocations;
        hud->Tick(0.016f);
        if (quiet) allocsOnQuietFrames += bench::AllocTotalsNow().allocations - before;
    }
    const double perTick = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count() /
                           static_cast<double>(state.iterations());
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ns_per_frame"] = perTick * 1e9;
    state.counters["x_floor"] = floor > 0 ? perTick / floor : 0.0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs.Allocations()) / iterations;
    // Frames where no counter moved: only the streak label's timed reset writes (and allocates) then.
    state.counters["allocs_quiet_frames"] = static_cast<double>(allocsOnQuietFrames);
    engine::SceneManager::Reset();
}
BENCHMARK(BM_HudTick);

}  // namespace
