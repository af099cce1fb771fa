#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class Rigidbody;
}
class ZBAudioController;
class ZBPhysicsHazard;

// A pushed body's scrape and its landing. Each sound is switched on and off through its
// controller's own object: the scrape while the body slides, then the landing once it has
// dropped below where the scrape began, after which the body stays quiet until Init.
class ZBPusheableBodyAudioController : public engine::Script {
    ZB_TYPE(ZBPusheableBodyAudioController, engine::Script)
public:
    static constexpr float PUSH_TOLERANCE = 0.3f;  // |vx| + |vz|, units per second
    static constexpr float FALL_OFFSET = 0.3f;

    engine::Ref<ZBAudioController> pushAudioController;
    engine::Ref<ZBAudioController> fallAudioController;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<ZBPhysicsHazard> zbPhysicsHazard;
    bool wasFalling = false;
    bool wasBeingPushed = false;
    bool isBeingPushed = false;
    bool isSourceDead = false;
    engine::Vector3 rbVelocity;
    float fallTrigger = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    void OnDieSource();
    bool ActivedPushAudio() const;
    bool ActivedFallAudio() const;
    // The scrape's replay: a new random clip whenever the last one ended, while it is on.
    bool PushPlayerRunning() const { return pushPlayerRunning_; }

    void Update() override;

private:
    void StepPushPlayer();
    bool pushPlayerRunning_ = false;
};
