#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "core/ZBStepLevel.h"

class ZBAudioController;
class ZBDetectionArea;

// Fog over the tiles of a detection area: they stay dangerous until an editor-wired call clears
// it, and 3 seconds of frame time later the area goes off and onActivate is raised.
class ZBFog : public engine::Script {
    ZB_TYPE(ZBFog, engine::Script)
public:
    static constexpr float kClearingTime = 3.0f;

    engine::Ref<ZBDetectionArea> detectionArea;
    engine::Ref<ZBAudioController> fogDisappear;
    engine::EventList onActivate;
    bool disable = false;
    float timeRemaining = kClearingTime;

    void Fields(engine::FieldVisitor& v) override;
    ZBStepLevel* stepLevel = nullptr;  // the level root's step calls, handed over by the registry

    void Init();
    void DeactivateDetectionZone();
    void SetDangerousTilesInDA(bool isDangerous);
    void PlayFogDisappearSound();
    // The clearing countdown runs in frame time.
    void Update() override;
};
