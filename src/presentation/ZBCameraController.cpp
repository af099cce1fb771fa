#include "presentation/ZBCameraController.h"

ZB_REGISTER_COMPONENT(ZBCameraController);

void ZBCameraController::Fields(engine::FieldVisitor& v) {
    v.Field("movType", movType);
    v.Field("enableManualZoom", enableManualZoom);
    v.Field("enableAutoZoom", enableAutoZoom);
    v.Field("enableManualPitch", enableManualPitch);
    v.Field("enableManualYaw", enableManualYaw);
    v.Field("delayMoveAfterPawnDies", delayMoveAfterPawnDies);
    v.Field("standarShakeDuration", standarShakeDuration);
    v.Field("standardShakeMagnitude", standardShakeMagnitude);
}

// The level's camera configuration, placement and intro tween come with the rig.
void ZBCameraController::Init(ZBGameManager* gm) { gameManager_ = gm; }

void ZBCameraController::ReStart() {
    firstTravelToSelectedPawnFlag = false;
    // No cinematic can run yet, so there is none to force to a stop.
    cameraState = ZBCameraStates::Normal;
}

void ZBCameraController::FixedTick(float /*deltaTime*/) {}

void ZBCameraController::SetStartCameraShake(float duration, float magnitude) {
    customShakeDur = duration;
    customShakeMag = magnitude;
    selectedMag = magnitude == -1.0f ? standardShakeMagnitude : magnitude;
    selectedShakeDur = duration == -1.0f ? standarShakeDuration : duration;
    if (selectedShakeDur <= 0.0f) return;
    // The offset itself is applied by the rig's Normal-state frame, which comes with the rig.
    needToShake = true;
    invShakeDuration = 1.0f / selectedShakeDur;
    shakeElapsed = 0.0f;
}
