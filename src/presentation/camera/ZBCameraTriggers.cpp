/*
 * Components that ask the level camera for a turn, a cinematic or a shake. The tween and cinematic
 * triggers look the camera up through the game manager at each start, while the shake trigger uses
 * the reference stored by Init. They hand over their settings and leave the motion to the camera.
 */
#include "engine/core/GameObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "level/ZBGameManager.h"
#include "presentation/camera/ZBCamShakeTrigger.h"
#include "presentation/camera/ZBCameraCinematicTrigger.h"
#include "presentation/camera/ZBCameraController.h"
#include "presentation/camera/ZBCameraTweenTrigger.h"

namespace {

ZBCameraController* LevelCamera() {
    ZBGameManager* gm = ZBGameManager::Instance();
    return gm ? gm->gameCamera.Get() : nullptr;
}

}  // namespace

void ZBCameraTweenTrigger::OnEnable() {
    ZBGameManager* gm = ZBGameManager::Instance();
    ZBCameraController* camera = LevelCamera();
    // A camera is found only through an existing manager, so gm needs no null test of its own.
    if (!camera || (gm->gameState != ZBGameState::Running && gm->gameState != ZBGameState::Waiting)) return;
    camera->StartCameraTween(*this);
}

void ZBCameraCinematicTrigger::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, wantsRestartGame);
    ZB_FIELD(v, repeatable);
    ZB_FIELD(v, startOnEnable);
    ZB_FIELD(v, slowTime);
    ZB_FIELD(v, timeReductionAmount);
    ZB_FIELD(v, configs);
}

void ZBCameraCinematicTrigger::OnEnable() {
    if (startOnEnable) StartCamCinematicTrigger();
}

void ZBCameraCinematicTrigger::StartCamCinematicTrigger() {
    ZBGameManager* gm = ZBGameManager::Instance();
    ZBCameraController* camera = LevelCamera();
    if (!camera || (!repeatable && alreadyPlayed)) return;
    // Enabling runs OnEnable, which enters this method again with the object active; without the
    // return the cinematic would start twice.
    if (!gameObject()->activeSelf() && startOnEnable) {
        gameObject()->SetActive(true);  // its enabling starts it
        return;
    }
    if (slowTime) gm->timescale = timeReductionAmount;
    // Still inactive here means startOnEnable is false, so this enabling does not call back into
    // the method.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    camera->StartCinematicCamera(*this);
    alreadyPlayed = true;
    // Times of 1, 3 and 0.5 give 4.5.
    totalTime = configs.inTime + configs.stayTime + configs.outTime;
}

void ZBCamShakeTrigger::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, cam);
    ZB_FIELD(v, duration);
    ZB_FIELD(v, magnitude);
    ZB_FIELD(v, delay);
}

void ZBCamShakeTrigger::Init() { cam = LevelCamera(); }

void ZBCamShakeTrigger::StartShake() {
    if (delay > 0.0f) StartRoutine(DelayedShake(delay));
    else InitCameraShake();
}

engine::Routine ZBCamShakeTrigger::DelayedShake(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    InitCameraShake();
}

void ZBCamShakeTrigger::InitCameraShake() {
    // Counts requests that reach this point, even when there is no camera to shake.
    ++shakesStarted;
    if (ZBCameraController* camera = cam.Get()) camera->SetStartCameraShake(duration, magnitude);
}
