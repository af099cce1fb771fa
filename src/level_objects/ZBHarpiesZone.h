#pragma once

#include <cstdint>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

class ZBHarpieHazzard;

namespace engine {
class Transform;
}

// An area guarded by a flock of harpies: every target that comes in gets a free harpy of its own.
class ZBHarpiesZone : public engine::Script {
    ZB_TYPE(ZBHarpiesZone, engine::Script)
public:
    engine::Ref<ZBTarget> targetComp;  // its contacts are what touches the zone
    engine::Ref<ZBTargetsCollisionsController> collisions;
    std::vector<engine::Ref<ZBTarget>> frameTargets;  // touching in this step, each once
    std::vector<engine::Ref<ZBTarget>>
        targetedTargets;  // emptied at restart, so a restarted round plays as a fresh one
    engine::Ref<ZBHarpieHazzard> harpieTemplate;
    int32_t harpiesAmount = 0;
    engine::Ref<engine::Transform> harpiesSpawnPoint;
    engine::Vector3 harpiesSpacing;
    std::vector<engine::Ref<ZBHarpieHazzard>> allHarpies;  // creation order

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    void Init();
    void Restart();
    void FixedTick(ZBStep& step);
    ZBHarpieHazzard* GetFreeHarpie() const;
    bool IsTargetInsideZone(const ZBTarget* target) const;
    void RemoveTargeted(const ZBTarget* target);

private:
    std::vector<ZBTarget*> touching_;
};
