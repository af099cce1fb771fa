#include "pawns/ZBShieldInstance.h"

#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "pawns/ZBTarget.h"

ZB_REGISTER_ASSET(ZBShieldDefinition);

void ZBShieldDefinition::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, protectsFromDamage);
    ZB_FIELD(v, protectsFromKnockback);
    ZB_FIELD(v, isDirectionalShield);
    ZB_FIELD(v, shieldStartDirection);
    ZB_FIELD(v, shieldStartProtectionAngle);
}

bool ZBShieldInstance::CanReceiveDamage(const engine::Vector3& hitDirection, const ZBTarget* sender) const {
    const ZBShieldDefinition* definition = shieldDefinition.Get();
    if (!definition || !definition->protectsFromDamage) return true;
    return CanReceiveAny(hitDirection, sender);
}

bool ZBShieldInstance::CanReceiveKnockback(const engine::Vector3& hitDirection, const ZBTarget* sender) const {
    const ZBShieldDefinition* definition = shieldDefinition.Get();
    if (!definition || !definition->protectsFromKnockback) return true;
    return CanReceiveAny(hitDirection, sender);
}

bool ZBShieldInstance::CanReceiveAny(const engine::Vector3& hitDirection, const ZBTarget* sender) const {
    // A listed cannon's own balls are blocked too once cannons keep a pool of their balls.
    for (const engine::Ref<ZBTarget>& blocked : alwaysProtectedFromTargets)
        if (sender && blocked.Get() == sender) return false;
    const ZBShieldDefinition* definition = shieldDefinition.Get();
    if (!definition || !definition->isDirectionalShield) return false;
    // Exactly on the cone's edge still counts as inside.
    return engine::Vector3::Angle(currShieldDirection, -hitDirection) > currMaxProtectionAngle;
}
