// 200 pawns with their puppets, a frame at a time in the game view's size (540 x 960): each frame
// the walk clips advance, every puppet takes its late step (levels of detail, clothes, shadow,
// body effects) and the main camera draws them all on the OpenGL device, finished on the GPU.
// The crowd lives as in a level: every pawn's walking loop sounds through its "Sounds" cues and
// a few pawns a frame call out (jump, hit, attack, push), mixed every frame into a device that
// takes the samples as the window's would; some bodies smoke or see stars, a few carry power-up
// particles, a few dissolve and come back, and blood stains burst on the floor.
// The floor is the same 200 bodies as the bare animated caveman (one skinned draw each, no
// puppet, no effects, no sound), so the run prints the puppet's multiple of the least a walking
// crowd costs (xFloor) and the frame time in milliseconds. Needs an OpenGL 3.3 context (the
// offscreen video driver does); skipped without one.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/gl/GLRenderDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/Instantiate.h"
#include "pawns/ZBPawn.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/audio/ZBPawnAudio.h"
#include "presentation/effects/CharacterVisalFXController.h"
#include "presentation/effects/ZBPowerUpParticlesData.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "GlBench.h"

namespace {

using namespace engine;

constexpr int kWidth = 540, kHeight = 960;
constexpr int kPawns = 200;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCallsPerFrame = 3;   // pawns calling out each frame, in turn
constexpr int kDissolving = 4;      // bodies dissolving at a time, then brought back
constexpr int kDissolveFrames = 60;
constexpr int kPowerUps = 8;
constexpr int kStains = 6;

double floorSecondsPerFrame = 0.0;  // from BM_PuppetCrowdFloor, when it ran first

// Takes the mix every frame, as the window's streaming device does, and keeps none of it.
class SinkAudioDevice final : public AudioDevice {
public:
    void Write(const float* frames, size_t frameCount) override {
        if (frameCount > 0) last = frames[2 * frameCount - 1];
        written += frameCount;
    }
    float last = 0.0f;
    size_t written = 0;
};

// Rows of 10 along x, 20 deep; the camera looks down the rows as the level camera does, so the
// near rows show their detailed meshes and the far ones their far meshes.
Vector3 Spot(int i) { return {1.3f * static_cast<float>(i % 10), 1.0f, 1.6f * static_cast<float>(i / 10)}; }

struct CrowdPawn {
    ZBPawn* pawn = nullptr;
    ZBPawnPuppet* puppet = nullptr;
    ZBPawnAudio* audio = nullptr;
    CharacterVisalFXController* fx = nullptr;
};

// What a level would have the crowd do this frame.
void LiveFrame(std::vector<CrowdPawn>& crowd, const std::vector<ParticleSystem*>& stains, int frame) {
    const int n = static_cast<int>(crowd.size());
    for (int k = 0; k < kCallsPerFrame; ++k) {
        const int i = (frame * kCallsPerFrame + k * 67) % n;
        ZBPawnAudio* audio = crowd[static_cast<size_t>(i)].audio;
        if (!audio) continue;
        switch ((frame + k) % 4) {
            case 0: audio->PlayJumpSound(); break;
            case 1: audio->PlayHitVoiceSound(); break;
            case 2: audio->PlayAttackSound(); break;
            default: audio->PlayPushSound(); break;
        }
    }
    if (frame % kDissolveFrames == 0) {
        // The last round's dissolved bodies come back, as a respawn does; the next ones go.
        const int round = frame / kDissolveFrames;
        for (int k = 0; k < kDissolving; ++k) {
            const size_t back = static_cast<size_t>((round - 1) * 7 + k * 50 + 3) % static_cast<size_t>(n);
            const size_t next = static_cast<size_t>(round * 7 + k * 50 + 3) % static_cast<size_t>(n);
            if (round > 0 && crowd[back].puppet) crowd[back].puppet->Init();
            if (crowd[next].fx) crowd[next].fx->DissolveBody(true, true);
        }
        for (ParticleSystem* stain : stains) {
            stain->gameObject()->SetActive(true);
            stain->Play(true);
        }
    }
}

double CrowdLoop(benchmark::State& state, bool puppets) {
    bench::GlBench gl;
    if (!gl.Create(state, kWidth, kHeight)) return 0.0;
    Graphics::SetDevice(gl.device.get());
    SinkAudioDevice sink;
    AudioSystem::SetDevice(&sink);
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
        GameObject* sounds = puppets ? Resources::LoadTemplate("Pawns/PawnSounds") : nullptr;
        std::vector<Ref<ZBPowerUpParticlesData>> powerUps[2];
        if (puppets) {
            powerUps[0].emplace_back(Resources::Load<ZBPowerUpParticlesData>("Spells/PowerUps/GodSpeed"));
            powerUps[1].emplace_back(Resources::Load<ZBPowerUpParticlesData>("Spells/PowerUps/Leap"));
        }
        std::vector<CrowdPawn> crowd;
        for (int i = 0; model && i < kPawns; ++i) {
            GameObject* pawn = GameObject::Create("Pawn");
            CrowdPawn c;
            c.pawn = pawn->AddComponent<ZBPawn>();
            c.pawn->pawnIndex = i;
            pawn->transform()->SetPosition(Spot(i));
            c.pawn->SetPhysicPosition(Spot(i));
            GameObject* body = Instantiate(*model, pawn->transform());
            if (Animation* walk = body->GetComponent<Animation>()) walk->Play("walk");
            if (puppets) {
                c.puppet = body->GetComponent<ZBPawnPuppet>();
                c.fx = body->GetComponentInChildren<CharacterVisalFXController>(true);
                if (sounds) c.audio = Instantiate(*sounds, pawn->transform())->GetComponent<ZBPawnAudio>();
                if (c.puppet) c.puppet->_audioController = c.audio;
            }
            crowd.push_back(c);
        }
        if (puppets) {
            for (int i = 0; i < static_cast<int>(crowd.size()); ++i) {
                CrowdPawn& c = crowd[static_cast<size_t>(i)];
                if (ZBAudioController* walk = c.audio ? c.audio->Cue(c.audio->walk) : nullptr) walk->PlayRandomSound();
                if (c.fx && i % 10 == 1) c.fx->SetSmokeFX(true);
                if (c.fx && i % 10 == 6) c.fx->SetKnockedFX(true);
                if (c.fx && i < kPowerUps) c.fx->AddPowerUpParticles(powerUps[i % 2], *c.pawn);
            }
        }
        std::vector<ParticleSystem*> stains;
        if (GameObject* stain = puppets ? Resources::LoadTemplate("Effects/BloodStain") : nullptr) {
            for (int k = 0; k < kStains; ++k) {
                GameObject* s = Instantiate(*stain);
                s->transform()->SetPosition(Spot(k * 23) + Vector3(0.6f, -0.95f, 0.0f));
                if (ParticleSystem* p = s->GetComponent<ParticleSystem>()) stains.push_back(p);
            }
        }
        GameObject* eye = GameObject::Create("MainCamera");
        eye->transform()->SetPosition({6.0f, 14.0f, -8.0f});
        eye->transform()->SetRotation(Quaternion::Euler(40.0f, 0.0f, 0.0f));
        eye->AddComponent<Camera>();
        if (puppets) eye->AddComponent<AudioListener>();
        GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetRotation(Quaternion::Euler(50.0f, 30.0f, 0.0f));
        Camera* camera = Camera::main();
        int frame = 0;
        if (puppets) LiveFrame(crowd, stains, frame++);
        Application::RunFrame(kFrame);
        Graphics::RenderCamera(*camera, kWidth, kHeight);  // uploads out of the timing
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            if (puppets) LiveFrame(crowd, stains, frame++);
            Application::RunFrame(kFrame);
            Graphics::RenderCamera(*camera, kWidth, kHeight);
            glFinish();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        perFrame = state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) : 0.0;
        state.counters["drawCalls"] = gl.device->stats().drawCalls;
        state.counters["programBinds"] = gl.device->stats().programBinds;
        state.counters["meshUploads"] = gl.device->stats().meshUploads;
        state.counters["frameMs"] = perFrame * 1000.0;
        if (puppets) {
            state.counters["voices"] = AudioSystem::voiceCount();
            if (sink.written == 0) state.SkipWithError("the mix never reached the audio device");
        }
        Application::End();
    }
    AudioSystem::SetDevice(nullptr);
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
