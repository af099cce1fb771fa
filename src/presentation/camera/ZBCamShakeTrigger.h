#pragma once

#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

class ZBCameraController;

// Shakes the level camera when asked, at once or after a delay.
class ZBCamShakeTrigger : public engine::Script {
    ZB_TYPE(ZBCamShakeTrigger, engine::Script)
public:
    engine::Ref<ZBCameraController> cam;  // the level root's, taken by Init
    float duration = -1.0f;   // seconds; -1: the camera's standard
    float magnitude = -1.0f;  // units; -1: the camera's standard
    float delay = 0.0f;       // seconds before the shake
    int shakesStarted = 0;    // shakes handed to the camera

    void Fields(engine::FieldVisitor& v) override;
    void Init();
    void StartShake();
    void InitCameraShake();

private:
    engine::Routine DelayedShake(float seconds);
};
