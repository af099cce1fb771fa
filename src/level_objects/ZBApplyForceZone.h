#pragma once

#include <cstdint>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBTarget.h"

enum class ZBForceSpace : int32_t { World = 0, Self = 1 };

// An area that pushes the targets of chosen kinds with a constant force every step.
class ZBApplyForceZone : public engine::Script {
    ZB_TYPE(ZBApplyForceZone, engine::Script)
public:
    engine::Ref<ZBTargetsCollisionsController> collisions;
    ZBForceSpace ForceSpace = ZBForceSpace::World;
    bool applyKnockBack = false;  // kept; no effect
    // A kind listed twice pushes twice.
    std::vector<ZBTargetType> targetTypesToAffect;
    engine::Vector3 force;
    engine::ForceMode forceMode = engine::ForceMode::Force;

    void Fields(engine::FieldVisitor& v) override;

    void FixedTick(ZBStep& step);
};
