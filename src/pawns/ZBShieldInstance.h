#pragma once

#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class Transform;
}

// One kind of shield: what it blocks and the cone it starts with.
class ZBShieldDefinition : public engine::DataAsset {
    ZB_TYPE(ZBShieldDefinition, engine::DataAsset)
public:
    bool protectsFromDamage = false;
    bool protectsFromKnockback = false;
    bool isDirectionalShield = false;
    engine::Vector3 shieldStartDirection{};
    float shieldStartProtectionAngle = 0.0f;  // degrees, half-angle of the cone

    void Fields(engine::FieldVisitor& v) override;
};

// The one shield a bearer's zone shares with every target it covers. Targets hold it by plain
// pointer: the zone outlives its clients and clears them when it goes.
struct ZBShieldInstance {
    engine::Ref<ZBTarget> shieldGiver;
    engine::Ref<ZBLifeController> shieldLife;  // none for a shield without health
    engine::Ref<ZBShieldDefinition> shieldDefinition;
    engine::Vector3 currShieldDirection{};
    float currMaxProtectionAngle = 0.0f;  // degrees
    engine::Ref<engine::Transform> shieldPointPosition;
    std::vector<engine::Ref<ZBTarget>> alwaysProtectedFromTargets;

    void Fields(engine::FieldVisitor& v);

    // hitDirection is the hit's direction of travel, from the attacker towards the target.
    bool CanReceiveDamage(const engine::Vector3& hitDirection, const ZBTarget* sender) const;
    bool CanReceiveKnockback(const engine::Vector3& hitDirection, const ZBTarget* sender) const;
    bool CanReceiveAny(const engine::Vector3& hitDirection, const ZBTarget* sender) const;
};
