// 200 cavemen (data/resources/Models/Caveman.gltf, 15 bones) animated for one frame: each an AnimationPlayer with a
// walk/run mixer on its base layer, every fourth one an attack on a masked upper-body layer, advanced by a 60th of a
// second and posed. /0 then computes the bone matrices the GPU skinning path uploads (bone world x bind pose); /1 also
// skins every vertex on the CPU through Mesh::SkinnedVertex, as the device does past 64 bones. The floor is the least
// work for the same bones: one clip sampled straight into each rig with its binding kept, then the same matrices; the
// run prints the multiple (xFloor).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Instantiate.h"

namespace {

using namespace engine;

constexpr int kCharacters = 200;
constexpr float kFrame = 1.0f / 60.0f;
const std::string kModel = "Models/Caveman.gltf";

struct Crowd {
    std::vector<Transform*> roots;
    std::vector<AnimationPlayer*> players;
    std::vector<SkinnedMeshRenderer*> skins;
    std::vector<Matrix4x4> matrices;
    std::vector<Vector3> skinned;
    MixerTransition locomotion;
    ClipTransition attack;
    bool ok = false;

    bool Build() {
        SceneManager::Reset();
        Log::SetQuiet(true);
        Resources::SetDataRoot(ZB_BENCH_DATA_DIR);
        Resources::ClearCache();  // the last run's scenes took its templates with them
        GameObject* tmpl = Resources::LoadTemplate(kModel);
        if (!tmpl) return false;
        locomotion.clips = {kModel + "#walk", kModel + "#run"};
        locomotion.thresholds = {1.0f, 3.0f};
        attack.clip = kModel + "#attack";
        for (int i = 0; i < kCharacters; ++i) {
            GameObject* go = Instantiate(*tmpl, Vector3(static_cast<float>(i % 20), 0, static_cast<float>(i / 20)),
                                         Quaternion::identity);
            if (Animation* old = go->GetComponent<Animation>()) old->SetEnabled(false);
            auto* p = go->AddComponent<AnimationPlayer>();
            AnimationState* s = p->Play(locomotion);
            if (!s) return false;
            s->SetParameter(1.0f + 2.0f * static_cast<float>(i % 7) / 6.0f);
            s->SetNormalizedTime(static_cast<float>(i) / kCharacters);
            if (i % 4 == 0) {
                p->SetLayerMask(1, {"Hips/Spine"});
                p->Play(attack, 1);
            }
            roots.push_back(go->transform());
            players.push_back(p);
            std::vector<SkinnedMeshRenderer*> found;
            go->GetComponentsInChildren(found);
            skins.insert(skins.end(), found.begin(), found.end());
        }
        ok = !skins.empty();
        return ok;
    }
    ~Crowd() { SceneManager::Reset(); }

    // Returns vertices skinned (0 when only matrices are asked for).
    size_t Skin(bool cpu) {
        size_t vertices = 0;
        for (SkinnedMeshRenderer* r : skins) {
            r->ComputeBoneMatrices(matrices);
            if (!cpu) continue;
            const Mesh* m = r->sharedMesh();
            if (!m) continue;
            skinned.resize(m->vertices.size());
            const Matrix4x4 root = r->transform()->localToWorldMatrix();
            for (size_t v = 0; v < m->vertices.size(); ++v)
                skinned[v] = m->SkinnedVertex(static_cast<int>(v), matrices, r->blendShapeWeights, root);
            vertices += m->vertices.size();
        }
        benchmark::DoNotOptimize(matrices.data());
        benchmark::DoNotOptimize(skinned.data());
        return vertices;
    }
};

double floorSecondsPerFrame[2] = {0.0, 0.0};

void BM_Animate200Floor(benchmark::State& state) {
    Crowd crowd;
    if (!crowd.Build()) {
        state.SkipWithError("the caveman model did not load");
        return;
    }
    const AnimationClip* walk = ClipLibrary::Find(kModel + "#walk");
    std::vector<AnimationClip::Binding> bindings(crowd.roots.size());
    for (size_t i = 0; i < crowd.roots.size(); ++i)
        walk->Bind(*crowd.roots[i], bindings[i]);
    const bool cpu = state.range(0) != 0;
    float t = 0.0f;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        t += kFrame;
        for (size_t i = 0; i < bindings.size(); ++i)
            walk->Sample(bindings[i], std::fmod(t + 0.01f * static_cast<float>(i), walk->length));
        crowd.Skin(cpu);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    floorSecondsPerFrame[cpu] = state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) : 0.0;
    state.counters["characters"] = kCharacters;
}
BENCHMARK(BM_Animate200Floor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Animate200(benchmark::State& state) {
    Crowd crowd;
    if (!crowd.Build()) {
        state.SkipWithError("the caveman model did not load");
        return;
    }
    const bool cpu = state.range(0) != 0;
    size_t vertices = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        AnimationPlayer::AdvanceAll(kFrame);
        AnimationPlayer::PoseAll();
        vertices = crowd.Skin(cpu);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double perFrame = state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) : 0.0;
    if (floorSecondsPerFrame[cpu] > 0.0 && perFrame > 0.0)
        state.counters["xFloor"] = perFrame / floorSecondsPerFrame[cpu];
    state.counters["characters"] = kCharacters;
    state.counters["bones"] = static_cast<double>(crowd.matrices.size());
    if (cpu) state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_Animate200)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
