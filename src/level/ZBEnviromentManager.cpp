/*
 * Finds the walkable grounds of the scene and derives the level's box and centre from their
 * colliders. UpdateBoundries stores the grounds it met, grows one box over their bounds and moves
 * the reference point to the middle, which worldCenter then reads back.
 */
#include "level/ZBEnviromentManager.h"

#include <cmath>

#include "board/ZBGround.h"
#include "board/ZBGroundDefinition.h"
#include "core/ZBDebug.h"
#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/TypeRegistry.h"

ZB_REGISTER_COMPONENT(ZBEnviromentManager);
ZB_REGISTER_METHOD(ZBEnviromentManager, OnQuickRoundEnded);
ZB_REGISTER_METHOD(ZBEnviromentManager, UpdateBoundries);

engine::Vector3 ZBEnviromentManager::worldCenter() const {
    const engine::Transform* point = refWorldPoint.Get();
    return point ? point->position() : engine::Vector3::zero;
}

std::vector<ZBGround*> ZBEnviromentManager::GetLevelGrounds() {
    std::vector<ZBGround*> walkable;
    for (ZBGround* ground : ZBUtils::FindAllComponentsInScene<ZBGround>()) {
        const ZBGroundDefinition* definition = ground->groundDefinition.Get();
        if (definition && definition->Walkable) walkable.push_back(ground);
    }
    return walkable;
}

void ZBEnviromentManager::UpdateBoundries() {
    currentLevelGrounds.clear();
    bool any = false;
    engine::Vector3 lo, hi;
    for (ZBGround* ground : GetLevelGrounds()) {
        // Stored before the collider test, so a ground without a collider is listed but adds
        // nothing to the box.
        currentLevelGrounds.emplace_back(ground);
        const engine::Collider* collider = ground->groundCollider.Get();
        if (!collider) continue;
        const engine::Bounds b = collider->bounds();
        const engine::Vector3 bmin = b.min(), bmax = b.max();
        // The first collider sets the box outright; starting from a zero box would pull the origin
        // into it.
        if (!any) {
            lo = bmin;
            hi = bmax;
            any = true;
            continue;
        }
        // Component by component; a NaN component leaves the box as it was.
        for (int i = 0; i < 3; ++i) {
            // On one axis, colliders spanning -4 to 2 and 0 to 10 give -4 to 10, and a centre of
            // 3.
            if (!std::isnan(bmin[i])) lo[i] = std::min(lo[i], bmin[i]);
            if (!std::isnan(bmax[i])) hi[i] = std::max(hi[i], bmax[i]);
        }
    }
    if (!any) {
        ZBDebug::New("ZBEnviromentManager").Warn("No walkable ground with a collider: the bounds are unchanged", this);
        return;
    }
    minPosition = lo;
    maxPosition = hi;
    if (engine::Transform* point = refWorldPoint.Get()) point->SetPosition((lo + hi) * 0.5f);
}
