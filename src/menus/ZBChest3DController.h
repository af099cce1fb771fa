#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class ParticleSystem;
class Transform;
}

// One chest model of the chest opener, on the opener's stage. The opener drives its two
// progresses (0..1) with its stages, so a tap that speeds a stage up speeds the chest too; the
// chest poses itself from them every frame: it drops in and settles, rocks while it waits for
// the tap, then hops and throws its lid open.
class ZBChest3DController : public engine::Script {
    ZB_TYPE(ZBChest3DController, engine::Script)
public:
    engine::Ref<engine::Transform> lid;  // turned about its own x: its origin is the hinge
    engine::Ref<engine::ParticleSystem> particles;  // bursts out as the lid opens; none: no burst
    float openAngle = 110.0f;            // degrees the lid swings back
    float dropHeight = 2.5f;             // metres above its place it comes in from
    float rockDegrees = 4.0f;            // the wait's rocking, each way
    float rockPerSecond = 1.6f;

    float appearProgress = 0.0f;
    float openProgress = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

    // Back to before its appearance: out of sight, closed.
    void ResetChest();
    void AppearChest() { appearProgress = 0.0f; }
    void OpenChest() { openProgress = 0.0f; }
    // Shown and played from the start; nothing in a run that nothing shows.
    void ActiveParticles();
    // Stopped, cleared and hidden.
    void StopParticles();
    // The lid's turn now, in degrees (negative: open).
    float LidAngle() const;
    void Pose();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    float rockTime_ = 0.0f;
    bool placed_ = false;
    float restY_ = 0.0f;
};
