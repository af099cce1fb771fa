#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// Shakes the level camera when triggered.
class ZBCamShakeTrigger : public engine::Script {
    ZB_TYPE(ZBCamShakeTrigger, engine::Script)
public:
    float duration = 0.0f;   // seconds
    float magnitude = 0.0f;  // units
    float delay = 0.0f;      // seconds before the shake
    int shakesStarted = 0;   // a stand-in: the camera does not shake yet (docs/STAND-INS.md)

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, duration);
        ZB_FIELD(v, magnitude);
        ZB_FIELD(v, delay);
    }
    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
    void StartShake() { ++shakesStarted; }
};
