// Costs of the engine paths that levels lean on: a frame over many scripts, copying a
// template (pools fill this way at level load) and the gameplay generator.
#include <benchmark/benchmark.h>

#include "core/SeededRandom.h"
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/SceneLoader.h"
#include "engine/serialize/TypeRegistry.h"

namespace {

class BenchSpinner : public engine::Script {
    ZB_TYPE(BenchSpinner, engine::Script)
public:
    float speed = 90.0f;
    engine::Ref<engine::GameObject> target;
    void Fields(engine::FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("target", target);
    }

protected:
    void Update() override { transform()->Rotate(engine::Vector3(0.0f, speed * 0.02f, 0.0f)); }
};
ZB_REGISTER_COMPONENT(BenchSpinner);

engine::GameObject* MakeTree(int children) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    for (int i = 0; i < children; ++i) {
        engine::GameObject* child = engine::GameObject::Create("Child", root->transform());
        child->AddComponent<BenchSpinner>()->target = root;
    }
    return root;
}

void BM_FrameOverScripts(benchmark::State& state) {
    engine::SceneManager::Reset();
    MakeTree(static_cast<int>(state.range(0)));
    for (auto _ : state) engine::Application::RunFrame(1.0f / 30.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::SceneManager::Reset();
}
BENCHMARK(BM_FrameOverScripts)->Arg(100)->Arg(1000)->Arg(10000);

// A frame over the same number of objects laid out as siblings and as one deep chain: the
// chain's frame must not grow with the square of its depth (the floor is the siblings' cost).
void BM_FrameOverChain(benchmark::State& state) {
    engine::SceneManager::Reset();
    const bool chain = state.range(1) != 0;
    engine::Transform* parent = engine::GameObject::Create("Root")->transform();
    for (int i = 0; i < state.range(0); ++i) {
        engine::Transform* t = engine::GameObject::Create("N", parent)->transform();
        if (chain) parent = t;
    }
    for (auto _ : state) engine::Application::RunFrame(1.0f / 30.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::SceneManager::Reset();
}
BENCHMARK(BM_FrameOverChain)->ArgNames({"objects", "chain"})->ArgsProduct({{64, 2000}, {0, 1}});

void BM_InstantiateTree(benchmark::State& state) {
    engine::SceneManager::Reset();
    engine::GameObject* original = MakeTree(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::GameObject* copy = engine::Instantiate(*original);
        benchmark::DoNotOptimize(copy);
        engine::DestroyImmediate(copy);
    }
    engine::SceneManager::Reset();
}
BENCHMARK(BM_InstantiateTree)->Arg(1)->Arg(20);

// Loading a scene of n flat roots, each with a script, and tearing it down: both must grow
// with n, not with its square (the roots' list and the live lists once made them quadratic).
void BM_SceneLoadAndUnload(benchmark::State& state) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "zb-bench-scene";
    std::filesystem::create_directories(root / "scenes");
    if (std::FILE* f = std::fopen((root / "scenes/Flat.scene.json").c_str(), "w")) {
        std::fputs("{\"objects\": [", f);
        for (int64_t i = 0; i < state.range(0); ++i)
            std::fprintf(f, "%s{\"name\": \"O%lld\", \"components\": [{\"type\": \"BenchSpinner\"}]}", i ? "," : "",
                         static_cast<long long>(i));
        std::fputs("]}", f);
        std::fclose(f);
    }
    const std::string previous = engine::Resources::DataRoot();
    engine::Resources::SetDataRoot(root.string());
    for (auto _ : state) {
        engine::SceneManager::Reset();
        const auto result = engine::SceneManager::LoadScene("scenes/Flat");
        if (!result.ok) state.SkipWithError("the scene did not load");
        engine::SceneManager::Reset();
    }
    engine::Resources::SetDataRoot(previous);
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneLoadAndUnload)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_SeededRandomFloat(benchmark::State& state) {
    SeededRandom random = SeededRandom::CreateFromIndex(7);
    for (auto _ : state) benchmark::DoNotOptimize(random.NextFloat());
}
BENCHMARK(BM_SeededRandomFloat);

}  // namespace
