/*
 * Decides whether a hit gets past a shared shield; true means that the hit lands. The damage and
 * knockback checks first ask the definition whether that effect is blocked at all, then share one
 * test of sender and direction. That test reads the shield's current cone, not the definition's
 * starting one, so a turned shield counts at once.
 */
#include "pawns/ZBShieldInstance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "level_objects/ZBCannon2.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBTarget.h"

ZB_REGISTER_ASSET(ZBShieldDefinition);

void ZBShieldDefinition::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, protectsFromDamage);
    ZB_FIELD(v, protectsFromKnockback);
    ZB_FIELD(v, isDirectionalShield);
    ZB_FIELD(v, shieldStartDirection);
    ZB_FIELD(v, shieldStartProtectionAngle);
}

void ZBShieldInstance::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, shieldGiver);
    ZB_FIELD(v, shieldLife);
    ZB_FIELD(v, shieldDefinition);
    ZB_FIELD(v, currShieldDirection);
    ZB_FIELD(v, currMaxProtectionAngle);
    ZB_FIELD(v, shieldPointPosition);
    ZB_FIELD(v, alwaysProtectedFromTargets);
}

bool ZBShieldInstance::CanReceiveDamage(const engine::Vector3& hitDirection, const ZBTarget* sender) const {
    const ZBShieldDefinition* definition = shieldDefinition.Get();
    // A shield without a definition blocks nothing, not even hits from the listed targets.
    if (!definition || !definition->protectsFromDamage) return true;
    return CanReceiveAny(hitDirection, sender);
}

bool ZBShieldInstance::CanReceiveKnockback(const engine::Vector3& hitDirection, const ZBTarget* sender) const {
    const ZBShieldDefinition* definition = shieldDefinition.Get();
    if (!definition || !definition->protectsFromKnockback) return true;
    return CanReceiveAny(hitDirection, sender);
}

bool ZBShieldInstance::CanReceiveAny(const engine::Vector3& hitDirection, const ZBTarget* sender) const {
    const engine::GameObject* senderObject = sender ? sender->gameObject() : nullptr;
    // Listed targets are refused before the cone is looked at, so they are blocked from every
    // side. Refs that no longer resolve are skipped.
    for (const engine::Ref<ZBTarget>& ref : alwaysProtectedFromTargets) {
        const ZBTarget* blocked = ref.Get();
        if (!blocked) continue;
        if (blocked == sender) return false;
        // A listed cannon's balls are blocked as the cannon itself is.
        const ZBCannon2* cannon = senderObject ? blocked->GetComponent<ZBCannon2>() : nullptr;
        if (!cannon) continue;
        for (const engine::Ref<engine::GameObject>& ball : cannon->poolInSelf)
            if (ball.Get() == senderObject) return false;
    }
    const ZBShieldDefinition* definition = shieldDefinition.Get();
    if (!definition || !definition->isDirectionalShield) return false;
    // Exactly on the cone's edge still counts as inside.
    return engine::Vector3::Angle(currShieldDirection, -hitDirection) > currMaxProtectionAngle;
}
