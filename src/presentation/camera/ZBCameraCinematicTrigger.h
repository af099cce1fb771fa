#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ZBCameraTweenConfigs.h"

// Starts a level camera cinematic when its object is enabled (or when asked), once a round
// unless repeatable.
class ZBCameraCinematicTrigger : public engine::Script {
    ZB_TYPE(ZBCameraCinematicTrigger, engine::Script)
public:
    bool wantsRestartGame = false;  // the level restarts when the cinematic ends
    bool repeatable = true;
    bool startOnEnable = true;
    bool alreadyPlayed = false;
    bool slowTime = false;
    float timeReductionAmount = 0.5f;  // the level's time scale while it plays, with slowTime
    ZBTweensConfig configs;
    float totalTime = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

    // Level set-up and every round.
    void Init() { alreadyPlayed = false; }
    void Restart() { alreadyPlayed = false; }
    void StartCamCinematicTrigger();

protected:
    void OnEnable() override;
};
