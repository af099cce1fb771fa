#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystemForceField.h"
#include "engine/render/Renderer.h"

namespace engine {

// A number of particles emitted at a time of the cycle, then again every repeatInterval,
// cycleCount times in all (0: for as long as the cycle lasts).
struct ParticleBurst {
    float time = 0.0f;
    int32_t count = 30;
    int32_t cycleCount = 1;
    float repeatInterval = 0.01f;
    float probability = 1.0f;  // chance of each cycle firing

    void Fields(FieldVisitor& v) {
        ZB_FIELD(v, time);
        ZB_FIELD(v, count);
        ZB_FIELD(v, cycleCount);
        ZB_FIELD(v, repeatInterval);
        ZB_FIELD(v, probability);
    }
};

// Billboard particles simulated on the CPU from the game clock (presentation only: it never
// reads or writes gameplay state, and draws its randomness from a generator of its own, so a
// system replays the same particles from the same seed). Ticked by AdvanceAll once a frame.
class ParticleSystem : public Renderer {
    ZB_TYPE(ParticleSystem, Renderer)
public:
    enum class StopAction : int32_t { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
    enum class SimulationSpace : int32_t { Local = 0, World = 1 };
    enum class ShapeType : int32_t { Sphere = 0, Hemisphere = 1, Cone = 2, Box = 3 };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    struct MainModule {
        float duration = 5.0f;  // seconds of one cycle
        bool looping = true;
        float startDelay = 0.0f;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::white;
        float gravityModifier = 0.0f;
        float simulationSpeed = 1.0f;
        int32_t maxParticles = 1000;
        bool playOnAwake = true;
        StopAction stopAction = StopAction::None;
        SimulationSpace simulationSpace = SimulationSpace::Local;
        void Fields(FieldVisitor& v);
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles a second
        std::vector<ParticleBurst> bursts;
        void Fields(FieldVisitor& v);
    };
    // Where particles start and which way they leave; +z of the object is the cone's axis.
    struct ShapeModule {
        bool enabled = true;
        ShapeType shapeType = ShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f;  // cone's half angle, degrees
        Vector3 boxSize = Vector3(1.0f, 1.0f, 1.0f);
        void Fields(FieldVisitor& v);
    };
    // Start size times the curve over the particle's life (0 at birth, 1 at death).
    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size;
        void Fields(FieldVisitor& v);
    };
    // Alpha fades linearly from the start colour's to 0 over the particle's life.
    struct ColorOverLifetimeModule {
        bool enabled = false;
        void Fields(FieldVisitor& v);
    };

    // Force fields that push this system's particles (none: no push).
    struct ExternalForcesModule {
        bool enabled = true;
        std::vector<Ref<ParticleSystemForceField>> influencers;
        void Fields(FieldVisitor& v);
    };

    struct Particle {
        Vector3 position;  // the object's space for Local simulation, else world
        Vector3 velocity;
        float remainingLifetime = 0.0f;
        float startLifetime = 0.0f;
        float startSize = 1.0f;
        Color startColor;
        uint32_t randomSeed = 0;
        // 0 at birth, 1 at death.
        float age01() const { return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    SizeOverLifetimeModule sizeOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    ExternalForcesModule externalForces;
    // 0: derived from the object's name, so it is stable from run to run.
    uint32_t randomSeed = 0;
    // Called for StopAction::Callback once the system has stopped and its last particle died.
    std::function<void()> onStopped;

    void Fields(FieldVisitor& v) override;
    void Validate(ValidationContext& ctx) override;

    // withChildren: this system, then the systems on its descendants, in hierarchy order.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Fast-forwards by t seconds (from the start when restart) and leaves the system paused.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    // count particles now, whether playing or not.
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    // Playback position within the current cycle, seconds.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Emitting or holding live particles (or, with children, any descendant system is).
    bool IsAlive(bool withChildren = true) const;
    // A particle's size and colour now, after the over-lifetime modules.
    float CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;

    // One simulation step of this system alone: dt game seconds times simulationSpeed. Runs the
    // stop action when the system has just finished.
    void Advance(float dt);
    // Every enabled system of the live scenes, in hierarchy order; once a frame with the game
    // clock's delta. Plays a playOnAwake system when it first comes live, or again after it
    // was disabled.
    static void AdvanceAll(float dt);

    Bounds bounds() const override;
    void Collect(RenderList& list, const RenderView& view) override;
    const Mesh& mesh() const { return mesh_; }

    // Drawn with this when the renderer has no material: unlit, alpha blended, queue 3000.
    static const Material* DefaultMaterial();

private:
    enum class State { Stopped, Playing, Paused };

    // Returns true when the system just finished (stopped, last particle gone).
    bool Step(float dt);
    void RunStopAction();
    void Restart();
    void EmitAt(float lateBy);
    void EmitOver(float from, float to, float afterSegment);
    void UpdateParticle(Particle& p, float dt, const Vector3& gravity) const;
    void ApplyForceFields(float dt);
    float Random01();
    template <class F> void ForEachSystem(bool withChildren, F&& f);

    std::vector<Particle> particles_;
    std::vector<int32_t> burstCycles_;  // cycles fired this loop, per burst
    State state_ = State::Stopped;
    bool emitting_ = false;
    bool wasActive_ = false;  // played since it last finished: owes the stop action
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float rateCarry_ = 0.0f;  // fraction of a particle owed by rate emission
    uint32_t rng_ = 1;
    uint64_t lastTick_ = 0;  // the AdvanceAll that last stepped it
    Mesh mesh_;
    std::vector<Vector3> centers_;  // Collect's buffers, kept from frame to frame
    std::vector<float> depth_;
    std::vector<uint32_t> order_;
};

}  // namespace engine
