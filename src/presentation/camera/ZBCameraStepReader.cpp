#include "presentation/camera/ZBCameraStepReader.h"

#include "presentation/camera/ZBCamShakeTrigger.h"

void ZBCameraStepReader::Read(const ZBStepEvents& events) {
    for (const ZBStepCameraShake& shake : events.cameraShakes)
        if (ZBCamShakeTrigger* trigger = shake.trigger.Get()) trigger->StartShake();
}
