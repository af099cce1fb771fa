#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ZBCameraTweenConfigs.h"

// Turns the level camera to a pitch, yaw and distance when its object is enabled during a
// round; the registry deactivates its object at level start, and the camera once the turn
// is over.
class ZBCameraTweenTrigger : public engine::Script {
    ZB_TYPE(ZBCameraTweenTrigger, engine::Script)
public:
    ZBInGameCamTweenConfig tweenConfig;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, tweenConfig); }

protected:
    void OnEnable() override;
};
