/*
 * Runs a pawn's close-range attack as a timed cycle of warm-up, lock, strike, recovery and
 * cooldown, which FixedTick drives through attackState and one shared timer. StartAttack enters
 * the cycle from walkingToTarget, and ApplyDamage searches a sphere and hits the targets that pass
 * its filters. The numbers reach the step in order: the preset's stats are registered as
 * attributes, profile upgrades are applied to them, and CatchAllAttributes copies the results into
 * the fields used here. A change to an attribute therefore has no effect on the attack until it is
 * caught again. The registered attack users can refuse a target, a start or a strike.
 */
#include "pawns/ZBPawnAttackMelee.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "core/AttributeOperation.h"
#include "core/ZBAttributeController.h"
#include "core/ZBScoreType.h"
#include "core/ZBStatsId.h"
#include "core/ZBStatsList.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/debug/DebugDraw.h"
#include "engine/debug/DebugGui.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "core/ZBStepEvents.h"
#include "core/ZBStepLevel.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBDamageTypes.h"
#include "pawns/ZBKnockback.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnRules.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPresetAttackMelee.h"
#include "profile/ZBPresetStats.h"
#include "pawns/ZBTarget.h"
#include "core/ZBTypeSpells.h"
#include "pawns/iZBPawnAttackUser.h"

ZB_REGISTER_COMPONENT(ZBPawnAttackMelee);

using engine::Vector3;

namespace {

std::string Fixed2(float value) {
    char text[32];
    // A float near its maximum needs about forty digits; snprintf then cuts the text to 31
    // characters and still terminates it.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

std::string NameOf(const ZBPawn& pawn) { return pawn.gameObject() ? pawn.gameObject()->name : pawn.name; }

}  // namespace

// Only the setup is visited here. Damage, ranges and times are read from the attributes later.
void ZBPawnAttackMelee::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, preset);
    ZB_FIELD(v, layerDamage);
    ZB_FIELD(v, autoForceAttackOnAttackRange);
    ZB_FIELD(v, measureAnglesByTheSides);
}

const ZBPresetAttackMelee* ZBPawnAttackMelee::currentPreset() const { return preset.Get(); }

void ZBPawnAttackMelee::Init(ZBPawn* pawn) {
    owner_ = pawn;
    currentCooldown = 0.0f;
    timer = 0.0f;
    attackState = AttackMeleeStates::nonActive;
    currentTarget.Reset();
    // Users added before Init are dropped, so they have to be added after it.
    attackUsers.clear();
}

// --- Attributes ----------------------------------------------------------------------------

void ZBPawnAttackMelee::RegisterDefaultAttributes(ZBPawn& pawn) {
    ZBPresetAttackMelee* p = preset.Get();
    ZBPresetAttackMelee* defaults = pawn.Rules().presets.melee;
    if (!p) {
        // The template's field was empty or named a missing asset (its loader said which):
        // the attack keeps its built-in numbers.
        if (!warnedNoPreset_) logger.Error("Pawn " + NameOf(pawn) + ": melee attack has no preset", this);
        // Keeps the error to one report per component, however often the attributes are
        // registered.
        warnedNoPreset_ = true;
        if (defaults) posiblePawnTargets = defaults->posiblePawnTargets;
        return;
    }
    ZBAttributeController& attributes = *pawn.attributesController;
    // Connections whose stat reference is empty are skipped.
    for (const ZBStatValueConection& c : p->statValueConnections)
        if (const ZBStatsId* stat = c.conectedStat.Get())
            attributes.CreateOrUpdateAttribute(stat->id, c.floatValue, false);
    // Has to run before statsTakenFromDefault is read below. The defaults passed in may be null.
    p->RefreshDefaultStats(defaults);
    if (!p->statsTakenFromDefault.empty()) {
        logger.Trace("Applying  " + std::to_string(p->statsTakenFromDefault.size()) +
                         " Default attack melee stats for pawn: " + NameOf(pawn) + " For more info check: " + p->name +
                         "/statsTakenFromDefault",
                     this);
        for (const ZBStatValueConection& c : p->statsTakenFromDefault)
            if (const ZBStatsId* stat = c.conectedStat.Get())
                attributes.CreateOrUpdateAttribute(stat->id, c.floatValue, false);
    }
    // The preset's own list wins when it overrides, then the rules' default list, then an empty
    // one. With an empty list ApplyDamage skips every pawn and can hit only targets that are not
    // pawns.
    if (p->overridePosiblePawnTargets)
        posiblePawnTargets = p->posiblePawnTargets;
    else if (defaults)
        posiblePawnTargets = defaults->posiblePawnTargets;
    else
        posiblePawnTargets.clear();
}

