/*
 * Steps the contact controller, then applies one force to its current targets that have a physics
 * object and a listed type.
 */
#include "level_objects/ZBApplyForceZone.h"

#include "core/ZBStep.h"
#include "engine/core/Transform.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBTargetsCollisionsController.h"

void ZBApplyForceZone::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, collisions);
    ZB_FIELD(v, ForceSpace);
    ZB_FIELD(v, applyKnockBack);
    ZB_FIELD(v, targetTypesToAffect);
    ZB_FIELD(v, force);
    ZB_FIELD(v, forceMode);
}

void ZBApplyForceZone::FixedTick(ZBStep& step) {
    ZBTargetsCollisionsController* contacts = collisions.Get();
    if (!contacts) return;
    contacts->FixedTick(step);
    // In Self space the force turns with the zone. It does not depend on the target, so it is
    // computed once, ahead of the loop.
    const engine::Vector3 push = ForceSpace == ZBForceSpace::Self ? transform()->TransformVector(force) : force;
    for (const engine::Ref<ZBTarget>& ref : contacts->currentTargetCollisions) {
        ZBTarget* target = ref.Get();
        if (!target || !target->physicObject) continue;
        for (ZBTargetType kind : targetTypesToAffect)
            if (kind == target->targetType) target->ApplyForce(push, target->GetPosition(), forceMode);
    }
}
