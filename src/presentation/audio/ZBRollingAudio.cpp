/*
 * Turns a hazard's rolling and falling into rumbles and thuds. Start takes a reference x angle;
 * Update measures the turn from it and moves it only when a rumble is due, so slow turning adds up
 * over several frames. A landing is the frame where wasFalling is still set and the hazard no
 * longer falls, which is why wasFalling is updated last.
 */
#include "presentation/audio/ZBRollingAudio.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "presentation/audio/ZBAudioController.h"

ZB_REGISTER_COMPONENT(ZBRollingStoneAudioController);
ZB_REGISTER_COMPONENT(ZBRollingCrusherAudioController);
ZB_REGISTER_METHOD(ZBRollingCrusherAudioController, OnHitWater);
ZB_REGISTER_METHOD(ZBRollingCrusherAudioController, OnResetLevel);

float ZBRollingAngleOf(const engine::Transform* transform) {
    // The sign is dropped, so -30 and 30 degrees read the same. A null transform reads as 0.
    return transform ? std::fabs(transform->eulerAngles().x) : 0.0f;
}

namespace {
const engine::Transform* Watched(const engine::Ref<engine::Transform>& listened, const engine::Script& self) {
    if (const engine::Transform* t = listened.Get()) return t;
    return self.transform();
}
}  // namespace

void ZBRollingStoneAudioController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, transformToListen);
    ZB_FIELD(v, rollingAudioController);
    ZB_FIELD(v, diferenceBetweenAngles);
    ZB_FIELD(v, zbPhysicsHazard);
    ZB_FIELD(v, fallAudioController);
    ZB_FIELD(v, rb);
    ZB_FIELD(v, makeSoundFallImpact);
}

void ZBRollingStoneAudioController::Start() { lastXRotation = ZBRollingAngleOf(Watched(transformToListen, *this)); }

void ZBRollingStoneAudioController::Update() {
    const ZBPhysicsHazard* hazard = zbPhysicsHazard.Get();
    if (!hazard) return;
    currXRotation = ZBRollingAngleOf(Watched(transformToListen, *this));
    angleRotation = std::fabs(currXRotation - lastXRotation);
    // With a threshold of 30 and a reference of 10, an angle of 25 is a turn of 15 and leaves the
    // reference alone; 41 is a turn of 31 and becomes the new reference. The reference moves even
    // if a rumble is still playing and no new one starts.
    if (hazard->isGrounded && hazard->isMoving && angleRotation >= diferenceBetweenAngles) {
        lastXRotation = currXRotation;
        if (ZBAudioController* rolling = rollingAudioController.Get(); rolling && !rolling->IsPlaying())
            rolling->PlayRandomSoundOneShoot();
    }
    if (wasFalling && !hazard->isFalling && !makedSound) {
        if (ZBAudioController* fall = fallAudioController.Get()) fall->PlayRandomSoundOneShoot();
        // Set even when no fall controller is bound; OnEnable clears it.
        makedSound = true;
    }
    wasFalling = hazard->isFalling;
}

void ZBRollingCrusherAudioController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, transformToListen);
    ZB_FIELD(v, rollingAudioController);
    ZB_FIELD(v, diferenceBetweenAngles);
    ZB_FIELD(v, triggerRotation);
    ZB_FIELD(v, zbPhysicsHazard);
    ZB_FIELD(v, fallAudioController);
}

void ZBRollingCrusherAudioController::Start() {
    // The flag is false by default, so the crusher is silent until Start has run.
    playSounds = true;
    lastXRotation = ZBRollingAngleOf(Watched(transformToListen, *this));
}

void ZBRollingCrusherAudioController::Update() {
    ZBAudioController* rolling = rollingAudioController.Get();
    const ZBPhysicsHazard* hazard = zbPhysicsHazard.Get();
    // While sounds are stopped the reference angle and wasFalling are frozen too, so the first
    // Update after OnResetLevel compares with values from before the stop. Unlike the stone, the
    // crusher also needs its rolling controller for the thud.
    if (!playSounds || !rolling || !hazard) return;
    currXRotation = ZBRollingAngleOf(Watched(transformToListen, *this));
    angleRotation = std::fabs(currXRotation - lastXRotation);
    if (hazard->isGrounded && hazard->isMoving && angleRotation >= diferenceBetweenAngles) {
        rolling->PlayRandomSoundOneShoot();
        lastXRotation = currXRotation;
        fallTrigger = hazard->lastFramePosition.y - FALL_OFFSET;
    }
    // True for a single frame per landing, since wasFalling takes the new state below.
    stoppedFromFalling = wasFalling && !hazard->isFalling;
    if (stoppedFromFalling) {
        if (ZBAudioController* fall = fallAudioController.Get()) fall->PlayRandomSoundOneShoot();
        engine::Log::Info("Impacta al caer");
    }
    wasFalling = hazard->isFalling;
}