void ZBPawnAttackMelee::ApplyProfileUpgradesToAttributes(ZBPawn& pawn) {
    const ZBPresetAttackMelee* p = preset.Get();
    const iZBPawnUpgradesSource* source = ZBPawn::upgradesSource;
    if (!p || !source || !source->HasUpgradesForGivenPawn(pawn.statsPreset.Get())) return;
    // Both lists are walked so that stats borrowed from the defaults are upgraded like the
    // preset's own.
    for (const ZBStatValueConection& c : p->statValueConnections) ApplyUpgradesForStat(pawn, c.conectedStat.Get());
    for (const ZBStatValueConection& c : p->statsTakenFromDefault) ApplyUpgradesForStat(pawn, c.conectedStat.Get());
}

void ZBPawnAttackMelee::ApplyUpgradesForStat(ZBPawn& pawn, const ZBStatsId* stat) {
    upgradeModifiers_.ApplyForStat(this, logger, NameOf(pawn), *pawn.attributesController, stat,
                                   pawn.statsPreset.Get());
}

void ZBPawnAttackMelee::CatchAllAttributes(ZBPawn& pawn) {
    using S = ZBStatsList;
    const ZBAttributeController& a = *pawn.attributesController;
    a.ReadValue(S::PAWN_ATTACK_MELEE_DAMAGE, attackDamageBase);
    a.ReadValue(S::PAWN_ATTACK_MELEE_KNOCKBACK, knockback);
    a.ReadValue(S::PAWN_ATTACK_MELEE_DAMAGE_TO_PHYSIC_OBJECTS, attackDamageToPhysicObject);
    a.ReadValue(S::PAWN_ATTACK_MELEE_KNOCKBACK_TO_PHYSIC_OBJECTS, knockbackToPhysicObject);
    a.ReadValue(S::PAWN_KNOCK_FORCE_RAGDOLL_TIME, ragdollTimeForceOnAttack);
    // The flag passes through a float for the read, starting from its present value. Anything
    // above 0 turns area damage on, so 0.5 means true and 0 means false.
    float aoe = canDamageAOE ? 1.0f : 0.0f;
    a.ReadValue(S::PAWN_ATTACK_MELEE_CAN_DAMAGE_AOE, aoe);
    canDamageAOE = aoe > 0.0f;
    a.ReadValue(S::PAWN_ATTACK_MELEE_AOE_ANGLE, angleAOE);
    a.ReadValue(S::PAWN_ATTACK_MELEE_AOE_RADIUS, radiusAOE);
    a.ReadValue(S::PAWN_ATTACK_MELEE_ATTACK_ANGLE, attackAngle);
    a.ReadValue(S::PAWN_ATTACK_MELEE_ATTACK_RANGE, attackRange);
    a.ReadValue(S::PAWN_ATTACK_MELEE_DETECT_ANGLE, detectAngle);
    a.ReadValue(S::PAWN_ATTACK_MELEE_DETECT_RADIUS, detectionRange);
    // Kept in step with detectionRange, so a range of 6 gives 36. Code that changes the range must
    // refresh the square too.
    detectionRangeSq = detectionRange * detectionRange;
    a.ReadValue(S::PAWN_ATTACK_MELEE_TIME_COOLDOWN, attackCooldownTime);
    a.ReadValue(S::PAWN_ATTACK_MELEE_TIME_WARM_UP, attackWarmupTime);
    a.ReadValue(S::PAWN_ATTACK_MELEE_TIME_AFTER_ATTACK, afterAttackTime);
    a.ReadValue(S::PAWN_ATTACK_MELEE_TIME_LOCK_ATTACK, attackLockTime);
    float score = static_cast<float>(attackScore);
    a.ReadValue(S::PAWN_ATTACK_SCORE, score);
    // The cast drops the fraction: 12.9 becomes 12.
    attackScore = static_cast<int32_t>(score);
    // A melee pawn that deals no damage is not one the other team needs to avoid.
    pawn.shouldBeAvoidedFromOtherTeam = attackDamageBase > 0.0f;
}

// --- Step ----------------------------------------------------------------------------------

