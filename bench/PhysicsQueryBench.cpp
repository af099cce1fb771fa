// Cost of the queries a walking pawn makes each step (an overlap of its capsule and a short
// sphere cast down), over a world of N pawn capsules at a fixed density. time_per_query should
// stay flat as N grows: a query walks the broadphase and its hits, never every collider.
// The second argument turns the per-query transform sync on (1) or off (0); that sync
// visits every collider, so with it on the cost per query grows with N. The third gathers
// each pawn's neighbourhood once (a query region) for its two queries, as the pawn step does.
#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <vector>

#include "AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {

constexpr float kPitch = 0.9f;  // neighbours overlap, as in a crowd
constexpr int kColumns = 32;

void BM_PawnQueries(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool autoSync = state.range(1) != 0;
    const bool region = state.range(2) != 0;
    engine::SceneManager::Reset();
    const int rows = (count + kColumns - 1) / kColumns;
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->transform()->SetPosition({kPitch * kColumns * 0.5f, -0.5f, kPitch * static_cast<float>(rows) * 0.5f});
    floor->AddComponent<engine::BoxCollider>()->size = {kPitch * kColumns + 2.0f, 1.0f, kPitch * rows + 2.0f};
    std::vector<engine::Vector3> centres;
    for (int i = 0; i < count; ++i) {
        const engine::Vector3 p(kPitch * static_cast<float>(i % kColumns), 1.0f,
                                kPitch * static_cast<float>(i / kColumns));
        engine::GameObject* go = engine::GameObject::Create("Pawn");
        go->layer = 8;
        go->transform()->SetPosition(p);
        go->AddComponent<engine::CapsuleCollider>();
        centres.push_back(p);
    }
    engine::Physics::SyncTransforms();
    const bool was = engine::Physics::autoSyncTransforms;
    engine::Physics::autoSyncTransforms = autoSync;
    std::array<engine::Collider*, 64> overlaps{};
    std::array<engine::RaycastHit, 8> hits{};
    const engine::Vector3 half(0.0f, 0.5f, 0.0f);
    const bench::AllocScope allocs;
    for (auto _ : state) {
        for (const engine::Vector3& c : centres) {
            std::optional<engine::ScopedQueryRegion> near;
            if (region) near.emplace(c, engine::Vector3(1.5f, 2.5f, 1.5f));
            benchmark::DoNotOptimize(engine::Physics::OverlapCapsuleNonAlloc(c - half, c + half, 0.5f, overlaps.data(),
                                                                            static_cast<int>(overlaps.size()), 1 << 8));
            benchmark::DoNotOptimize(engine::Physics::SphereCastNonAlloc(c, 0.45f, engine::Vector3::down, hits.data(),
                                                                        static_cast<int>(hits.size()), 2.0f));
        }
    }
    const double queries = static_cast<double>(state.iterations()) * 2.0 * count;
    engine::Physics::autoSyncTransforms = was;
    // Zero once queries fill the caller's buffers from reused scratch.
    state.counters["allocs_per_query"] = queries > 0.0 ? static_cast<double>(allocs.Allocations()) / queries : 0.0;
    state.counters["time_per_query"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2.0 * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::SceneManager::Reset();
}
BENCHMARK(BM_PawnQueries)
    ->ArgsProduct({{50, 200, 800}, {0, 1}, {0, 1}})
    ->ArgNames({"colliders", "autoSync", "region"})
    ->Unit(benchmark::kMicrosecond);

// Taking N colliders down before the world is built, so that the time is the member lists'
// alone: N roots, last to first as a scene tears down, or the children of one root, which
// leave first to last. time_per_collider stays flat as N grows; a search per leave would
// make it grow with N.
void BM_CollidersLeave(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool children = state.range(1) != 0;
    engine::SceneManager::Reset();
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject* parent = children ? engine::GameObject::Create("parent") : nullptr;
        std::vector<engine::GameObject*> roots;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* go = engine::GameObject::Create("c");
            const int cell = (i * 40503) % 65536;  // each its own cell of a 256 x 256 grid, in no order
            go->transform()->SetPosition({static_cast<float>(cell % 256) * 3, 0, static_cast<float>(cell / 256) * 3});
            go->AddComponent<engine::BoxCollider>();
            if (parent) go->transform()->SetParent(parent->transform());
            else roots.push_back(go);
        }
        state.ResumeTiming();
        if (parent) engine::DestroyImmediate(parent);
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) engine::DestroyImmediate(*it);
    }
    state.counters["time_per_collider"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::SceneManager::Reset();
}
BENCHMARK(BM_CollidersLeave)
    ->ArgsProduct({{1000, 32000}, {0, 1}})
    ->ArgNames({"colliders", "children"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
