// The pawn's animation record, filled from the pawn and the abilities it carries.
#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "board/ZBGroundDefinition.h"
#include "level_objects/ZBLightningCloudsOwner.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnAttackMelee.h"
#include "pawns/ZBPawnAttackRanged.h"
#include "pawns/ZBPawnBuilder.h"
#include "pawns/ZBPawnGloomBro.h"
#include "pawns/ZBPawnGorgon.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBPawnLightBearer.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPawnShieldOwnerController.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTemperatureController.h"

namespace {

// A one-shot request moves from the pawn into the record; the animation side clears it there.
void TakeRequest(bool& pawnFlag, bool& recordFlag) {
    // Returning early leaves recordFlag as it was, so a request still waiting in the record
    // outlives steps in which the pawn raises nothing new. Two requests made before the record's
    // flag is cleared merge into one.
    if (!pawnFlag) return;
    recordFlag = true;
    pawnFlag = false;
}

void FillClimb(const ZBPawnMovement& movement, ZBAnimState& a) {
    // With climbing off the movement's own stage flags are not consulted, so a stage left set
    // there cannot reach the record.
    if (!movement.climbing) {
        a.startClimbing = a.loopClimbing = a.endClimbing = false;
        return;
    }
    a.startClimbing = movement.isInstartClimbing;
    a.loopClimbing = movement.isInloopClimbing;
    a.endClimbing = movement.isInEndClimbing;
}

void FillShield(const ZBPawnShieldOwnerController& shield, ZBAnimState& a) {
    // Raised here and not lowered anywhere in the fill, so the record goes on saying the pawn had
    // a shield.
    a.hasShield = true;
    if (const ZBLifeController* life = shield.shieldLifeController.Get()) {
        // The old value has to be saved before the next line overwrites it. A shield at 30 that
        // loses 10 gives previous 30 and current 20, and an undamaged step after that gives 20 and
        // 20, so the drop shows for one fill.
        a.shieldPreviousHealth = a.shieldHealth;
        a.shieldHealth = static_cast<float>(life->currentLife);
        a.shieldLastDamageReceivedFrom = life->lastReceivedDamagedFromType;
        a.shieldLastLifeDamageDirection = -life->lastRecivedDamagedDirection;
    }
    a.shieldDefendingMode = shield.isOnDefendingMode;
}

void FillBuilder(ZBPawnBuilder& builder, ZBAnimState& a) {
    a.canCarryPlank = true;
    a.hasPlanks = builder.CheckEnoughPlanksToBuild();
    TakeRequest(builder.placingPlank, a.placingPlank);
    TakeRequest(builder.removingPlank, a.removingPlank);
}

void FillLightBearer(const ZBPawnLightBearer& light, ZBAnimState& a) {
    // powerTime and powerOnlyUpperBody are written only while the power is on and otherwise keep
    // their last values, so read them only together with usePower.
    a.usePower = light.spookPrevented;
    if (a.usePower) {
        a.powerOnlyUpperBody = true;
        a.powerTime = light.spookPreventedAnimDelay;
    }
}

// Walking to the target, cooling down and being inactive do not count as attacking. Recovery after
// the strike does.
bool MeleeIsAttacking(AttackMeleeStates state) {
    return state == AttackMeleeStates::preparingAttack || state == AttackMeleeStates::attackingLock ||
           state == AttackMeleeStates::afterAttack;
}

}  // namespace