void ZBPawnAttackMelee::FixedTick(ZBPawn& owner, ZBStep& step) {
    if (!step.level || !step.Running()) return;
    // A knock freezes the attack without resetting it: state and timer stay, and the cycle resumes
    // from there afterwards. The inactive test also rules out the forced strike below.
    if (owner.knockback->knocked || owner.IsDead() || attackState == AttackMeleeStates::nonActive) return;

    bool forced = false;
    ZBTarget* aiTarget = owner.ai2->blackboard ? owner.ai2->blackboard->target.Get() : nullptr;
    if (autoForceAttackOnAttackRange && aiTarget) {
        // Reach is measured from the pawn's centre, so a radius of 0.5 and a range of 1.5 give 2.
        // A target at 1.9 passes and one at exactly 2 does not.
        const float reach = canDamageAOE ? radiusAOE : owner.radius + attackRange;
        const float angle = canDamageAOE ? angleAOE : attackAngle;
        Vector3 flat = aiTarget->GetPosition() - owner.physicPosition();
        // Height is dropped so that a target above or below counts by its ground distance and
        // heading alone.
        flat.y = 0.0f;
        // The present state is not checked, so a forced strike also cuts short a walk, a warm-up
        // or a cooldown. It bypasses StartAttack and its callbacks, though the users' PreAttack is
        // still asked.
        if (flat.magnitude() < reach && IsOnRange(owner, flat.normalized(), angle)) {
            currentTarget = aiTarget;
            // Its lock already run out: the strike lands in this step.
            timer = attackLockTime;
            attackState = AttackMeleeStates::attackingLock;
            forced = true;
        }
    }

    if (!forced && attackState == AttackMeleeStates::preparingAttack) {
        ZBPawnMovement& movement = *owner.movement;
        movement.inChargeToEnemy = false;
        timer += step.deltaTime;
        if (timer >= attackWarmupTime) {
            timer = 0.0f;
            attackState = AttackMeleeStates::attackingLock;
        }
        // The pawn keeps turning to its target during the warm-up only. Once the lock begins this
        // method no longer turns it, so a target that moves aside can leave the strike's angle.
        if (const ZBTarget* target = currentTarget.Get()) {
            const Vector3 dir = (target->GetPosition() - owner.physicPosition()).normalized();
            if (!movement.dontFaceDirVector) owner.SetForwardDirVector(dir, false);
            engine::DebugDraw::Ray(owner.physicPosition(), dir * 100.0f, engine::Color::red);
        }
    }

    // Each state that ends hands the same step on to the next.
    if (attackState == AttackMeleeStates::attackingLock) {
        // A step that ends one state also counts in full towards the next. With steps of 0.25 and
        // warm-up and lock of 0.5 each, the second step ends the warm-up and puts 0.25 on the
        // lock, and the third strikes and puts 0.25 on the recovery.
        timer += step.deltaTime;
        if (timer < attackLockTime) return;
        ApplyDamage(owner, currentTarget.Get(), step);
        // Reached after a strike refused by an attack user as well, so a cancelled attack still
        // pays for its recovery and cooldown.
        timer = 0.0f;
        attackState = AttackMeleeStates::afterAttack;
    }
    if (attackState == AttackMeleeStates::afterAttack) {
        timer += step.deltaTime;
        if (timer < afterAttackTime) return;
        timer = 0.0f;
        attackState = AttackMeleeStates::onCooldown;
    }
    if (attackState == AttackMeleeStates::onCooldown) {
        timer += step.deltaTime;
        if (timer >= attackCooldownTime) {
            // StartAttack does not clear the timer itself and relies on this reset.
            timer = 0.0f;
            attackState = AttackMeleeStates::nonActive;
        }
    }
}

void ZBPawnAttackMelee::StartAttack(ZBPawn& from, ZBTarget* target) {
    // A call during a swing or cooldown is ignored, so an attack under way is not restarted.
    if (attackState != AttackMeleeStates::walkingToTarget) return;
    // The first refusal stops the start and leaves the state at walkingToTarget, so a later call
    // can try again. Users asked before the refusal have already had their callback.
    for (iZBPawnAttackUser* user : attackUsers)
        if (!user->PreStartAttackCallback(target)) return;
    if (target)
        engine::DebugDraw::Line(from.physicPosition() + Vector3::up, target->GetPosition() + Vector3::up,
                                engine::Color::red);
    currentTarget = target;
    attackState = AttackMeleeStates::preparingAttack;
    // A negative value stands for warm-up and a positive one for cooldown, which is how GUIDebug
    // tells them apart. A warm-up of 0.5 is stored as -0.5.
    currentCooldown = -attackWarmupTime;
    // The timer is already 0: every way back to nonActive clears it.
    from.movement->currChargeDur = 0.0f;
    from.movement->currChargeCool = 0.0f;
}

