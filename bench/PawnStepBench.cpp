// Cost of one fixed step of a level with many pawns in play: the level root's whole step
// (physics, registry, pawn step, recount). Later pawn work is held to these numbers:
// time_per_pawn should stay flat from 50 to 800 pawns.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/ZBBoardLevel.h"
#include "AllocCounter.h"
#include "CrowdLayout.h"
#include "FloorRatio.h"
#include "ChildProcess.h"
#include "board/ZBGround.h"
#include "board/ZBLevelConstructor.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "board/ZBGroundDefinition.h"
#include "ai/ZBPawnAI.h"
#include "core/ZBAttributeController.h"
#include "core/ZBGlobals.h"
#include "core/ZBStatsList.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/serialize/Instantiate.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "level/ZBGameManager.h"
#include "core/ZBRoundState.h"
#include "level_objects/ZBLevelContext.h"
#include "level/ZBWorldManager.h"
#include "menus/ZBUIFrameRateController.h"
#include "core/ZBLayer.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnAttackMelee.h"
#include "pawns/ZBPawnAttackRanged.h"
#include "pawns/ZBPresetAttackMelee.h"
#include "pawns/ZBPawnCaronte.h"
#include "pawns/ZBPawnGorgon.h"
#include "pawns/ZBPawnSkeleton.h"
#include "pawns/ZBPawnSpectralForm.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBProjectile.h"
#include "pawns/ZBProjectileSystem.h"
#include "engine/physics/Rigidbody.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "level_objects/ZBPhysicsHazard.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;
// Steps run before the clock starts, so pools and buffers have grown to the crowd's needs and
// the counts below are the steady state's.
constexpr int kWarmUpSteps = 30;

constexpr float kBoardDepth = 4.0f;  // the board is one cell deep along z

ZBSpawner* SpawnerNamed(std::string_view name) {
    for (const auto& ref : ZBLevelContext::Current().spawners)
        if (ZBSpawner* s = ref.Get(); s && s->gameObject()->name == name) return s;
    return nullptr;
}

// The pawns level, set up and past its intro, with count team-0 pawns put in play through
// the round spawner's own release path. Null on failure, with the reason in error. Played as
// a headless play is, with pawns made without their looks, unless looks.
ZBGameManager* StartLevelWithPawns(int count, std::string& error, bool looks = false) {
    const std::filesystem::path prefs = std::filesystem::temp_directory_path() / "zb_bench_prefs";
    std::filesystem::create_directories(prefs);
    engine::Prefs::SetDirectory(prefs.string());
    ZBUIFrameRateController::MarkQualityCheckDone();
    engine::Log::SetQuiet(true);

    engine::ApplicationSettings settings;
    settings.dataRoot = ZB_BENCH_DATA_DIR;
    settings.startScene = "scenes/Levels/Pawns";
    settings.frameTime = kFrame;
    settings.presented = looks;
    if (!engine::Application::Begin(settings, error)) return nullptr;
    ZBGameManager* gm = ZBGameManager::Instance();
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
    for (const auto& ref : ZBLevelContext::Current().spawners)
        if (ZBSpawner* s = ref.Get()) {
            s->canSpawn = false;
            s->spawnQueue.clear();
        }
    // The first pawn comes through the spawner's own grid, which gives the standing height.
    const engine::Log::Sink previous = engine::Log::SetSink([](const engine::LogEntry&) {});
    float y = 0.0f;
    for (int i = 0; i < count; ++i) {
        ZBPawn* pawn = round->CreatePawn(i == 0, bench::crowd::Spot(i, y), ZBPawnType::PawnBasic, 0);
        if (!pawn) continue;
        if (i == 0) {
            y = pawn->physicPosition().y;
            pawn->SetPosition(bench::crowd::Spot(0, y), true);
            // A placement, not a move: the locomotion starts from here, as after a teleport
            // (else its first step warns that the position changed behind its back).
            if (ZBPawnMovement* movement = pawn->movement.Get()) movement->pawnStartPosition = pawn->physicPosition();
        }
        for (iSpawnerCallbackReceiver* user : round->callbackUsers) user->OnSpawnedPawn(pawn);
    }
    engine::Log::SetSink(previous);
    // Beyond the board's depth the grid stands on a floor level with the cells' tops, on the
    // cells' layer and walkable like them (a ground of their definition, with no tiles), so
    // every pawn stands instead of falling out of the level.
    const float gridDepth = bench::crowd::Depth(count);
    if (gridDepth > kBoardDepth) {
        engine::GameObject* floor = engine::GameObject::Create("BenchFloor");
        floor->layer = 9;
        floor->transform()->SetPosition({10.0f, 0.0f, (kBoardDepth + gridDepth + 1.0f) * 0.5f});
        auto* box = floor->AddComponent<engine::BoxCollider>();
        box->size = {20.0f, 2.0f, gridDepth + 1.0f - kBoardDepth};
        std::vector<ZBGround*> grounds;
        engine::SceneManager::ActiveScene().FindObjectsOfType(grounds);
        for (ZBGround* cell : grounds)
            if (cell->groundDefinition) {
                floor->AddComponent<ZBGround>()->groundDefinition = cell->groundDefinition;
                break;
            }
    }
    return gm;
}

