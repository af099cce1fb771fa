#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine
class ZBAudioController;
class ZBPhysicsHazard;

// The x angle a rolling sound listens to: the watched transform's absolute x Euler angle.
float ZBRollingAngleOf(const engine::Transform* transform);

// A rolling stone's rumble and its landing thud. The rumble is a one-shot each time the
// watched x angle has turned diferenceBetweenAngles from the last reference, while the hazard
// rolls on the ground; the thud plays once per enabling.
class ZBRollingStoneAudioController : public engine::Script {
    ZB_TYPE(ZBRollingStoneAudioController, engine::Script)
public:
    engine::Ref<engine::Transform> transformToListen;  // unset: this object's
    engine::Ref<ZBAudioController> rollingAudioController;
    float diferenceBetweenAngles = 0.0f;  // degrees
    engine::Ref<ZBPhysicsHazard> zbPhysicsHazard;
    float lastXRotation = 0.0f;
    float currXRotation = 0.0f;
    float angleRotation = 0.0f;
    engine::Ref<ZBAudioController> fallAudioController;
    engine::Ref<engine::Rigidbody> rb;  // kept, not read
    bool wasFalling = false;
    bool makeSoundFallImpact = false;
    bool makedSound = false;

    void Fields(engine::FieldVisitor& v) override;

    void OnEnable() override { makedSound = false; }
    void Start() override;
    void Update() override;
};

// A rolling crusher: like the stone, but its rumble restarts even while playing, and it thuds
// at every landing. Water stops its sounds until the level resets.
class ZBRollingCrusherAudioController : public engine::Script {
    ZB_TYPE(ZBRollingCrusherAudioController, engine::Script)
public:
    static constexpr float FALL_OFFSET = 0.3f;

    engine::Ref<engine::Transform> transformToListen;  // unset: this object's
    engine::Ref<ZBAudioController> rollingAudioController;
    float diferenceBetweenAngles = 0.0f;  // degrees
    bool triggerRotation = false;
    engine::Ref<ZBPhysicsHazard> zbPhysicsHazard;
    float lastXRotation = 0.0f;
    float currXRotation = 0.0f;
    float angleRotation = 0.0f;
    engine::Ref<ZBAudioController> fallAudioController;
    bool wasFalling = false;
    float fallTrigger = 0.0f;
    bool stoppedFromFalling = false;
    bool playSounds = false;

    void Fields(engine::FieldVisitor& v) override;

    void OnHitWater() { playSounds = false; }
    void OnResetLevel() { playSounds = true; }

    void Start() override;
    void Update() override;
};