void ZBPawnAttackMelee::ChangeTarget(ZBTarget* newTarget) {
    // Once the lock has begun the target is fixed, and a change is silently dropped.
    if (attackState == AttackMeleeStates::walkingToTarget || attackState == AttackMeleeStates::preparingAttack)
        currentTarget = newTarget;
}

bool ZBPawnAttackMelee::AcceptsDetectedTarget(ZBTarget* target) const {
    // One refusal is enough to reject the target; with no users registered it is accepted.
    for (iZBPawnAttackUser* user : attackUsers)
        if (!user->OnDetectTarget(target)) return false;
    return true;
}

// --- Strike --------------------------------------------------------------------------------

void ZBPawnAttackMelee::ApplyDamage(ZBPawn& from, ZBTarget* to, ZBStep& step) {
    const Vector3 origin = from.physicPosition();
    Vector3 centre = origin;
    if (to) {
        const Vector3 toTarget = to->GetPosition() - origin;
        // The sphere moves towards the target by attackRange at most. With a range of 2, a target
        // 5 away puts the centre 2 out, and a target 1 away puts it on the target itself. Without
        // a target it stays on the pawn.
        centre = origin + toTarget.normalized() * std::min(toTarget.magnitude(), attackRange);
    }
    // The radius includes the range again, on top of the shifted centre. With a pawn radius of 0.5
    // and a range of 2, a target 4 away is 2 from the centre and so inside the 2.5 sphere.
    const float radius = canDamageAOE ? radiusAOE : from.radius + attackRange;
    const float angle = canDamageAOE ? angleAOE : attackAngle;
    engine::DebugDraw::WireSphere(centre, radius, engine::Color::red);

    // The buffer limits the search to kMaxHits colliders, and any beyond that are not reported.
    // Trigger colliders are included.
    const int found = engine::Physics::OverlapSphereNonAlloc(centre, radius, attackedTargets_.data(), kMaxHits,
                                                             layerDamage, engine::QueryTriggerInteraction::Collide);
    ZBTarget* self = from.thisTarget.Get();
    // Without a sender the knockback is skipped, but the damage is still dealt.
    ZBKnockback* sender = self ? self->knockback.Get() : nullptr;
    for (int i = 0; i < found; ++i) {
        const engine::Collider* collider = attackedTargets_[static_cast<size_t>(i)];
        engine::GameObject* go = collider ? collider->gameObject() : nullptr;
        ZBTarget* target = go ? go->GetComponent<ZBTarget>() : nullptr;
        // Checked for each hit because an earlier hit in this loop may have switched the object
        // off.
        if (!target || !go->activeInHierarchy()) continue;
        // Without area damage only the chosen target can be hit, so a null target hits nothing.
        if (!canDamageAOE && target != to) continue;
        // Null for a target that is not a pawn. Such a target skips the faction and type filters
        // and takes the physics object values for damage and knockback.
        const ZBPawn* hitPawn = target->targetType == ZBTargetType::Pawn ? target->pawn.Get() : nullptr;
        if (hitPawn) {
            if (target->GetFaction() == from.faction) continue;
            if (std::find(posiblePawnTargets.begin(), posiblePawnTargets.end(), hitPawn->pawnType) ==
                posiblePawnTargets.end())
                continue;
        }
        Vector3 hitDir = target->GetPosition() - origin;
        hitDir.y = 0.0f;
        hitDir = hitDir.normalized();
        // The angle is taken from the pawn and not from the sphere's centre, so a target inside
        // the sphere but outside the attack angle is spared.
        if (!IsOnRange(from, hitDir, angle)) continue;

        // The users are asked again for each target that passed the filters, and with the chosen
        // target, not the one being hit. A refusal ends the whole strike: hits already dealt
        // stand, and currentTarget is kept because the reset at the end is skipped.
        for (size_t u = 0; u < attackUsers.size(); ++u)
            if (!attackUsers[u]->PreAttack(to)) {
                logger.Warn("Apply damage canceled by attack user index : " + std::to_string(u), this);
                attackState = AttackMeleeStates::afterAttack;
                return;
            }

        // The force is cut to a whole number before it is sent, so 7.8 pushes with 7.
        if (sender)
            sender->SendKnockback(target, hitDir,
                                  static_cast<float>(static_cast<int>(hitPawn ? knockback : knockbackToPhysicObject)),
                                  ragdollTimeForceOnAttack, true, 1.0f);
        ZBLifeController* life = target->lifeController.Get();
        // Damage loses its fraction too: 12.6 deals 12, and anything below 1 deals 0.
        if (life)
            life->ReceiveDamage(static_cast<int32_t>(hitPawn ? attackDamageBase : attackDamageToPhysicObject), hitDir,
                                origin, from.pawnType, nullptr, false, ZBDamageType::Normal);
        if (hitPawn && from.faction == ZBFaction::Friendly)
            from.ShowAddScore(ZBScoreType::EspecialPawnAction, attackScore,
                              to ? to->GetPosition() : target->GetPosition());

        // From here on only a brute whose target is dead after the blow goes further. The quest
        // entry is made for any such target, the spell score only for some.
        if (from.pawnType != ZBPawnType::pawnBrute || !life || !life->IsDead()) continue;
        if (step.level)
            step.level->StepEvents().quests.push_back(ZBStepQuestProgress::Of(ZBStepQuestProgress::Kind::BruteDestroyedObject));
        // Knocking down a gloom bro or breaking an object is the brute's own trick.
        if (!hitPawn || hitPawn->pawnType == ZBPawnType::PawnGloomBro) {
            const int score = from.GetScoreSpell(ZBTypeSpells::Brute);
            // The score is shown only if the level accepts it.
            if (step.level && step.level->TryToScore(score, ZBScoreType::EspecialPawnAction, ZBTypeSpells::Brute, 0))
                from.ShowAddScoreSpell(ZBTypeSpells::Brute, score);
        }
    }
    currentTarget.Reset();
}