void EndLevel() {
    engine::Application::End();
    engine::Prefs::SetDirectory("");
}

// A level that cannot start skips the bench with its reason.
ZBGameManager* StartLevelOrSkip(benchmark::State& state, int count) {
    std::string error;
    ZBGameManager* gm = StartLevelWithPawns(count, error);
    if (!gm) {
        state.SkipWithError(error.c_str());
        EndLevel();
    }
    return gm;
}

// Every pawn wants to walk a small circle at its speed, all in step (at 2.5 units a second
// the circle's radius is 0.42), so the grid sways in place: no pawn walks off and the
// density stays the same.
void WishWalk(const std::vector<ZBPawnMovement*>& movements, int stepIndex, float step) {
    const float angle = 6.0f * static_cast<float>(stepIndex) * step;  // 6 radians per second
    const engine::Vector3 dir(std::cos(angle), 0.0f, std::sin(angle));
    for (ZBPawnMovement* move : movements) move->desiredVelocity = dir * move->speed;
}

// A brawl in the crowd: every fourth pawn fights with the shipped melee defaults and every
// other pawn is an enemy too tough to fall while the clock runs, so strikes keep landing.
void MakeBrawl(ZBSpawner& round) {
    int i = 0;
    for (const auto& ref : round.pawns) {
        ZBPawn* pawn = ref.Get();
        if (!pawn) continue;
        const int slot = i++;
        if (slot % 2 == 1) {
            pawn->faction = ZBFaction::Hostile;
            pawn->lifeController->currentLife = 1 << 30;
            continue;
        }
        if (slot % 4 != 0) continue;
        auto* attack = pawn->gameObject()->AddComponent<ZBPawnAttackMelee>();
        attack->preset = ZBPresetAttackMelee::Get();
        attack->layerDamage = engine::LayerMask::FromLayer(ZBLayer::Pawn);
        pawn->melee = attack;
        pawn->ResetPawn();
    }
}

// Nine more copies of the level's board, side by side along -z (away from the crowd, which
// stands at z > 0), registered as the level's own: ten times the tiles, the same pawns.
void WidenBoardTenfold() {
    std::vector<ZBTileGroup*> groups;
    engine::SceneManager::ActiveScene().FindObjectsOfType(groups, true);
    std::vector<engine::GameObject*> roots;  // the outermost groups: copying one copies its inner ones
    for (ZBTileGroup* g : groups) {
        bool inner = false;
        for (engine::Transform* t = g->transform()->parent(); t && !inner; t = t->parent())
            inner = t->GetComponent<ZBTileGroup>() != nullptr;
        if (!inner) roots.push_back(g->gameObject());
    }
    for (int copy = 1; copy < 10; ++copy)
        for (engine::GameObject* go : roots) {
            engine::GameObject* made = engine::Instantiate(*go, go->transform()->parent(), false);
            made->transform()->SetPosition(go->transform()->position() -
                                           engine::Vector3(0.0f, 0.0f, kBoardDepth * 2.0f * static_cast<float>(copy)));
        }
    if (ZBLevelConstructor* builder = ZBTilesUtils::LevelConstructor(ZBBoardLevel::Current())) builder->FindTiles();
    ZBWorldManager::FindSurfaceTiles(ZBLevelContext::Current());
}