// Expects the same record each step, since some fields are carried over from the last fill.
// Movement, life, knockback, temperature and ai2 are used without a null test and must exist; the
// shield, builder, power and attack parts are optional. The pawn is not const because its one-shot
// requests are cleared here.
void ZBPawn::FillAnimStateData(ZBPawn& pawn, ZBAnimState& a) {
    ZBPawnMovement& movement = *pawn.movement;
    const ZBLifeController& life = *pawn.lifeController;
    const ZBPawnAnimation* controller = pawn.animController.Get();

    a.pawnState = pawn.pawnState;
    a.velocity = movement.velocity;
    a.timeStopped = movement.timeStoppedByBrokeObject;
    a.inDodge = movement.inDodge;
    a.isPushing =
        pawn.pawnType != ZBPawnType::PawnShieldBearer && (movement.isPushingWall || movement.isHelpingToPushWall);
    a.celebrating = pawn.celebrating;

    TakeRequest(pawn.shrugging, a.shrugging);
    // Must come before the next line, which clears pawn.barrelDestroy.
    if (pawn.barrelDestroy) a.barrelDestroyInterrupt = true;
    TakeRequest(pawn.barrelDestroy, a.barrelDestroy);
    TakeRequest(pawn.pushingFence, a.pushingFence);
    if (pawn.canGroundingLightning) {
        a.canGroundingLightning = true;
        a.groundingLightning = pawn.groundingLightning;
        const ZBLightningCloudsOwner* rod = pawn.lightningRod.Get();
        a.hasStick = rod && rod->currClouds;
    }

    a.directionPush = movement.directionPush;
    a.falling = movement.falling;
    a.fallingWithRagdoll = movement.fallingWithRagdoll;
    a.Slipped = movement.slipped;
    a.brokeObject = a.timeStopped > 0.0f;
    FillClimb(movement, a);

    const float initialLife = static_cast<float>(life.currentInitialLifeSelected);
    // a.health still holds the last fill's value here. With an initial life of 100 and a drop from
    // 100 to 70, the record gets previous 100 and 1.0, then current 70 and 0.7. Both ratios divide
    // by the initial life selected now, and an initial life of 0 gives 0 instead of a division by
    // zero.
    a.previousHealth = a.health;
    a.previousHealthRelative = initialLife != 0.0f ? a.health / initialLife : 0.0f;
    a.health = static_cast<float>(life.currentLife);
    a.healthRelative = initialLife != 0.0f ? a.health / initialLife : 0.0f;
    // The comparison is strict: with a limit of 20, remaining damage of 20 leaves the body whole
    // and 21 blows it apart. Without a controller the pawn does not explode.
    a.explode = controller && controller->minValueToExplode < static_cast<float>(life.remainingDamage);
    a.lastLifeDamageAmount = life.lastDamageAmount;
    a.lastDamageReceivedFrom = life.lastReceivedDamagedFromType;
    a.lastLifeDamageDirection = -life.lastRecivedDamagedDirection;

    if (ZBPawnShieldOwnerController* shield = pawn.shieldOwner.Get()) FillShield(*shield, a);
    if (ZBPawnBuilder* builder = pawn.buildBheaviour.Get()) FillBuilder(*builder, a);

    const float injuredThreshold = controller ? controller->healthToSetInjured : 0.0f;
    // This only lowers the flag. With a threshold of 25, a health of 26 clears it, while 25 or
    // less leaves it as it was found.
    if (a.health > injuredThreshold) a.injured = false;

    const ZBPawnKnockback& knock = *pawn.knockback;
    // A knock keeps the death it began with until the pawn lands.
    if (!knock.knocked) {
        a.dead = life.dead;
        if (a.dead) a.deadType = life.lastDamageTypeReceived;
    }

    a.inWayPoint = pawn.waitingOnWayPointGoal;
    a.win = pawn.win;
    a.inFinalGoal = pawn.inFinalGoal;
    a.finalGoalType = pawn.finalGoalType;

    const ZBGroundDefinition* floor = movement.currentFloor.Get();
    // Off the floor the record keeps the last ground type, while the walking sound below is told
    // there is no floor.
    if (floor) a.OnGround = floor->groundType;
    // Takes life.dead and not a.dead, because a.dead is held back during a knock and the step
    // sound would learn of the death late.
    if (ZBPawnAnimation* anim = pawn.animController.Get())
        anim->RefreshWalkingSound(floor != nullptr, life.dead, a.velocity.sqrMagnitude());

    a.temperature = pawn.tempController->tempState;
    a.knocked = knock.knocked;
    if (a.knocked) {
        a.pushForceDirection = knock.pushForceDirection;
        a.pushForceMagnitudeVector = knock.pushForceMagnitude;
    }

    // The gorgon's power wins over the light bearer's. A pawn with neither leaves usePower
    // untouched.
    if (const ZBPawnGorgon* gorgon = pawn.gorgonBehaviour.Get()) {
        a.usePower = gorgon->isUsingPower;
        if (a.usePower) {
            a.powerOnlyUpperBody = false;
            a.powerTime = gorgon->castPowerDuration;
        }
    } else if (const ZBPawnLightBearer* light = pawn.lightBearerBehaviour.Get()) {
        FillLightBearer(*light, a);
    }

    const ZBPawnAttackMelee* melee = pawn.melee.Get();
    const ZBPawnAttackRanged* ranged = pawn.ranged.Get();
    const bool meleeAttacking = melee && MeleeIsAttacking(melee->attackState);
    a.attackingState = meleeAttacking || (ranged && ranged->attacking);
    if (meleeAttacking)
        if (const ZBPawnGloomBro* gloom = pawn.gloomBro.Get()) a.specificAttackDirection = gloom->attackRigthDir ? 1 : -1;

    // A pawn with both attacks reports only the melee cooldown. The melee timer counts up from 0
    // towards the cooldown time, so this value grows as the wait passes.
    if (melee) {
        if (melee->attackState == AttackMeleeStates::onCooldown) {
            a.currentCooldown = melee->timer;
            if (const ZBTarget* target = melee->currentTarget.Get()) a.attackingTargetPosition = target->GetPosition();
        }
    } else if (ranged) {
        a.currentCooldown = ranged->currentCooldown;
        if (const ZBTarget* target = ranged->currentTarget.Get()) a.attackingTargetPosition = target->GetPosition();
    }

    // Goal is true while the goal is still to be reached, and keeps its last value when there is
    // no blackboard.
    if (const ZBPawnBlackboard* blackboard = pawn.ai2->blackboard.get()) a.Goal = !blackboard->goalReached;
    a.startChooseMe = pawn.isInSpellRange;
    a.loopChooseMe = pawn.isInSpellRange;
    a.endChoosMe = pawn.endSpellInRange;
    a.isCastingSpell = pawn.isCastingSpell;
    a.celebratingPuzzleStep = pawn.celebratingPuzzleStep;
    a.ignorePause = pawn.ignoreAnimPause;
}
