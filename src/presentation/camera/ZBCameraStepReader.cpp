/*
 * Passes step events on to the camera side: shake triggers first, then the level camera's own
 * shake, move delay and focus. A static initialiser registers the reader under the Camera slot.
 */
#include "presentation/camera/ZBCameraStepReader.h"

#include "presentation/camera/ZBCamShakeTrigger.h"
#include "presentation/camera/ZBCameraController.h"
#include "level/ZBFrameEventReaders.h"
#include "level/ZBGameManager.h"

void ZBCameraStepReader::Read(const ZBStepEvents& events, ZBCameraController* gameCamera) {
    for (const ZBStepCameraShake& shake : events.cameraShakes)
        if (ZBCamShakeTrigger* trigger = shake.trigger.Get()) trigger->StartShake();
    // The triggers above hold their own camera reference, so they run before this test.
    if (!gameCamera) return;
    for (size_t i = 0; i < events.hitPauses.size(); ++i) gameCamera->SetStartCameraShake(-1.0f, -1.0f);
    // Each call overwrites the delay, so the last hold wins: 1 then 0.5 leaves 0.5.
    for (const ZBStepCameraHold& hold : events.cameraHolds) gameCamera->SetDelayBeforeMove(hold.seconds);
    for (size_t i = 0; i < events.cameraFocuses.size(); ++i) {
        gameCamera->playerWantsFreeCamMovement = false;
        gameCamera->StartFocusEspecialUnit(true);
    }
}

namespace {
[[maybe_unused]] const bool kRegistered =
    ZBFrameEventReaders::Add(ZBFrameEventReaders::Camera, [](const ZBStepEvents& events, ZBGameManager& root) {
        ZBCameraStepReader::Read(events, root.gameCamera.Get());
    });
}  // namespace