// range(0): pawns; range(1): 0 for locomotion alone (the bench writes every wish), 1 with
// each pawn's behaviour tree running, its goal where it stands so the crowd keeps its density,
// 2 as 1 with the melee brawl, 3 as 1 on a board of ten times the tiles (its step should
// cost about what 1's does: nothing a pawn does per step may scan the board).
void BM_PawnFixedStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool withAI = state.range(1) != 0;
    ZBGameManager* gm = StartLevelOrSkip(state, count);
    if (!gm) return;
    if (state.range(1) == 3) WidenBoardTenfold();
    std::vector<ZBPawnMovement*> movements;
    if (state.range(1) == 2) {
        MakeBrawl(*SpawnerNamed("RoundSpawner"));
        // Attacks move only in a running round; nothing here ends it.
        gm->gameState = ZBGameState::Running;
    }
    // The trees of a team-0 spawner's pawns wait until the player sends them.
    if (withAI) SpawnerNamed("RoundSpawner")->alreadySendedUnits = true;
    for (const auto& ref : SpawnerNamed("RoundSpawner")->pawns)
        if (ZBPawn* pawn = ref.Get())
            if (ZBPawnMovement* move = pawn->movement.Get()) {
                if (ZBPawnAI* ai = pawn->ai2.Get()) {
                    if (withAI) ai->SetGoal(pawn->physicPosition(), true);
                    else ai->behaviourTree.reset();
                }
                if (!withAI) movements.push_back(move);
            }
    const float step = ZBGlobals::timestep();
    int stepIndex = 0;
    for (; stepIndex < kWarmUpSteps; ++stepIndex) {
        WishWalk(movements, stepIndex, step);
        gm->FixedTick(step);
    }
    const bool sites = bench::alloc_sites::Wanted();
    bench::alloc_sites::Clear();
    bench::alloc_sites::SetRecording(sites);
    const bench::AllocScope allocs;
    const bench::LoopClock clock;
    for (auto _ : state) {
        WishWalk(movements, stepIndex++, step);
        gm->FixedTick(step);
    }
    bench::RecordStep(count, static_cast<int>(state.range(1)), clock.Seconds(), static_cast<double>(state.iterations()));
    bench::alloc_sites::SetRecording(false);
    const double allocsPerStep =
        static_cast<double>(allocs.Allocations()) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["pawns"] = static_cast<double>(count);
    if (state.range(1) == 2) {
        // Enemies struck at least once: shows the brawl really fought.
        int struck = 0;
        for (const auto& ref : SpawnerNamed("RoundSpawner")->pawns)
            if (const ZBPawn* pawn = ref.Get(); pawn && pawn->faction == ZBFaction::Hostile)
                struck += pawn->lifeController->currentLife < (1 << 30);
        state.counters["enemies_struck"] = struck;
    }
    state.counters["steps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Flat across the pawn counts when a step grows linearly with them.
    state.counters["time_per_pawn"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Zero in steady state when no pawn allocates in its step.
    state.counters["allocs_per_step"] = allocsPerStep;
    state.counters["allocs_per_pawn_step"] = allocsPerStep / count;
    if (sites)
        bench::alloc_sites::Print((std::to_string(count) + " pawns, a step").c_str(),
                                  static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)));
    EndLevel();
}
BENCHMARK(BM_PawnFixedStep)
    ->ArgNames({"pawns", "ai"})
    ->ArgsProduct({{50, 200, 800}, {0, 1, 2, 3}})
    ->Args({3200, 0})
    ->Args({3200, 1})
    ->Unit(benchmark::kMicrosecond);

