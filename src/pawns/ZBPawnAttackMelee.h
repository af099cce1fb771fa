#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/CoreFwd.h"
#include "core/ZBDebug.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "core/ZBPawnType.h"
#include "pawns/ZBUpgradeModifiers.h"

namespace engine {
class Collider;
}
class iZBPawnAttackUser;
class ZBPresetAttackMelee;

// Stored as their numbers.
enum class AttackMeleeStates : int32_t {
    nonActive = 0,
    walkingToTarget = 1,
    preparingAttack = 2,
    attackingLock = 3,
    afterAttack = 4,
    onCooldown = 5,
};

// A pawn's close-range attack: wind-up, one strike on what is allowed inside a sphere in front
// of the pawn, a pause and a cooldown. The AI walks the pawn to its target and starts the
// attack; the pawn step advances it. Its numbers are the pawn's attributes, seeded from the
// melee preset.
class ZBPawnAttackMelee : public engine::Script {
    ZB_TYPE(ZBPawnAttackMelee, engine::Script)
public:
    static inline ZBDebug logger = ZBDebug::New("ZBPawnAttackMelee");
    static constexpr int kMaxHits = 64;  // colliders past these are not seen by one strike

    engine::Ref<ZBPresetAttackMelee> preset;
    engine::LayerMask layerDamage;  // set on the template
    int32_t attackScore = 0;
    std::vector<ZBPawnType> posiblePawnTargets;
    bool autoForceAttackOnAttackRange = false;  // set on the template
    float attackDamageBase = 4.0f;
    float attackDamageToPhysicObject = 1.0f;
    float knockback = 3.0f;
    float knockbackToPhysicObject = 3.0f;
    float ragdollTimeForceOnAttack = 3.0f;  // seconds
    bool measureAnglesByTheSides = false;   // set on the template
    float detectionRangeSq = 25.0f;
    float detectionRange = 5.0f;
    float detectAngle = 0.0f;      // degrees
    float attackRange = 1.0f;      // world units beyond the pawn's radius
    float attackAngle = 0.0f;      // degrees, compared whole
    float currentCooldown = 0.0f;  // debug panel only
    bool canDamageAOE = true;
    float radiusAOE = 2.0f;
    float angleAOE = 90.0f;
    engine::Ref<ZBTarget> currentTarget;
    float attackWarmupTime = 0.2f;  // seconds
    float attackLockTime = 0.2f;
    float afterAttackTime = 0.2f;
    float attackCooldownTime = 1.0f;
    float timer = 0.0f;  // seconds in the current state
    AttackMeleeStates attackState = AttackMeleeStates::nonActive;
    std::vector<iZBPawnAttackUser*> attackUsers;  // components of the same pawn, asked in order

    void Fields(engine::FieldVisitor& v) override;

    const ZBPresetAttackMelee* currentPreset() const;

    // On every pawn reset; the attack users register again after it.
    void Init(ZBPawn* pawn);
    void AddUser(iZBPawnAttackUser* user) { attackUsers.push_back(user); }
    void RegisterDefaultAttributes(ZBPawn& pawn);
    void ApplyProfileUpgradesToAttributes(ZBPawn& pawn);
    void CatchAllAttributes(ZBPawn& pawn);
    void FixedTick(ZBPawn& owner, ZBStep& step);

    void StartAttack(ZBPawn& from, ZBTarget* target);
    void ChangeTarget(ZBTarget* newTarget);
    void ApplyDamage(ZBPawn& from, ZBTarget* to, ZBStep& step);
    bool IsOnRange(const ZBPawn& from, const engine::Vector3& dirToTarget, float angleToCheck) const;
    bool IsAttacking() const { return attackState > AttackMeleeStates::walkingToTarget; }
    // Every user answers OnDetectTarget with true.
    bool AcceptsDetectedTarget(ZBTarget* target) const;

    void GUIDebug();
    void DrawDebugSelected(const ZBPawn& pawn) const;

private:
    void ApplyUpgradesForStat(ZBPawn& pawn, const ZBStatsId* stat);
    void Strike(ZBPawn& owner);

    ZBPawn* owner_ = nullptr;
    bool warnedNoPreset_ = false;
    std::array<engine::Collider*, kMaxHits> attackedTargets_{};  // scratch of one strike
    ZBUpgradeModifiers upgradeModifiers_;
};
