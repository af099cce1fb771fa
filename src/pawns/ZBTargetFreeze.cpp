/*
 * Stops and resumes what a freeze reaches through this target. Both directions first fill empty
 * links, then act on the enemy or hazard part that matches targetType, then on the listed traps,
 * and last play the frozen look for the object on the given level. The two bodies mirror each
 * other, so a part added to one needs its counterpart in the other.
 */
#include "core/ZBStepLooks.h"
#include "engine/serialize/FieldVisitor.h"
#include "level_objects/ZBDangerousEnemy.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_objects/ZBTrapController.h"
#include "pawns/ZBTarget.h"

void ZBTarget::FreezeFields(engine::FieldVisitor& v) {
    ZB_FIELD(v, dangerousEnemy);
    ZB_FIELD(v, physicHazzard);
    ZB_FIELD(v, trapsToFreeze);
}

void ZBTarget::FindFreezeLinks() {
    // Only an empty link is looked up, so one set in level data wins over the object's own
    // component.
    if (!dangerousEnemy) dangerousEnemy = GetComponent<ZBDangerousEnemy>();
    if (!physicHazzard) physicHazzard = GetComponent<ZBPhysicsHazard>();
}

void ZBTarget::FrozenTarget(bool froze, ZBStepLevel* level) {
    if (froze)
        Freeze(level);
    else
        UnFreeze(level);
}

void ZBTarget::Freeze(ZBStepLevel* level) {
    // A part added after the target awoke is found now; freezes are rare.
    FindFreezeLinks();
    // The type decides, not the link: an enemy part on a target of type Pawn is not frozen here.
    if (targetType == ZBTargetType::DangerousEnemy)
        if (ZBDangerousEnemy* enemy = dangerousEnemy.Get()) enemy->Freeze(true);
    if (targetType == ZBTargetType::PhysicHazzard)
        if (ZBPhysicsHazard* hazard = physicHazzard.Get()) hazard->FreezeHazzard();
    for (const engine::Ref<ZBTrapController>& ref : trapsToFreeze)
        if (ZBTrapController* trap = ref.Get()) trap->FreezeTrap();
    ZBStepLooks::Play(level, ZBStepLook::FrozenOf(gameObject(), true));
}

void ZBTarget::UnFreeze(ZBStepLevel* level) {
    FindFreezeLinks();
    if (targetType == ZBTargetType::DangerousEnemy)
        if (ZBDangerousEnemy* enemy = dangerousEnemy.Get()) enemy->Freeze(false);
    if (targetType == ZBTargetType::PhysicHazzard)
        if (ZBPhysicsHazard* hazard = physicHazzard.Get()) hazard->UnfreezeHazzard();
    for (const engine::Ref<ZBTrapController>& ref : trapsToFreeze)
        if (ZBTrapController* trap = ref.Get()) trap->UnfreezeTrap();
    ZBStepLooks::Play(level, ZBStepLook::FrozenOf(gameObject(), false));
}
