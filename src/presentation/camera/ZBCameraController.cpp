#include "presentation/camera/ZBCameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "level/ZBGameManager.h"
#include "level_ui/ZBUIGame.h"

ZB_REGISTER_COMPONENT(ZBCameraController);

void ZBCameraController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, movType);
    ZB_FIELD(v, enableManualZoom);
    ZB_FIELD(v, enableAutoZoom);
    ZB_FIELD(v, enableManualPitch);
    ZB_FIELD(v, enableManualYaw);
    ZB_FIELD(v, delayMoveAfterPawnDies);
    ZB_FIELD(v, standarShakeDuration);
    ZB_FIELD(v, standardShakeMagnitude);
    ZB_FIELD(v, cam);
    ZB_FIELD(v, orbitDegreesPerScreen);
    ZB_FIELD(v, zoomUnitsPerNotch);
    ZB_FIELD(v, maxZoomTravel);
    ZB_FIELD(v, minPitch);
    ZB_FIELD(v, maxPitch);
}

void ZBCameraController::Init(ZBGameManager* gm) {
    gameManager_ = gm;
    GetCamera();
}

engine::Camera* ZBCameraController::GetCamera() {
    if (!cam) cam = GetComponentInChildren<engine::Camera>();
    return cam.Get();
}

void ZBCameraController::OrbitCamera(const engine::Vector2& drag, bool /*isTouch*/) {
    if (!enableManualPitch && !enableManualYaw) return;
    const float w = static_cast<float>(std::max(engine::Screen::width(), 1));
    const float h = static_cast<float>(std::max(engine::Screen::height(), 1));
    engine::Vector3 euler = transform()->eulerAngles();
    // eulerAngles reports [0, 360); pitch is kept in the signed range to clamp it.
    float pitch = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
    // Positive pitch looks down: a drag up the screen raises the view.
    if (enableManualPitch) pitch = std::clamp(pitch - drag.y / h * orbitDegreesPerScreen, minPitch, maxPitch);
    if (enableManualYaw) euler.y += drag.x / w * orbitDegreesPerScreen;
    transform()->SetRotation(engine::Quaternion::Euler(pitch, euler.y, euler.z));
}

void ZBCameraController::SkipIntro() {}

void ZBCameraController::EndTweenCamera() { cameraState = ZBCameraStates::Normal; }

void ZBCameraController::StartCameraTween(const ZBInGameCamTweenConfig& config) { lastTween = config; }

void ZBCameraController::StartCinematicCamera(const ZBTweensConfig& config) {
    if (!gameManager_ || (gameManager_->gameState != ZBGameState::Waiting && gameManager_->gameState != ZBGameState::Running))
        return;
    lastCinematic = config;
    if (config.useEventTarget)
        if (const engine::Transform* target = ZBEventTargetInfo::GetTarget(config.targetInfo))
            lastCinematic.targetPosition = target->position();
    if (config.stopSimulation) gameManager_->SetGameSimulate(false);
    cameraState = ZBCameraStates::OnCinematic;
    if (ZBUIGame* ui = gameManager_->uiGame.Get()) ui->SetAllUiActive(config.showGameUi);
}

void ZBCameraController::ForceCinematicCameraStop() {
    if (cameraState != ZBCameraStates::TravelToCinematic && cameraState != ZBCameraStates::OnCinematic &&
        cameraState != ZBCameraStates::TravelToNormal)
        return;
    cameraState = ZBCameraStates::Normal;
    if (gameManager_)
        if (ZBUIGame* ui = gameManager_->uiGame.Get()) ui->SetAllUiActive(true);
}

void ZBCameraController::TickEnded(float /*deltaTime*/) {}

void ZBCameraController::TickMain(float /*deltaTime*/) {
    if (enableManualZoom) Zoom(engine::Input::scrollDelta());
}

void ZBCameraController::Zoom(float notches) {
    engine::Camera* camera = GetCamera();
    if (!camera || notches == 0.0f || !std::isfinite(notches)) return;
    const float travel = std::clamp(zoomTravel + notches * zoomUnitsPerNotch, -maxZoomTravel, maxZoomTravel);
    engine::Transform* t = camera->transform();
    t->SetPosition(t->position() + t->forward() * (travel - zoomTravel));
    zoomTravel = travel;
}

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
    // Only the request: the stand-in rig has no Normal-state frame to apply the offset.
    needToShake = true;
    invShakeDuration = 1.0f / selectedShakeDur;
    shakeElapsed = 0.0f;
}
