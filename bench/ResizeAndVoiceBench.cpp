// A body resized every step (the snowball grows as it rolls) over a board of tile boxes, and
// the headless advance of the voices. Each prints its multiple of the least work its job
// needs, measured in the same run: the same step with nothing resized, and the same frame
// with every voice paused (only the bookkeeping).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kSide = 20;  // a 20 x 20 board of 2-unit tiles

// Arg 0 resizes in place, 1 marks the world dirty at every resize (a whole rebuild, as before).
void BM_PhysicsResizedBody(benchmark::State& state) {
    const bool rebuild = state.range(0) != 0;
    engine::SceneManager::Reset();
    for (int z = 0; z < kSide; ++z)
        for (int x = 0; x < kSide; ++x) {
            engine::GameObject* tile = engine::GameObject::Create("Tile");
            tile->transform()->SetPosition({2.0f * static_cast<float>(x), -1.0f, 2.0f * static_cast<float>(z)});
            tile->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
        }
    engine::GameObject* ball = engine::GameObject::Create("Ball");
    ball->transform()->SetPosition({4, 0.6f, 4});
    ball->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    engine::Rigidbody* rb = ball->AddComponent<engine::Rigidbody>();
    engine::Physics::RebuildWorld();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Instance();
    auto roll = [&](int i) {
        // Back and forth over the board, so the ball never leaves it.
        rb->AddForce({(i / 120) % 2 == 0 ? 6.0f : -6.0f, 0, 1.0f}, engine::ForceMode::Force);
        engine::Physics::Simulate(kStep);
    };
    int i = 0;
    constexpr int kFloorSteps = 2000;
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < kFloorSteps; ++k) roll(i++);
    const double floor = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kFloorSteps;

    const uint64_t rebuildsBefore = world.Rebuilds();
    const auto t1 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const float k = 1.0f + 0.002f * static_cast<float>(i % 250);
        ball->transform()->SetLocalScale({k, k, k});
        if (rebuild) world.MarkDirty();
        roll(i++);
    }
    const double iterations = static_cast<double>(state.iterations());
    const double perStep = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count() / iterations;
    state.counters["us_per_step"] = perStep * 1e6;
    state.counters["x_floor"] = floor > 0 ? perStep / floor : 0.0;
    state.counters["rebuilds_per_step"] = static_cast<double>(world.Rebuilds() - rebuildsBefore) / iterations;
    engine::SceneManager::Reset();
}
BENCHMARK(BM_PhysicsResizedBody)->ArgNames({"rebuild"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 48 voices of stand-in clips (22050 Hz, looping and spatial, so every one resamples and
// shifts), one 60 Hz frame per iteration on the built-in silent device.
void BM_AudioAdvanceHeadless(benchmark::State& state) {
    engine::SceneManager::Reset();
    engine::AudioSystem::Reset();
    engine::AudioSystem::SetDevice(nullptr);
    std::unique_ptr<engine::AudioClip> clip = engine::AudioClip::Create("Hum", 22050 * 2, 1, 22050);
    std::vector<float> samples(22050 * 2, 0.25f);
    clip->SetData(samples.data(), samples.size());
    engine::GameObject* ear = engine::GameObject::Create("Camera");
    ear->AddComponent<engine::AudioListener>();
    std::vector<engine::AudioSource*> sources;
    for (int v = 0; v < 48; ++v) {
        engine::GameObject* go = engine::GameObject::Create("Voice");
        go->transform()->SetPosition({static_cast<float>(v % 8) * 3.0f, 0, static_cast<float>(v / 8) * 3.0f});
        engine::AudioSource* src = go->AddComponent<engine::AudioSource>();
        src->clip = clip.get();
        src->loop = true;
        src->spatialBlend = 1.0f;
        src->Play();
        sources.push_back(src);
    }
    auto frame = [&](int i) {
        // The listener walks, so the Doppler step changes every frame.
        ear->transform()->SetPosition({0.05f * static_cast<float>(i % 400), 1, 0});
        engine::AudioSystem::Advance(kStep, kStep);
    };
    int i = 0;
    for (engine::AudioSource* s : sources) s->Pause();
    constexpr int kFloorFrames = 20000;
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < kFloorFrames; ++k) frame(i++);
    const double floor = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kFloorFrames;
    for (engine::AudioSource* s : sources) s->UnPause();

    const auto t1 = std::chrono::steady_clock::now();
    for (auto _ : state) frame(i++);
    const double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count() /
                            static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = perFrame * 1e6;
    state.counters["x_floor"] = floor > 0 ? perFrame / floor : 0.0;
    state.counters["voices"] = static_cast<double>(engine::AudioSystem::voiceCount());
    engine::AudioSystem::Reset();
    engine::SceneManager::Reset();
}
BENCHMARK(BM_AudioAdvanceHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace
