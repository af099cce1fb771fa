#include "presentation/camera/ZBCameraStepReader.h"

#include "presentation/camera/ZBCamShakeTrigger.h"
#include "presentation/camera/ZBCameraController.h"

void ZBCameraStepReader::Read(const ZBStepEvents& events, ZBCameraController* gameCamera) {
    for (const ZBStepCameraShake& shake : events.cameraShakes)
        if (ZBCamShakeTrigger* trigger = shake.trigger.Get()) trigger->StartShake();
    if (gameCamera)
        for (size_t i = 0; i < events.hitPauses.size(); ++i) gameCamera->SetStartCameraShake(-1.0f, -1.0f);
}
