#pragma once

#include <string_view>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/LevelObjectsFwd.h"

// A short-lived trigger volume, taken from a pool, that freezes the hazards and force traps
// that enter it and lets them go when they leave or when it expires. It rides on the first
// thing it froze. It is in the registry exactly while it is enabled.
class ZBFreezeZone : public engine::Script {
    ZB_TYPE(ZBFreezeZone, engine::Script)
public:
    static constexpr std::string_view freezeZonesPoolName = "FreezeZonesPool";

    bool useLifeTime = true;
    float lifeTime = 3.0f;  // seconds of fixed steps
    float timer = 0.0f;
    // Only what this zone froze itself: a hazard frozen by anything else is not its to release.
    std::vector<engine::Ref<ZBPhysicsHazard>> currentFreezedHazzards;
    std::vector<engine::Ref<ZBForceTrap>> currentFreezedTraps;
    // The pools it goes back to when it expires, handed over by the registry; null once the
    // level is going away.
    engine::Ref<ZBGeneralPoolManager> pools;

    void Fields(engine::FieldVisitor& v) override;
    void FixedTick(ZBStep& step);
    // Hands the zone its level; an enabled zone joins the level's list now.
    void JoinLevel(ZBStepLevel* level);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The level outlives none of its objects' handles: a gone root reads as no level.
    ZBStepLevel* LiveLevel() const { return stepLevelObject_ ? stepLevel_ : nullptr; }
    ZBStepLevel* stepLevel_ = nullptr;
    engine::Ref<engine::Object> stepLevelObject_;
};
