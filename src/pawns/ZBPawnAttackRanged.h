#pragma once

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class Collider;
}

// A pawn's ranged attack: after a wind-up it lobs a projectile at its target on a ballistic
// arc, sometimes missing, then cools down. The AI starts it; the pawn step ticks it.
class ZBPawnAttackRanged : public engine::Script {
    ZB_TYPE(ZBPawnAttackRanged, engine::Script)
public:
    static constexpr float diff = 25.0f;  // degrees added to the direct elevation of every throw

    engine::Ref<ZBPresetAttackRanged> preset;
    float detectionRangeSq = 25.0f;
    float detectionRange = 5.0f;
    float attackRange = 1.0f;
    float attackDamageBase = 4.0f;
    float attackCooldown = 1.0f;
    bool attacking = false;
    engine::Ref<ZBTarget> currentTarget;
    // The shooter's own collider: out of its projectiles' area damage and never hit by them.
    engine::Ref<engine::Collider> colliderPawn;
    float attackWarmup = 0.2f;
    float knockback = 3.0f;
    float accuracy = 0.5f;  // chance to aim exactly
    float missRadius = 2.0f;
    // Negative during the wind-up (from -attackWarmup up to 0), then the time since the throw.
    float currentCooldown = 0.0f;
    // What each throw copies from the level's projectile pool. Its local position is the
    // launch point's offset from the pawn.
    engine::Ref<ZBProjectile> projectile;
    ZBPawn* owner = nullptr;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    const ZBPresetAttackRanged* currentPreset() const;

    void Init(ZBPawn* inOwner);
    void ApplyProfileUpggradesToAttributes(ZBPawn& pawn);
    void Attack(ZBPawn& from, ZBTarget* target);
    void FixedTick(ZBPawn& pawn, ZBStep& step);
    // The projectile thrown, or null when none could be.
    ZBProjectile* ShootProjectile(ZBPawn& from, ZBTarget* to, ZBProjectileSystem& projectiles);
    bool IsInAttackRange(const ZBPawn& from, const ZBTarget* target) const;
    void SpawnProjectile() {}

    // The launch velocity from `from` to `aim` under the current gravity (25 degrees above
    // the direct line).
    static engine::Vector3 LaunchVelocity(const engine::Vector3& from, const engine::Vector3& aim);

    void GUIDebug() const;
    void DrawDebugSelected(const ZBPawn& pawn) const;
};
