#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ZBCameraTweenConfigs.h"

// The world map's camera triggers: they act on their object's enabling and reach the map's
// drag camera through the menu controller.

// Turns the map camera to a pitch, yaw and distance.
class ZBCameraTweenMenuTrigger : public engine::Script {
    ZB_TYPE(ZBCameraTweenMenuTrigger, engine::Script)
public:
    ZBInGameCamTweenConfig tweenConfig;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, tweenConfig); }

protected:
    void OnEnable() override;
};

// Plays a map camera cinematic, once unless repeatable.
class ZBCameraCinematicInMenuTrigger : public engine::Script {
    ZB_TYPE(ZBCameraCinematicInMenuTrigger, engine::Script)
public:
    bool wantsRestartGame = false;  // not used on the map
    bool repeatable = true;
    bool alreadyPlayed = false;
    bool slowTime = false;             // not used on the map
    float timeReductionAmount = 0.5f;  // not used on the map
    ZBTweensConfig configs;
    float totalTime = 0.0f;

    void Fields(engine::FieldVisitor& v) override;
    void Restart() { alreadyPlayed = false; }

protected:
    void OnEnable() override;
};
