/*
 * Drives a scrape and a landing sound from the body's velocity and the hazard's falling state,
 * compared each frame with the frame before. The active switch of each controller's object doubles
 * as the state of its sound, so a landing object left on blocks both sounds until Init switches it
 * off. StepPushPlayer keeps the scrape going between those changes.
 */
#include "presentation/audio/ZBPusheableBodyAudioController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level/ZBLevelFrameHooks.h"
#include "presentation/audio/ZBAudioController.h"

ZB_REGISTER_COMPONENT(ZBPusheableBodyAudioController);
ZB_REGISTER_METHOD(ZBPusheableBodyAudioController, Init);
ZB_REGISTER_METHOD(ZBPusheableBodyAudioController, OnDieSource);

namespace {
bool ObjectActive(const engine::Ref<ZBAudioController>& controller) {
    const ZBAudioController* c = controller.Get();
    // Reads the object's own switch, the one SetObjectActive sets, so an inactive parent does not
    // change the answer.
    return c && c->gameObject() && c->gameObject()->activeSelf();
}
void SetObjectActive(const engine::Ref<ZBAudioController>& controller, bool active) {
    if (ZBAudioController* c = controller.Get(); c && c->gameObject()) c->gameObject()->SetActive(active);
}
}  // namespace

void ZBPusheableBodyAudioController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, pushAudioController);
    ZB_FIELD(v, fallAudioController);
    ZB_FIELD(v, rb);
    ZB_FIELD(v, zbPhysicsHazard);
}

bool ZBPusheableBodyAudioController::ActivedPushAudio() const { return ObjectActive(pushAudioController); }
bool ZBPusheableBodyAudioController::ActivedFallAudio() const { return ObjectActive(fallAudioController); }

void ZBPusheableBodyAudioController::Init() {
    SetObjectActive(pushAudioController, false);
    SetObjectActive(fallAudioController, false);
    pushPlayerRunning_ = false;
    isSourceDead = false;
}

void ZBPusheableBodyAudioController::OnDieSource() {
    // Update returns early while this is set; Init clears it.
    isSourceDead = true;
    SetObjectActive(pushAudioController, false);
    SetObjectActive(fallAudioController, false);
    pushPlayerRunning_ = false;
}

void ZBPusheableBodyAudioController::StepPushPlayer() {
    if (!pushPlayerRunning_) return;
    ZBAudioController* push = pushAudioController.Get();
    if (!push || !ActivedPushAudio()) {
        pushPlayerRunning_ = false;
        return;
    }
    if (!push->IsPlaying()) push->PlayRandomSound();
}

void ZBPusheableBodyAudioController::Update() {
    const auto started = ZBLevelFrameHooks::Installed().hudRunStarted;
    // With no hook installed nothing sounds. Returning here also leaves wasFalling and
    // wasBeingPushed as they were.
    if (!started || !started() || isSourceDead) return;
    const ZBPhysicsHazard* hazard = zbPhysicsHazard.Get();
    const engine::Rigidbody* body = rb.Get();
    // The hazard's body stands in for an unset rb; with neither, the velocity is zero and the body
    // never counts as pushed.
    if (!body && hazard) body = hazard->body.Get();
    rbVelocity = body ? body->velocity() : engine::Vector3();
    // Vertical speed is left out, so a straight drop is not a push. Speeds of 0.2 on x and -0.2 on
    // z add up to 0.4 and pass the 0.3 limit.
    isBeingPushed = std::fabs(rbVelocity.x) + std::fabs(rbVelocity.z) > PUSH_TOLERANCE;
    const bool falling = hazard && hazard->isFalling;
    const bool landed = wasFalling && !falling;
    const float height = hazard ? hazard->lastFramePosition.y : 0.0f;

    if (isBeingPushed && !ActivedPushAudio() && !ActivedFallAudio() && pushAudioController.Get()) {
        SetObjectActive(pushAudioController, true);
        pushAudioController->PlayRandomSound();
        // A scrape begun at height 2.0 sets the trigger to 1.7: a landing at 1.8 stays silent, one
        // at 1.5 sounds. Each new scrape sets it afresh.
        fallTrigger = height - FALL_OFFSET;
        pushPlayerRunning_ = true;
    }
    if (landed && !ActivedFallAudio() && height < fallTrigger && fallAudioController.Get()) {
        SetObjectActive(pushAudioController, false);
        pushPlayerRunning_ = false;
        SetObjectActive(fallAudioController, true);
        fallAudioController->PlayRandomSound();
    }
    // Must come before StepPushPlayer, which then finds the object off and ends the replay instead
    // of starting another clip.
    if (wasBeingPushed && ActivedPushAudio() && !isBeingPushed) SetObjectActive(pushAudioController, false);
    StepPushPlayer();
    wasFalling = falling;
    wasBeingPushed = isBeingPushed;
}
