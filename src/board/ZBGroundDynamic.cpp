/*
 * Records how a ground's transform changes between simulation steps and passes path refreshes to
 * the level's step calls.
 */
#include "board/ZBGroundDynamic.h"

#include "core/ZBStep.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialize/TypeRegistry.h"

ZB_REGISTER_COMPONENT(ZBGroundDynamic);
ZB_REGISTER_METHOD(ZBGroundDynamic, RefreshPathToGoalAfterTime);

void ZBGroundDynamic::FixedTick(ZBStep& /*step*/) {
    const engine::Matrix4x4 current = transform()->localToWorldMatrix();
    // Undoes the old transform, then applies the new: a slide from x 2 to 2.5 carries x 3 to 3.5.
    transformChangesSinceLastFrame = current * lastTransform.inverse();
    lastTransform = current;
}

void ZBGroundDynamic::RefreshPathToGoalAfterTime(float time) {
    if (!stepLevel) return;
    engine::Log::Info("Refreshing path from ground dynamic", this);
    stepLevel->RefreshSpawnToGoalPathAfterTime(time);
}