// One hazard floating over the middle of each patch of the crowd, in reach of the gorgons nearest
// it and out of every pawn's touch.
void FloatHazardsOverPatches(int count, float y) {
    for (int patch = 0; patch * bench::crowd::kPatchSize < count; ++patch) {
        engine::GameObject* go = engine::GameObject::Create("BenchHazard");
        go->SetActive(false);
        go->layer = ZBLayer::HazardCollision;
        const int middle = patch * bench::crowd::kPatchSize + bench::crowd::kPatchSize / 2;
        go->transform()->SetPosition(bench::crowd::Spot(middle, y + 1.5f));
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->radius = 0.3f;
        sphere->isTrigger = true;
        auto* target = go->AddComponent<ZBTarget>();
        auto* hazard = go->AddComponent<ZBPhysicsHazard>();
        target->targetType = ZBTargetType::PhysicHazzard;
        target->physicHazzard = hazard;
        hazard->thisTarget = target;
        go->SetActive(true);
    }
}

template <typename Ability>
Ability* GiveAbility(ZBPawn& pawn, engine::Ref<Ability> ZBPawn::*slot, ZBPawnAbilityList& list) {
    auto* ability = pawn.gameObject()->AddComponent<Ability>();
    pawn.*slot = ability;
    ability->Init(&pawn);
    list.Add(pawn.pawnIndex);
    return ability;
}

// A mixed crowd: the walking grid of BM_PawnFixedStep without trees, where every fourth pawn
// carries a ranged attack and keeps lobbing rocks at the pawn after it, so rocks are always in
// flight, landing, burning and going back to the pool; of the others, every second is a
// special pawn (gorgons staring at the patches' hazards, carontes, spectral forms and
// skeletons, each searching around it every step). Compare time_per_pawn with
// BM_PawnFixedStep/ai:0 at the same count.
void BM_PawnFixedStepMixed(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ZBGameManager* gm = StartLevelOrSkip(state, count);
    if (!gm) return;
    engine::GameObject* rockObject = engine::GameObject::Create("BenchRock");
    rockObject->SetActive(false);
    rockObject->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    rockObject->AddComponent<engine::SphereCollider>()->radius = 0.15f;
    auto* rock = rockObject->AddComponent<ZBProjectile>();
    rock->capsuleCollider = rockObject->GetComponent<engine::Collider>();
    rock->layerDamage = 0;  // the crowd must keep its size: rocks only land and burn
    rock->layerCollision = LayerMaskOf({ZBLayer::Ground, ZBLayer::Pawn});
    rock->layerDamageAfterHit = ZBLayer::PawnMask;
    rock->AoeRangeAfterHit = 1.0f;
    rock->timeToWaitBeforeDisappear = 1.0f;

    std::vector<ZBPawnMovement*> movements;
    std::vector<ZBPawn*> pawns;
    ZBPawnManager& manager = *ZBPawnManager::Instance();
    int specials = 0;
    float y = 0.0f;
    for (const auto& ref : SpawnerNamed("RoundSpawner")->pawns)
        if (ZBPawn* pawn = ref.Get()) {
            if (ZBPawnAI* ai = pawn->ai2.Get()) ai->behaviourTree.reset();
            if (ZBPawnMovement* move = pawn->movement.Get()) movements.push_back(move);
            y = pawn->physicPosition().y;
            switch (pawns.size() % 8) {
                case 1:
                    GiveAbility(*pawn, &ZBPawn::gorgonBehaviour, manager.pawnsGorgon)->layerToAffect =
                        engine::LayerMask::FromLayer(ZBLayer::HazardCollision);
                    break;
                case 3: GiveAbility(*pawn, &ZBPawn::caronteBehaviour, manager.pawnsCaronte); break;
                case 5:
                    for (std::string_view stat : {ZBStatsList::PAWN_IGNORE_HAZZARD, ZBStatsList::PAWN_IGNORE_PHYSICS,
                                                  ZBStatsList::PAWN_DONPUHS_OBJECT})
                        pawn->attributesController->CreateOrUpdateAttribute(stat, 1.0f, false);
                    GiveAbility(*pawn, &ZBPawn::spectralBehaviour, manager.pawnsSpectral);
                    break;
                case 7:
                    pawn->attributesController->CreateOrUpdateAttribute(ZBStatsList::PAWN_SKELETON_DELAY_REBUILD, 2.0f,
                                                                        false);
                    GiveAbility(*pawn, &ZBPawn::skeletonBehaviour, manager.pawnsSkeleton);
                    break;
                default: --specials; break;
            }
            ++specials;
            pawns.push_back(pawn);
        }
    FloatHazardsOverPatches(count, y);
    std::vector<std::pair<ZBPawnAttackRanged*, ZBTarget*>> shooters;
    for (size_t i = 0; i + 1 < pawns.size(); i += 4) {
        auto* attack = pawns[i]->gameObject()->AddComponent<ZBPawnAttackRanged>();
        attack->projectile = rock;
        attack->accuracy = 0.5f;
        attack->Init(pawns[i]);
        pawns[i]->ranged = attack;
        shooters.emplace_back(attack, pawns[i + 1]->thisTarget.Get());
    }
    auto keepShooting = [&]() {
        for (auto& [attack, target] : shooters)
            if (!attack->attacking) attack->Attack(*attack->owner, target);
    };
    const float step = ZBGlobals::timestep();
    int stepIndex = 0;
    for (; stepIndex < kWarmUpSteps * 4; ++stepIndex) {
        keepShooting();
        WishWalk(movements, stepIndex, step);
        gm->FixedTick(step);
    }
    double inFlight = 0.0;
    for (auto _ : state) {
        keepShooting();
        WishWalk(movements, stepIndex++, step);
        gm->FixedTick(step);
        const ZBProjectilePool& pool = ZBLevelContext::Current().projectiles.pool;
        for (int i = 0; i < pool.Count(); ++i)
            if (const ZBProjectile* p = pool.InstanceAt(i); p && p->active) inFlight += 1.0;
    }
    const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["pawns"] = static_cast<double>(count);
    state.counters["shooters"] = static_cast<double>(shooters.size());
    state.counters["specials"] = static_cast<double>(specials);
    state.counters["projectiles_active"] = inFlight / iterations;
    state.counters["time_per_pawn"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    EndLevel();
}
BENCHMARK(BM_PawnFixedStepMixed)->ArgNames({"pawns"})->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);


