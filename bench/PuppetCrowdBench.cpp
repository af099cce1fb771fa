// 200 pawns with their puppets, a frame at a time in the game view's size (540 x 960): each frame
// the walk clips advance, every puppet takes its late step (levels of detail, clothes, shadow) and
// the main camera draws them all on the OpenGL device, finished on the GPU. The floor is the same
// 200 bodies as the bare animated caveman (one skinned draw each, no puppet), so the run prints
// the puppet's multiple of the least a walking crowd costs (xFloor) and the frame time in
// milliseconds. Needs an OpenGL 3.3 context (the offscreen video driver does); skipped without one.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/gl/GLRenderDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/serialize/Instantiate.h"
#include "pawns/ZBPawn.h"
#include "GlBench.h"

namespace {

using namespace engine;

constexpr int kWidth = 540, kHeight = 960;
constexpr int kPawns = 200;
constexpr float kFrame = 1.0f / 60.0f;

double floorSecondsPerFrame = 0.0;  // from BM_PuppetCrowdFloor, when it ran first

// Rows of 10 along x, 20 deep; the camera looks down the rows as the level camera does, so the
// near rows show their detailed meshes and the far ones their far meshes.
Vector3 Spot(int i) { return {1.3f * static_cast<float>(i % 10), 1.0f, 1.6f * static_cast<float>(i / 10)}; }

double CrowdLoop(benchmark::State& state, bool puppets) {
    bench::GlBench gl;
    if (!gl.Create(state, kWidth, kHeight)) return 0.0;
    Graphics::SetDevice(gl.device.get());
    Log::SetQuiet(true);
    ApplicationSettings settings;
    settings.dataRoot = ZB_BENCH_DATA_DIR;
    std::string why;
    double perFrame = 0.0;
    if (!Application::Begin(settings, why)) {
        state.SkipWithError(why.c_str());
    } else {
        const char* source = puppets ? "Pawns/CavemanPuppet" : "Models/Caveman.gltf";
        GameObject* model = Resources::LoadTemplate(source);
        for (int i = 0; model && i < kPawns; ++i) {
            GameObject* pawn = GameObject::Create("Pawn");
            pawn->AddComponent<ZBPawn>()->pawnIndex = i;
            pawn->transform()->SetPosition(Spot(i));
            GameObject* body = Instantiate(*model, pawn->transform());
            if (Animation* walk = body->GetComponent<Animation>()) walk->Play("walk");
        }
        GameObject* eye = GameObject::Create("MainCamera");
        eye->transform()->SetPosition({6.0f, 14.0f, -8.0f});
        eye->transform()->SetRotation(Quaternion::Euler(40.0f, 0.0f, 0.0f));
        eye->AddComponent<Camera>();
        GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetRotation(Quaternion::Euler(50.0f, 30.0f, 0.0f));
        Camera* camera = Camera::main();
        Application::RunFrame(kFrame);
        Graphics::RenderCamera(*camera, kWidth, kHeight);  // uploads out of the timing
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            Application::RunFrame(kFrame);
            Graphics::RenderCamera(*camera, kWidth, kHeight);
            glFinish();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        perFrame = state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) : 0.0;
        state.counters["drawCalls"] = gl.device->stats().drawCalls;
        state.counters["frameMs"] = perFrame * 1000.0;
        Application::End();
    }
    Graphics::SetDevice(nullptr);
    Log::SetQuiet(false);
    return perFrame;
}

void BM_PuppetCrowdFloor(benchmark::State& state) { floorSecondsPerFrame = CrowdLoop(state, false); }
BENCHMARK(BM_PuppetCrowdFloor)->Unit(benchmark::kMillisecond);

void BM_PuppetCrowd200(benchmark::State& state) {
    const double perFrame = CrowdLoop(state, true);
    if (floorSecondsPerFrame > 0.0 && perFrame > 0.0) state.counters["xFloor"] = perFrame / floorSecondsPerFrame;
}
BENCHMARK(BM_PuppetCrowd200)->Unit(benchmark::kMillisecond);

}  // namespace