// The angle is a half-angle, limit included: 45 covers 90 in total around the forward direction.
// When measured by the sides, there is one such cone to the right and one to the left, so with 45
// a target straight ahead, at 90 from both, fails.
bool ZBPawnAttackMelee::IsOnRange(const ZBPawn& from, const Vector3& dirToTarget, float angleToCheck) const {
    if (!measureAnglesByTheSides) return Vector3::Angle(dirToTarget, from.GetForwardDirVector()) <= angleToCheck;
    const Vector3 right = from.GetRightDirVector();
    return Vector3::Angle(dirToTarget, right) <= angleToCheck || Vector3::Angle(dirToTarget, -right) <= angleToCheck;
}

// --- Debug ---------------------------------------------------------------------------------

void ZBPawnAttackMelee::GUIDebug() {
    using engine::DebugGui;
    DebugGui::Label("Attack Melee");
    DebugGui::Label("Preset: " + (preset.Get() ? preset->name : std::string()));
    DebugGui::Label("Damage " + AttrUtils::FloatText(attackDamageBase));
    DebugGui::Label("Warmup " + AttrUtils::FloatText(attackWarmupTime));
    DebugGui::Label("Cooldown " + AttrUtils::FloatText(attackCooldownTime));
    DebugGui::Label(IsAttacking() ? "attacking" : "not attacking");
    if (currentCooldown < 0.0f)
        DebugGui::Label("Warmup: " + Fixed2(-currentCooldown) + "/" + Fixed2(attackWarmupTime));
    else
        DebugGui::Label("Cooldown: " + Fixed2(currentCooldown) + "/" + Fixed2(attackCooldownTime));
    // Turns the negative warm-up value into the share done: -0.5 of 0.5 gives 0, and -0.25 gives
    // 0.5.
    DebugGui::Label("warmup: " + AttrUtils::FloatText(currentCooldown / attackWarmupTime + 1.0f));
    DebugGui::Label("cooldown: " + AttrUtils::FloatText(currentCooldown / attackCooldownTime));
}

void ZBPawnAttackMelee::DrawDebugSelected(const ZBPawn& pawn) const {
    // Shows the single-target reach around the pawn, even when area damage is on; ApplyDamage
    // draws the sphere it really searches.
    engine::DebugDraw::WireSphere(pawn.physicPosition(), pawn.radius + attackRange, engine::Color::red);
}