// The stare's cost: the walking grid of BM_PawnFixedStep without trees, every fourth pawn a
// gorgon. Each patch has a hazard floating over its middle, in reach of the gorgons nearest it
// and out of every pawn's touch: those cast and freeze it, the rest search every step, which
// is the ability's steady cost. Compare time_per_pawn with BM_PawnFixedStep/ai:0.
void BM_PawnFixedStepGorgons(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ZBGameManager* gm = StartLevelOrSkip(state, count);
    if (!gm) return;
    gm->gameState = ZBGameState::Running;  // the stare waits for a running round
    ZBPawnManager* manager = ZBPawnManager::Instance();
    std::vector<ZBPawnMovement*> movements;
    std::vector<ZBPawnGorgon*> gorgons;
    float y = 0.0f;
    int i = 0;
    for (const auto& ref : SpawnerNamed("RoundSpawner")->pawns)
        if (ZBPawn* pawn = ref.Get()) {
            if (ZBPawnAI* ai = pawn->ai2.Get()) ai->behaviourTree.reset();
            if (ZBPawnMovement* move = pawn->movement.Get()) movements.push_back(move);
            y = pawn->physicPosition().y;
            if (i++ % 4 != 0) continue;
            ZBPawnGorgon* gorgon = GiveAbility(*pawn, &ZBPawn::gorgonBehaviour, manager->pawnsGorgon);
            gorgon->layerToAffect = engine::LayerMask::FromLayer(ZBLayer::HazardCollision);
            gorgons.push_back(gorgon);
        }
    FloatHazardsOverPatches(count, y);
    const float step = ZBGlobals::timestep();
    int stepIndex = 0;
    for (; stepIndex < kWarmUpSteps; ++stepIndex) {
        WishWalk(movements, stepIndex, step);
        gm->FixedTick(step);
    }
    const bool sites = bench::alloc_sites::Wanted();
    bench::alloc_sites::Clear();
    bench::alloc_sites::SetRecording(sites);
    const bench::AllocScope allocs;
    double casting = 0.0;
    for (auto _ : state) {
        WishWalk(movements, stepIndex++, step);
        gm->FixedTick(step);
        for (const ZBPawnGorgon* g : gorgons) casting += (g->isUsingPower || g->freezingObject) ? 1.0 : 0.0;
    }
    bench::alloc_sites::SetRecording(false);
    const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    if (sites) bench::alloc_sites::Print("gorgons, a step", iterations);
    state.counters["pawns"] = static_cast<double>(count);
    state.counters["gorgons"] = static_cast<double>(gorgons.size());
    state.counters["gorgons_staring"] = casting / iterations;
    state.counters["allocs_per_step"] = static_cast<double>(allocs.Allocations()) / iterations;
    state.counters["time_per_pawn"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    EndLevel();
}
BENCHMARK(BM_PawnFixedStepGorgons)->ArgNames({"pawns"})->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

// Rolling hazards among the crowd: range(1) stones spread over the walking grid's patches, each
// a body rolled in a small circle every step (as the pawns sway), with its trigger, life and
// contact finder, so every hazard measures its motion, evaluates its trigger entries and walks
// its contacts while the pawns touching it run their contact stage. Harmless (no damage, no
// knock), so the crowd keeps its size. The hazards' share of a step is this time less the same
// crowd's with range(1) = 0.
void BM_PawnFixedStepHazards(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int hazards = static_cast<int>(state.range(1));
    ZBGameManager* gm = StartLevelOrSkip(state, count);
    if (!gm) return;
    std::vector<ZBPawnMovement*> movements;
    float y = 0.0f;
    for (const auto& ref : SpawnerNamed("RoundSpawner")->pawns)
        if (ZBPawn* pawn = ref.Get()) {
            if (ZBPawnAI* ai = pawn->ai2.Get()) ai->behaviourTree.reset();
            if (ZBPawnMovement* move = pawn->movement.Get()) movements.push_back(move);
            y = pawn->physicPosition().y;
        }
    std::vector<ZBPhysicsHazard*> stones;
    for (int i = 0; i < hazards; ++i) {
        engine::GameObject* go = engine::GameObject::Create("BenchStone");
        go->SetActive(false);
        go->layer = ZBLayer::HazardCollision;
        // Between two pawns of a patch, spread over all the patches.
        const engine::Vector3 at = bench::crowd::Spot((i * count) / std::max(hazards, 1), y) +
                                   engine::Vector3(bench::crowd::kPitch * 0.5f, 0.0f, bench::crowd::kPitch * 0.5f);
        go->transform()->SetPosition(at);
        auto* solid = go->AddComponent<engine::SphereCollider>();
        solid->radius = 0.3f;
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        engine::GameObject* area = engine::GameObject::Create("BenchStoneTrigger", go->transform());
        area->layer = ZBLayer::HazardCollision;
        auto* trigger = area->AddComponent<engine::SphereCollider>();
        trigger->radius = 0.45f;
        trigger->isTrigger = true;
        auto* target = go->AddComponent<ZBTarget>();
        target->targetType = ZBTargetType::PhysicHazzard;
        target->targetCollider = trigger;
        target->lifeController = go->AddComponent<ZBLifeController>();
        auto* finder = go->AddComponent<ZBTargetsCollisionsController>();
        finder->thisTarget = target;
        finder->thisCollider = trigger;
        finder->layerMask = ZBLayer::PawnMask;
        target->collisionsController = finder;
        auto* hazard = go->AddComponent<ZBPhysicsHazard>();
        target->physicHazzard = hazard;
        hazard->thisTarget = target;
        hazard->hazzardLifeController = target->lifeController;
        hazard->body = body;
        hazard->collid = solid;
        hazard->trigger = trigger;
        hazard->damage = 0;
        hazard->layerDamage = LayerMaskOf({ZBLayer::Water, ZBLayer::Trap});
        hazard->onlyDealDamageWhenMoving = true;
        go->SetActive(true);
        ZBLevelContext::Current().RegisterNewPhysicHazzard(hazard, gm);
        hazard->Init(true);
        stones.push_back(hazard);
    }
    auto roll = [&](int stepIndex, float step) {
        const float angle = 6.0f * static_cast<float>(stepIndex) * step;
        const engine::Vector3 v(2.5f * std::cos(angle), 0.0f, 2.5f * std::sin(angle));
        for (ZBPhysicsHazard* h : stones) h->body->SetVelocity(v);
    };
    const float step = ZBGlobals::timestep();
    int stepIndex = 0;
    for (; stepIndex < kWarmUpSteps; ++stepIndex) {
        WishWalk(movements, stepIndex, step);
        roll(stepIndex, step);
        gm->FixedTick(step);
    }
    const bench::AllocScope allocs;
    double moving = 0.0;
    for (auto _ : state) {
        WishWalk(movements, stepIndex, step);
        roll(stepIndex++, step);
        gm->FixedTick(step);
        for (const ZBPhysicsHazard* h : stones) moving += h->isMoving ? 1.0 : 0.0;
    }
    const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["pawns"] = static_cast<double>(count);
    state.counters["hazards"] = static_cast<double>(hazards);
    // Shows the stones really rolled all along.
    state.counters["hazards_moving"] = moving / iterations;
    state.counters["allocs_per_step"] = static_cast<double>(allocs.Allocations()) / iterations;
    EndLevel();
}
BENCHMARK(BM_PawnFixedStepHazards)
    ->ArgNames({"pawns", "hazards"})
    ->Args({200, 0})
    ->Args({200, 50})
    ->Unit(benchmark::kMicrosecond);

// Setting up a crowd: the pawns level started with that many pawns put in play, timed from
// the application's start, and the heap the level holds afterwards; range(1) 1 makes the pawns
// with their looks, as a window shows them, 0 without, as a headless play does. The floor is
// the same level with one pawn, measured in the same run: a pawn's share is what the crowd adds
// over it, and growth is a pawn's share at this count over its share at 800 (1 when a pawn
// costs the same however many stand beside it).
struct SetUpCost {
    double seconds = 0.0;
    double bytes = 0.0;
};
std::map<std::pair<int, bool>, SetUpCost>& SetUpCosts() {
    static std::map<std::pair<int, bool>, SetUpCost> costs;
    return costs;
}

void BM_PawnCrowdSetUp(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool looks = state.range(1) != 0;
    SetUpCost cost;
    for (auto _ : state) {
        const int64_t before = bench::LiveBytes();
        const bench::LoopClock clock;
        std::string error;
        ZBGameManager* gm = StartLevelWithPawns(count, error, looks);
        const double seconds = clock.Seconds();
        if (!gm) {
            state.SkipWithError(error.c_str());
            EndLevel();
            return;
        }
        cost.seconds += seconds;
        cost.bytes += static_cast<double>(bench::LiveBytes() - before);
        state.PauseTiming();
        EndLevel();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    cost.seconds /= runs;
    cost.bytes /= runs;
    SetUpCosts()[{count, looks}] = cost;
    state.counters["pawns"] = count;
    state.counters["heap_MB"] = cost.bytes / 1e6;
    const auto floor = SetUpCosts().find({1, looks});
    if (count <= 1 || floor == SetUpCosts().end()) return;
    const double pawns = count - 1;
    const double perPawn = (cost.seconds - floor->second.seconds) / pawns;
    state.counters["floor_s"] = floor->second.seconds;
    state.counters["x_floor"] = cost.seconds / floor->second.seconds;
    state.counters["us_per_pawn"] = perPawn * 1e6;
    state.counters["KB_per_pawn"] = (cost.bytes - floor->second.bytes) / pawns / 1e3;
    if (const auto at800 = SetUpCosts().find({800, looks}); count > 800 && at800 != SetUpCosts().end())
        state.counters["growth_over_800"] = perPawn / ((at800->second.seconds - floor->second.seconds) / 799.0);
}
BENCHMARK(BM_PawnCrowdSetUp)
    ->ArgNames({"pawns", "looks"})
    ->ArgsProduct({{1, 800, 8000}, {1, 0}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// What a walking crowd holds: the pawns level with that many pawns, walked for a second so
// contacts, pools and buffers have grown, then its live heap and resident set read. Each count
// runs in a fresh process (this binary again, that benchmark alone), since pages a process
// held once stay resident. A pawn's share is what the crowd adds over the 50-pawn level, and
// growth is that share at this count over the share at 800 (1 when a pawn costs the same
// however many stand beside it).
constexpr const char* kCrowdMemoryFileVar = "ZB_BENCH_CROWD_MEMORY_FILE";

struct CrowdMemory {
    double heapKb = -1.0, residentKb = -1.0;
};
std::map<int, CrowdMemory>& CrowdMemories() {
    static std::map<int, CrowdMemory> figures;
    return figures;
}

// In the fresh process: the figures, or false with the reason in error.
bool MeasureCrowd(int count, CrowdMemory& out, std::string& error) {
    ZBGameManager* gm = StartLevelWithPawns(count, error);
    if (!gm) return false;
    std::vector<ZBPawnMovement*> movements;
    for (const auto& ref : SpawnerNamed("RoundSpawner")->pawns)
        if (ZBPawn* pawn = ref.Get()) {
            if (ZBPawnAI* ai = pawn->ai2.Get()) ai->behaviourTree.reset();
            if (ZBPawnMovement* move = pawn->movement.Get()) movements.push_back(move);
        }
    const float step = ZBGlobals::timestep();
    const int steps = static_cast<int>(1.0f / step);
    for (int i = 0; i < steps; ++i) {
        WishWalk(movements, i, step);
        gm->FixedTick(step);
    }
    out.heapKb = static_cast<double>(bench::LiveBytes()) / 1024.0;
    out.residentKb = static_cast<double>(bench::ResidentKbNow());
    EndLevel();
    return true;
}

void BM_PawnCrowdMemory(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    if (const char* file = std::getenv(kCrowdMemoryFileVar)) {
        CrowdMemory figures;
        std::string error;
        for (auto _ : state)
            if (!MeasureCrowd(count, figures, error)) state.SkipWithError(error.c_str());
        if (std::FILE* f = std::fopen(file, "w")) {
            std::fprintf(f, "%f %f\n", figures.heapKb, figures.residentKb);
            std::fclose(f);
        }
        return;
    }
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("zb_bench_crowd_memory_" + std::to_string(::getpid()));
    CrowdMemory figures;
    for (auto _ : state) {
        std::filesystem::remove(out);
        const std::string filter = "--benchmark_filter=^BM_PawnCrowdMemory/pawns:" + std::to_string(count) + "/";
        if (bench::PeakRssKbOf({"/proc/self/exe", filter}, std::string(kCrowdMemoryFileVar) + "=" + out.string()) < 0) {
            state.SkipWithError("the fresh process failed");
            return;
        }
        if (std::FILE* f = std::fopen(out.c_str(), "r")) {
            if (std::fscanf(f, "%lf %lf", &figures.heapKb, &figures.residentKb) != 2) figures = {};
            std::fclose(f);
        }
        std::filesystem::remove(out);
    }
    CrowdMemories()[count] = figures;
    state.counters["pawns"] = count;
    state.counters["heap_MB"] = figures.heapKb / 1024.0;
    state.counters["rss_MB"] = figures.residentKb / 1024.0;
    const auto floor = CrowdMemories().find(50);
    if (count <= 50 || floor == CrowdMemories().end()) return;
    const double pawns = count - 50;
    const double rssPerPawn = (figures.residentKb - floor->second.residentKb) / pawns;
    state.counters["heap_KB_per_pawn"] = (figures.heapKb - floor->second.heapKb) / pawns;
    state.counters["rss_KB_per_pawn"] = rssPerPawn;
    if (const auto at800 = CrowdMemories().find(800); count > 800 && at800 != CrowdMemories().end())
        state.counters["rss_growth_over_800"] =
            rssPerPawn / ((at800->second.residentKb - floor->second.residentKb) / 750.0);
}
BENCHMARK(BM_PawnCrowdMemory)->ArgName("pawns")->Arg(50)->Arg(800)->Arg(3200)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
