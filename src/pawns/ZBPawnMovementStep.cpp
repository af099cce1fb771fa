// The movement step of a pawn: velocity, obstacle sweep, edge keeping, ground probe, floor
// effects, pawn sweeps and trigger volumes. The stats side lives in ZBPawnMovement.cpp.
#include <algorithm>
#include <cstdio>
#include <cmath>
#include <limits>
#include <string>

#include "ai/ZBPawnAI.h"
#include "board/ZBGround.h"
#include "board/ZBGroundDefinition.h"
#include "board/ZBGroundDynamic.h"
#include "board/ZBTile.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBAttribute.h"
#include "core/ZBAttributeController.h"
#include "core/ZBDebug.h"
#include "core/ZBDraw.h"
#include "core/ZBGlobals.h"
#include "core/ZBLayer.h"
#include "core/ZBStep.h"
#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugGui.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshLink.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "level_objects/ZBLevelContext.h"
#include "pawns/PawnDeathData.h"
#include "level_objects/ZBRopeBridge.h"
#include "level_objects/ZBWater.h"
#include "pawns/ZBKnockback.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBMovementPreset.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPawnRules.h"
#include "pawns/ZBRagdollController.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetVolume.h"
#include "level_objects/ZBGoalBehaviour.h"

using engine::Vector3;

namespace {

// The level's step events, where a footstep goes; null for a pawn without a level.
ZBStepEvents* LevelEventsOf(const ZBPawn* pawn) {
    // A missing pawn, manager or level each ends in null, so callers can pass the result straight
    // on.
    ZBStepLevel* level = pawn && pawn->manager ? pawn->manager->Level() : nullptr;
    return level ? &level->StepEvents() : nullptr;
}

const ZBDebug logger = ZBDebug::New("ZBPawnMovement");

constexpr ZBTypeSpells kGodSpeedSpell = ZBTypeSpells::GodSpeed;
// GetIsPushingWall follows helper links; a loop of helpers must not hang the step.
constexpr int kMaxPushLinks = 64;

// Finds the pawn that owns a collider, or null. Without a manager it goes directly to the
// component lookup.
ZBPawn* PawnOf(const ZBPawnManager* manager, const engine::Collider* collider) {
    engine::GameObject* object = collider ? collider->gameObject() : nullptr;
    if (!object) return nullptr;
    // The step's table knows the pawns' objects; anything else is searched.
    if (manager)
        if (ZBPawn* pawn = manager->StepTable().PawnOf(*object)) return pawn;
    return object->GetComponent<ZBPawn>();
}

// A null collider and a collider without an object both give null, so callers need to test only
// the result.
template <class T> T* On(const engine::Collider* collider) {
    return collider && collider->gameObject() ? collider->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

// --- Life cycle -------------------------------------------------------------------------

void ZBPawnMovement::ReleaseGrounds() {
    // The target goes first: with no next ground left, SetCurrentGround does not take the loss of
    // the ground for a detour and does not ask a basic pawn for a new path.
    SetNextGround(nullptr, false);
    SetCurrentFloor(nullptr);
    SetCurrentGround(nullptr);
}

// Each call draws one number from the pawn's generator to seed the slip roll, so an extra call
// would shift the numbers drawn from that generator afterwards.
void ZBPawnMovement::Init(ZBPawn* pawn) {
    pawnOwner = pawn;
    currframeForces.clear();
    // The slip roll descends from the pawn's own generator, so slips replay with the round.
    if (pawn) rng = SeededRandom::CreateFromIndex(pawn->rng.NextUInt());
    falling = fallingWithRagdoll = hasPushPending = climbing = slipped = inRagdollState = false;
    isInstartClimbing = isInloopClimbing = isInEndClimbing = false;
    noSimulate = wasKnocked = isPushingWall = isHelpingToPushWall = isMoving = false;
    inDodge = inChargeToEnemy = stopMovementPath = ignoreDangerousZones = false;
    canJump = true;
    blockJump = false;
    simulateGravity = true;
    // A pooled pawn comes back from another round: give up the slots it still holds there,
    // or those grounds count it as standing on them.
    ReleaseGrounds();
    currentFloor = nullptr;
    currentGroundObject = nullptr;
    // ReleaseGrounds has just stored the ground it left here, so this has to be cleared after it
    // and not before.
    previousGroundObject = nullptr;
    // Taken from the transform because FixedTick compares transforms. A pawn that has not moved
    // since then starts with isMoving false.
    if (pawn) previousPosition = transform()->position();
    desiredVelocity = velocity = pushVelocity = additionalVelocityByForce = addVelocityCharge = impartedDeltaPosition =
        Vector3::zero;
    fallVelocity = waterTime = deltaDistanceSpell = deltaGodSpeedStamina = currChargeDur = 0.0f;
    globalGroundCount = 0;
    // The timers and flags of the last life, so a restarted round replays the first.
    currentPushCooldown = timeInDodge = timeStoppedByBrokeObject = timeToGetUp = knockbackTime = 0.0f;
    blinkTimer = currentFloorTime = timeBeforeSlipped = amountSlipSimulation = 0.0f;
    movementStopForced = inJump = justStartGrounded = false;
    wasPushingWall = wasHelpingToPushWall = pendingDebuffForPushingWall = false;
    mustUpdatePath = true;
    groundsFoundCount = 0;
    dirFromTarget = Vector3::zero;
    // The cooldown starts as already served, so a charge that begins without OnPrepareForAttack
    // does not have to wait first.
    currChargeCool = chargeCooldown;
    useDrag = dragOnAirbone > 0.0f;
    // The next tick checks the pawn against this position and sweeps from it. A value from the
    // last life would make that sweep cross the board from where the pawn used to be.
    if (pawn) pawnStartPosition = pawn->physicPosition();
    // Listeners do not outlive a life, so whoever wants jump events has to register again after
    // Init.
    jumpAction.clear();
    // The agent only plans for the AI's path task, which enables it when it needs it.
    if (engine::NavMeshAgent* agent = navAgent.Get()) {
        agent->speed = speed;
        if (pawn) {
            agent->height = pawn->height;
            agent->baseOffset = pawn->halfHeightPawn;
        }
        agent->SetEnabled(false);
    }
}

// Runs one fixed step in a strict order: measure motion, turn body forces into knockback, decide
// on the ragdoll, then run exactly one kind of movement, and finally store the end position for
// the next step. The helpers read the rules and the pawn registry through step_, which is valid
// only during this call.
void ZBPawnMovement::FixedTick(ZBPawn& pawn, ZBStep& step) {
    // Clears step_ on every way out, the early return included. The step belongs to the caller, so
    // a pointer kept after the call could dangle.
    struct InStep {
        const ZBStep*& slot;
        ~InStep() { slot = nullptr; }
    } inStep{step_};
    step_ = &step;
    const Vector3 p = transform()->position();
    // An exact comparison of the transform between two ticks, so the smallest shift counts as
    // moving. It is done before the noSimulate test, which keeps the flag right for a frozen pawn
    // too.
    isMoving = p != previousPosition;
    previousPosition = p;
    if (noSimulate) {
        impartedDeltaPosition = Vector3::zero;
        return;
    }

    // A force trap carries the pawn between steps and hands over the move it made.
    if (pawnStartPosition + impartedDeltaPosition != pawn.physicPosition())
        logger.Warn("pawn.physicPosition was changed out of PawnMovement component", this);
    // The carried move has been accounted for by the check above. Left in place, it would be
    // expected a second time in the next step.
    impartedDeltaPosition = Vector3::zero;

    ZBPawnKnockback* knock = &*pawn.knockback;
    // A force on the pawn's body is not integrated here but handed to the target's knockback, as a
    // direction and a length cut to a whole number: a force of 7.9 goes out as 7.
    if (ZBPhysicBody* body = &*pawn.physicBody; pawn.canReceiveForces && body->appliedForce.magnitude() > 0.0f) {
        ZBTarget* self = &*pawn.thisTarget;
        if (ZBKnockback* sender = self->knockback.Get())
            sender->SendKnockback(self, body->appliedForce.normalized(), std::trunc(body->appliedForce.magnitude()), 3.0f,
                                  false, 1.0f);
    }
    // Latched, because knocked can end before the pawn is on its feet. The walk branch below waits
    // on this flag and clears it once the pawn has recovered.
    wasKnocked = wasKnocked || knock->knocked;

    // The ragdoll state is worked out afresh in each step from lasting conditions. A knock counts
    // while the pawn falls even after knocked itself has ended, as wasKnocked still holds it.
    bool go = ShouldPawnGoRagdoll(pawn);
    if (falling) go = go || wasKnocked;
    go = go && allowRagdoll;
    if (slipped) {
        timeBeforeSlipped += step.deltaTime;
        // A slip turns into a ragdoll after both times have passed: with 2.0 and 0.3 seconds that
        // is 2.3 seconds after it began.
        if (maxTimeToSlipped + timeToFall <= timeBeforeSlipped) go = true;
    }

    ZBRagdollController* body = ragdoll.Get();
    ZBTarget* hook = pawn.hookedBy.Get();
    // Acts only on a change of state, so RagdollIn and GetUp run once per fall and not in each
    // step. The two branches mirror each other: what one switches off, the other has to switch
    // back on.
    if (go != inRagdollState) {
        inRagdollState = go;
        if (go) {
            pawn.capsule->SetEnabled(false);
            if (body) {
                body->RagdollIn();
                // Only a knock gives the ragdoll an impulse. A pawn that goes limp by dying or by
                // being hooked starts without one.
                if (knock->knocked)
                    body->ApplyForce(engine::Vector3::Scale(knock->pushForceMagnitude, knock->pushForceDirection),
                                     engine::ForceMode::Impulse, &pawn.rng);
            }
            // floorAngle is a cosine used as a divisor, and the limit of 0.1, a slope of about 84
            // degrees, keeps the result bounded. On a 60 degree slope the cosine is 0.5, so the
            // body slides off at twice the pawn's velocity.
            if (slipped && floorAngle > 0.1f) {
                // A slip then ends like a knock, with the same wait before the pawn walks again.
                wasKnocked = true;
                if (body)
                    body->ChangeRbsVelocity(Vector3(velocity.x / floorAngle,
                                                    velocity.y / floorAngle + gravity * pawn.mass * step.deltaTime,
                                                    velocity.z / floorAngle));
            }
            if (hook && body) body->StartHook(*hook->transform());
        } else {
            if (body) body->GetUp();
            // The recovery time starts counting when the pawn gets up, not when it was hit.
            // Velocity and a waiting push are dropped as well, or the pawn would set off with the
            // motion it had before the fall.
            timeToGetUp = 0.0f;
            pawn.capsule->SetEnabled(true);
            velocity = Vector3::zero;
            hasPushPending = false;
            knockbackTime = knock->knockRecoverTime;
        }
    }

    if (inRagdollState) {
        // A limp pawn still takes water and floor damage.
        CheckFloorDamage(pawn, step.deltaTime);
        if (hook && body) body->UpdateHook(*hook->transform());
        // Without a ragdoll (a template without a puppet) the pawn lies where it was knocked, or
        // hangs from its hook: a harpy must carry its victim either way.
        if (body && body->rootTransform())
            pawn.SetPhysicPosition(body->rootTransform()->position());
        else if (hook)
            pawn.SetPhysicPosition(hook->transform()->position());
        // The position has just come from the body or the hook, so resetFallVelocity holds the
        // fall speed at zero and the call serves to find the floor, from higher up because of the
        // wide sweep. A hooked pawn hangs from its carrier and is left out.
        if (!hook) TickGravity(pawn, step.deltaTime, true, true);
        // Set after TickGravity, which clears it on ground contact.
        fallingWithRagdoll = true;
        DoSweepEvents(pawn, true);
    } else {
        // Only a pawn that stood still since the last tick and has a floor is pushed out of what
        // it overlaps; a moving one is handled by CheckObstacle and DoSweepEvents.
        if (!isMoving && currentFloor) {
            // Both pushes sweep the same path unless the first moved the pawn: one query.
            Vector3 q;
            sweepMemo.Clear();
            // Walls come before pawns, and the second call starts from the position the first one
            // set. q is meaningful only when the call returns true.
            if (CheckPushStaticPawn(pawn, q, ZBLayer::GroundsMask, false)) pawn.SetPhysicPosition(q);
            if (CheckPushStaticPawn(pawn, q, ZBLayer::PawnMask, true)) pawn.SetPhysicPosition(q);
            sweepMemo.Clear();
        }
        // The order of these branches is a priority. Death comes first, so a dead pawn drops even
        // in the middle of a climb. Ascending and climbing set the height themselves, so neither
        // runs gravity, and they skip the pawn sweep and the trigger volumes too.
        if (pawn.IsDead()) {
            TickGravity(pawn, step.deltaTime, false, false);
        } else if (pawn.inFinalGoal && pawn.finalGoalType == ZBGoalBehaviourType::Ascend) {
            TickAscend(pawn, step.deltaTime);
        } else if (climbing) {
            TickClimb(pawn, step.deltaTime);
        } else {
            // Has to come before TickVelocity: without a floor it zeroes desiredVelocity, and on a
            // moving ground it changes both position and velocity.
            CheckFloorDamage(pawn, step.deltaTime);
            bool walk = true;
            // The knock is over but the pawn is still getting up. It stands until timeToGetUp has
            // passed the recovery time, and also in the step that clears the flag, so it walks
            // from the step after that.
            if (wasKnocked && !knock->knocked) {
                const float recover = knock->knockRecoverTime;
                if (timeToGetUp > recover) {
                    wasKnocked = false;
                    timeToGetUp = 0.0f;
                    knockbackTime = 0.0f;
                } else {
                    timeToGetUp += step.deltaTime;
                }
                walk = false;
            } else if (timeStoppedByBrokeObject > 0.0f) {
                // The pawn stands still while this runs out, but gravity and the sweeps below go
                // on, so it can still fall or enter a volume.
                timeStoppedByBrokeObject -= step.deltaTime;
                walk = false;
            }
            if (walk) {
                TickVelocity(step.deltaTime);
                // Only a proposal: the pawn has not moved yet, and a forced stop below can still
                // discard the target.
                Vector3 target = CheckObstacle(pawn, step.deltaTime);
                bool keepTarget = true;
                if (pawn.waitingOnWayPointGoal) {
                    const Vector3 goal = pawn.ai2->GetGoalPosition();
                    // Within one unit of the waypoint the pawn halts and its modified stats
                    // return. Further away it keeps approaching on base values, so upgrades and
                    // spells do not change its pace there.
                    if ((pawn.physicPosition() - goal).sqrMagnitude() < 1.0f) {
                        StopMovementCompletly();
                        AssignAttributesValuesWithoutModifiers(attributesModifiersToIgnoreWhilePushing, true);
                    } else {
                        AssignAttributesValuesWithoutModifiers(attributesModifiersToIgnoreWhilePushing, false);
                    }
                }
                if (movementStopForced) {
                    movementStopForced = false;
                    // The stop request lasts one step and gives way to an outside force that is
                    // still carrying the pawn. When it holds, the target already computed is
                    // dropped, so the pawn does not drift for one more step.
                    if (!(additionalVelocityByForce.magnitude() > 0.0f)) {
                        desiredVelocity = Vector3::zero;
                        velocity = Vector3::zero;
                        keepTarget = false;
                    }
                }
                if (keepTarget) {
                    if (pawn.HasSpellTypeApplied(kGodSpeedSpell)) {
                        // Measured before the move, while the pawn still stands at its old
                        // position. Both counters get the same distance.
                        const float walked = Vector3::Distance(pawn.physicPosition(), target);
                        deltaDistanceSpell += walked;
                        deltaGodSpeedStamina += walked;
                    }
                    pawn.SetPhysicPosition(target);
                }
            }
            // Comes before gravity, so the ground probe that follows looks below the place where
            // the pawn ends up.
            if (walk && canBlinkTp && step.level && step.Running() && !pawn.win && !pawn.IsDead())
                TickBlink(pawn, step.deltaTime);
            TickGravity(pawn, step.deltaTime, false, false);
            DoSweepEvents(pawn, true);
        }
    }
    // A queued force lives for one step. If the pawn did not run TickVelocity in that step,
    // because it was limp or getting up, the force is lost and not saved for later.
    currframeForces.clear();
    // Start of the next step's sweep, and the reference for noticing that something else moved the
    // pawn in between.
    pawnStartPosition = pawn.physicPosition();
}

void ZBPawnMovement::TickAscend(ZBPawn& pawn, float deltaTime) {
    // While this runs out the pawn neither walks nor rises.
    if (timeStoppedByBrokeObject > 0.0f) {
        timeStoppedByBrokeObject -= deltaTime;
        return;
    }
    TickVelocity(deltaTime);
    Vector3 target = CheckObstacle(pawn, deltaTime);
    // Near enough to where it stands, the pawn stops walking and only rises.
    if ((target - transform()->position()).magnitude() < 0.5f) StopMovementCompletly();
    // The rise is added after the obstacle check, so it is the same whatever the walk did: 7 units
    // per second over a step of 0.02 seconds lift the pawn by 0.14.
    target.y += ascendSpeed * deltaTime;
    pawn.SetPhysicPosition(target);
}

// A knock or a hook asks for a ragdoll whether the pawn lives or not. Otherwise only a dead pawn
// qualifies, and only if normal damage killed it and spikes did not deal it.
bool ZBPawnMovement::ShouldPawnGoRagdoll(const ZBPawn& pawn) const {
    if (pawn.knockback->knocked || pawn.hookedBy.Get()) return true;
    const ZBLifeController* life = &*pawn.lifeController;
    if (!life->IsDead()) return false;
    if (life->lastDamageTypeReceived != ZBDamageType::Normal) return false;
    if (life->lastReceivedDamagedFromType == ZBDamageFrom::Spikes) return false;
    // Crushed pawns keep their body unless the animation asks for a ragdoll; no animation
    // controller means no request.
    if (life->lastReceivedDamagedFromType == ZBDamageFrom::Roller) {
        const ZBPawnAnimation* anim = pawn.animController.Get();
        return anim && anim->goRagdollWhenCrushed;
    }
    return true;
}

// --- Small operations ------------------------------------------------------------------

void ZBPawnMovement::StopMovementCompletly() {
    // A pawn that is still being thrown by a force cannot be stopped this way. Otherwise the flag
    // makes FixedTick discard the target it has computed, which zeroing the velocities alone would
    // not do.
    if (additionalVelocityByForce.magnitude() > 0.0f) return;
    desiredVelocity = Vector3::zero;
    velocity = Vector3::zero;
    movementStopForced = true;
}

// Sets the time and does not add to it, so a call with 1 second after one with 2 leaves 1. The
// velocity is kept, and steering goes on from it when the pause is over.
void ZBPawnMovement::StopMovementBy(float seconds) {
    desiredVelocity = Vector3::zero;
    timeStoppedByBrokeObject = seconds;
}

// Freezes the pawn completely: FixedTick returns early until Init starts a new life.
void ZBPawnMovement::StopSimulation() {
    velocity = Vector3::zero;
    noSimulate = true;
}

void ZBPawnMovement::ApplyForce(const Vector3& force, const Vector3& position, engine::ForceMode forceMode) {
    if (force == Vector3::zero) return;
    // Only queued here. TickVelocity adds the force as a plain velocity without regard to mass,
    // position or mode, so a force of length 3 adds 3 units per second.
    currframeForces.emplace_back(force, position, forceMode);
}

void ZBPawnMovement::ActiveDodgeMovement(bool active, const Vector3& direction) {
    // A dodge under way is not restarted. The velocity is set once and holds, since TickVelocity
    // does no steering while inDodge is set: a speed of 4 with a multiplier of 2 gives 8 for a
    // unit direction.
    if (inDodge) return;
    inDodge = active;
    timeInDodge = maxTimeInDodge;
    velocity = direction * speed * dodgeSpeedMultiplier;
}

void ZBPawnMovement::ActiveJump(bool state, float valueJump) {
    canJump = state;
    velocity.y += valueJump;
    // Listeners hear true only for a real leap, with jumping enabled and an upward speed above
    // zero.
    const bool raised = valueJump > 0.0f ? state : false;
    for (const auto& listener : jumpAction)
        if (listener) listener(raised);
}

void ZBPawnMovement::SetMovementInput(const Vector3& direction) {
    // Height and length of the input are ignored, only its heading on the ground counts: (3, 5, 4)
    // becomes (0.6, 0, 0.8) times speed.
    const Vector3 flat(direction.x, 0.0f, direction.z);
    desiredVelocity = flat.normalized() * speed;
}

engine::NavMeshAgent* ZBPawnMovement::GetNavAgent() const { return navAgent.Get(); }

bool ZBPawnMovement::isDead() const {
    // A pawn without an owner or a life controller counts as alive.
    const ZBLifeController* life = pawnOwner ? pawnOwner->lifeController.Get() : nullptr;
    return life && life->IsDead();
}

Vector3 ZBPawnMovement::BoardPhysicPosition() const {
    // The simulation position is preferred because the transform only follows it.
    return pawnOwner ? pawnOwner->physicPosition() : transform()->position();
}

ZBPawnType ZBPawnMovement::BoardPawnType() const { return pawnOwner ? pawnOwner->pawnType : ZBPawnType::Invalid; }

void ZBPawnMovement::TickBlink(ZBPawn& pawn, float deltaTime) {
    // The cooldown is tested first, so the hazard search is not made while it runs. The step that
    // brings the timer down to zero still returns, and the search starts with the next one.
    if (blinkTimer > 0.0f) {
        blinkTimer -= deltaTime;
        return;
    }
    if (!step_ || !pawn.GetNearestHazzard(*step_, blinkHazzardDetectRadius)) return;
    pawn.thisTarget->TeleportTo(pawn.physicPosition() + pawn.GetForwardDirVector() * blinkDist);
    // The cooldown starts only with an actual blink; a search that finds no hazard may be repeated
    // in the next step.
    blinkTimer = blinkCooldown;
}

// --- Velocity ---------------------------------------------------------------------------

void ZBPawnMovement::TickVelocity(float deltaTime) {
    // The flags are those the last CheckObstacle left. When a push has ended, speed, steer and
    // push velocity are read again: with modifiers if the pawn neither pushes nor helps, now or
    // just before, and from the base values if it does.
    const bool useModifiers = !(isPushingWall || isHelpingToPushWall || wasPushingWall || wasHelpingToPushWall);
    if (pendingDebuffForPushingWall) {
        AssignAttributesValuesWithoutModifiers(attributesModifiersToIgnoreWhilePushing, useModifiers);
        pendingDebuffForPushingWall = false;
    }

    const ZBGroundDefinition* floor = currentFloor.Get();
    if (inDodge) {
        if (timeInDodge > 0.0f) timeInDodge -= deltaTime;
        else inDodge = false;
    } else {
        // Removes the part of the wish that points into the floor, so a walk downhill runs along
        // the slope. With the normal (0, 1, 0) a wish of (3, -1, 0) has d = -1 and becomes (3, 0,
        // 0). A part that points away from the floor stays.
        const float d = Vector3::Dot(desiredVelocity, floorNormal);
        if (d < 0.0f) desiredVelocity -= floorNormal * d;
        // The floor scales the upper limit: a speed of 4 on a floor with a multiplier of 0.5 caps
        // the wish at 2.
        float maxSpeed = speed;
        if (floor) maxSpeed *= floor->speedMultiplier;
        if (desiredVelocity.sqrMagnitude() > maxSpeed * maxSpeed)
            desiredVelocity = engine::NormalizedOrZero(desiredVelocity) * maxSpeed;
        const Vector3 delta = desiredVelocity - velocity;
        float maxTurn = steer * deltaTime;
        if (floor) maxTurn *= floor->steerMultiplier;
        // The velocity turns towards the wish by a bounded amount, and the smaller of the two
        // lengths keeps it from overshooting. A steer of 20 over 0.02 seconds allows a change of
        // 0.4 per step.
        const float step = std::min(delta.magnitude(), maxTurn);
        // No floor, no steering: a pawn in the air keeps the velocity it left the ground with,
        // apart from drag and pushes.
        if (floor) velocity += engine::NormalizedOrZero(delta) * step;
    }

    // A push that arrives during the cooldown is discarded and not stored, so a crowd cannot add
    // up pushes on one pawn.
    if (currentPushCooldown > 0.0f) {
        currentPushCooldown -= deltaTime;
        hasPushPending = false;
    } else if (hasPushPending) {
        velocity += pushVelocity;
        currentPushCooldown = pushCooldown;
        hasPushPending = false;
    }

    // The outside velocity shrinks by a fixed amount per step and snaps to zero when little is
    // left. At 7 per second and 0.02 seconds the decay is 0.14: a length of 3 becomes 2.86, while
    // 2.14 or less becomes 0.
    const float decay = forcesDecreasePerSecond * deltaTime;
    if (additionalVelocityByForce.magnitude() > decay + 2.0f)
        additionalVelocityByForce -= additionalVelocityByForce.normalized() * decay;
    else
        additionalVelocityByForce = Vector3::zero;
    // Added after the decay, so a new force acts at full strength for at least one step. A force
    // of 1 thus works for that step and is gone in the next.
    for (const ZBForceInfo& f : currframeForces) additionalVelocityByForce += f.force;

    // The cooldown is waited out first, then the charge velocity is added until chargeDuration is
    // reached. The end of a charge resets the cooldown but not currChargeDur; OnPrepareForAttack
    // zeroes that and so allows the next charge.
    if (inChargeToEnemy) {
        currChargeCool += deltaTime;
        if (currChargeCool < chargeCooldown) {
            addVelocityCharge = Vector3::zero;
            return;  // no air drag in this step
        }
        currChargeDur += deltaTime;
        if (currChargeDur < chargeDuration) {
            addVelocityCharge = dirFromTarget * chargeSpeed;
        } else {
            addVelocityCharge = Vector3::zero;
            currChargeCool = 0.0f;
        }
    }

    dragOnAirbone = 5.0f;
    useDrag = falling;
    if (useDrag && !floor && falling) {
        // With steps of 0.02 seconds the pawn keeps 0.9 of its horizontal velocity per step. The
        // clamp matters for steps longer than 0.2 seconds, where the factor would turn negative
        // and reverse the motion. The vertical part is left to gravity.
        const float keep = engine::Mathf::Clamp01(1.0f - 5.0f * deltaTime);
        velocity.x *= keep;
        velocity.z *= keep;
    }
}

// --- Ground contact, falling and slipping ------------------------------------------------

void ZBPawnMovement::TickGravity(ZBPawn& pawn, float deltaTime, bool doWideSweep, bool resetFallVelocity) {
    // Casts a sphere down from the pawn's foot, picks one ground among the hits, and then either
    // lets the pawn fall or stands it on that ground. It is the step's source for falling, the
    // floor normal and the current floor and ground, so most of what runs later depends on its
    // result.
    if (!simulateGravity) return;
    justStartGrounded = false;
    const bool wasFalling = falling;
    const ZBMovementPreset* movementPreset = preset.Get();
    const float stepHeight = movementPreset ? movementPreset->stepHeight : 0.1f;
    const Vector3 pos = pawn.physicPosition();
    // The sphere's lowest point starts one step height above the foot and ends one below it, so
    // the pawn can climb or follow a small step. With a step height of 0.1, a hit distance of 0.1
    // means the foot is exactly on the ground.
    Vector3 origin(pos.x, pos.y - pawn.halfHeightPawn + pawn.radius + stepHeight, pos.z);
    float length = 2.0f * stepHeight;
    float extra = 0.0f;
    if (doWideSweep) {
        // The start is raised and the cast lengthened by the same amount, so the wide sweep ends
        // at the same depth and only looks from higher up.
        extra = pawn.halfHeightPawn + extraHeightCheckWhenFalling;
        origin.y += extra;
        length += extra;
    }
    groundsFoundCount = engine::Physics::SphereCastNonAlloc(origin, pawn.radius, Vector3::down, groundsFound.data(),
                                                            static_cast<int>(groundsFound.size()), length,
                                                            ZBLayer::Ground_InputElegiblesMask,
                                                            engine::QueryTriggerInteraction::Ignore);
    int chosen = -1;
    ZBGround* chosenGround = nullptr;
    for (int i = 0; i < groundsFoundCount; ++i) {
        const engine::RaycastHit& hit = groundsFound[static_cast<size_t>(i)];
        // A cast that starts inside a collider says nothing about the floor below the foot.
        if (hit.distance <= 0.0f && hit.point == origin) continue;
        ZBGround* ground = On<ZBGround>(hit.collider);
        const ZBGroundDefinition* def = ground ? ground->groundDefinition.Get() : nullptr;
        // A ground needs a definition that allows walking, and a fence is refused even if its
        // definition does.
        if (!def || !def->Walkable || ground->typeGround == ZBTypeGround::Fence) continue;
        if (Vector3::Angle(hit.normal, Vector3::up) > 65.0f) continue;
        ZBTileGroup* group = ground->TileGroup();
        // Once a ground from a tile group is chosen, one without a group cannot replace it,
        // however near it is. Apart from that the nearer hit wins, and of two equal distances the
        // later one.
        if (chosenGround && chosenGround->TileGroup() && !group) continue;
        if (group && !ZBTilesUtils::CheckIfTileGroupIsSurface(group, false, false)) continue;
        if (chosenGround && groundsFound[static_cast<size_t>(chosen)].distance < hit.distance) continue;
        chosen = i;
        chosenGround = ground;
    }

    if (chosen < 0) {
        // Only a living basic pawn can fall out of the world, and only with no ground at all far
        // below it. For the others the long ray is not even cast.
        const bool basic = pawn.pawnType == ZBPawnType::PawnBasic;
        engine::RaycastHit below;
        if (pawn.IsDead() || !basic ||
            engine::Physics::Raycast(transform()->position(), Vector3::down, below, 10000.0f, ZBLayer::GroundsMask)) {
            currentFloor = nullptr;
            currentGroundPhysicBody = nullptr;
            // The speed is updated before the move: from rest, a gravity of -10 and a step of 0.02
            // seconds give a speed of -0.2 and a drop of 0.004. With resetFallVelocity the speed
            // stays zero and so the height does not change.
            fallVelocity = resetFallVelocity ? 0.0f : fallVelocity + gravity * deltaTime;
            falling = true;
            Vector3 next = pawn.physicPosition();
            next.y += fallVelocity * deltaTime;
            pawn.SetPhysicPosition(next);
            SetCurrentGround(nullptr);
        } else {
            FallOutOfWorld(pawn);
        }
    } else {
        // A copy: the buffer is shared by every pawn, and the ground's reactions below call out.
        const engine::RaycastHit hit = groundsFound[static_cast<size_t>(chosen)];
        // Kept for CheckFloorDamage, which works out the speed of a turning ground at this point.
        lastHitGround = hit.point;
        const float m = (origin.y + hit.distance - hit.point.y) / pawn.radius;
        if (m < dotAngleToFall) {
            falling = true;
            SetCurrentFloor(nullptr);
        } else {
            falling = false;
            // A pawn that may leap gets one jump test in its next fall; without a chance to leap
            // the test could change nothing, so the others keep it set.
            if (jumpProbability > 0.0f) canJump = false;
            fallingWithRagdoll = false;
            fallVelocity = 0.0f;
            velocity.y = 0.0f;
            floorNormal = hit.normal;
            // The cosine of the slope, 1 on level ground: a normal of (0.6, 0.8, 0) gives 0.8,
            // about 37 degrees. The division covers a normal that is not of unit length.
            floorAngle = hit.normal.y / hit.normal.magnitude();
            CheckSlip(floorAngle);
            Vector3 snapped = pawn.physicPosition();
            // Places the foot on the ground, up as well as down. With a step height of 0.1 and no
            // wide sweep, a distance of 0.13 lowers the pawn by 0.03 and one of 0.06 raises it by
            // 0.04.
            snapped.y -= hit.distance - stepHeight - extra;
            pawn.SetPhysicPosition(snapped);
            // Pawns that have won, reached the final goal or died still stand on the ground but no
            // longer claim it.
            if (!pawn.win && !pawn.inFinalGoal && pawn.IsActiveAndAlive()) {
                SetCurrentFloor(chosenGround->groundDefinition.Get());
                SetCurrentGround(chosenGround);
            }
            ZBPhysicBody* groundBody = nullptr;
            if (ZBGround* current = currentGroundObject.Get()) ZBUtils::TryGetComponent(*current, groundBody, false, true);
            currentGroundPhysicBody = groundBody;
            if (groundBody)
                groundBody->ApplyForce(Vector3(0.0f, pawn.mass * (gravity + fallVelocity), 0.0f),
                                       Vector3(origin.x, origin.y + hit.distance, origin.z), engine::ForceMode::Force);
            // Pawns are no bodies of the physics world: a seesaw feels them only through this.
            ZBSeesaw* seesaw = nullptr;
            if (ZBUtils::TryGetComponent(*chosenGround, seesaw, false, true)) seesaw->RegisterForce(pawn, hit.point);
        }
    }
    // True for the single step in which a fall ends, since it is cleared at the top of each call
    // that applies gravity.
    justStartGrounded = wasFalling && !falling;
    // Has to come last: ground contact sets fallVelocity to zero above and would wipe out the
    // vertical part of an outside force.
    fallVelocity += additionalVelocityByForce.y;
}

void ZBPawnMovement::FallOutOfWorld(ZBPawn& pawn) {
    ZBLifeController* life = &*pawn.lifeController;
    pawn.Cry(ZBStepSound::Voice::FallDown);
    life->KillEntity(ZBDamageFrom::OutYZone, nullptr, false, ZBDamageType::Fall, true);
    // Stops the drop: from here on TickGravity returns at once, until Init switches gravity on
    // again.
    simulateGravity = false;
    life->postDieTimeEnded = false;
    pawn.desactivePawn = false;

    ZBStepLevel* root = pawn.manager ? pawn.manager->Level() : nullptr;
    if (!root || !root->HasDeathCounters()) return;
    const Vector3 dir = Vector3(velocity.x, 0.0f, velocity.z).normalized();
    // Nothing lies below the pawn, but the ground it left should lie behind it. The ray therefore
    // starts 4 units back against its horizontal motion: a pawn at x = 10 that moves towards +x is
    // probed at x = 6. Without horizontal motion it starts at the pawn itself.
    const Vector3 from = transform()->position() - dir * 4.0f;
    const int n = engine::Physics::RaycastNonAlloc(from, Vector3::down, obstacleHits.data(),
                                                   static_cast<int>(obstacleHits.size()), 4.0f, ZBLayer::GroundsMask);
    ZBTileGroup* group = nullptr;
    ZBGround* ground = nullptr;
    for (int i = 0; i < n && !ground; ++i) {
        ZBGround* g = On<ZBGround>(obstacleHits[static_cast<size_t>(i)].collider);
        // Only a ground that belongs to a tile is accepted, and the first one ends the search.
        if (g && g->Tile()) {
            ground = g;
            group = g->Tile()->ParentGroup();
        }
    }
    // Without such a ground there is no place to count the death, and the search for water below
    // is left out as well.
    if (!ground) return;
    if (life) {
        life->pawnDeathData.tileGroupOfDeath = group;
        life->pawnDeathData.groundOfDeath = ground;
    }
    root->CreateDeathCounter(group, ground, static_cast<int32_t>(DeathCounterType::Fall), dir);

    newWaterFall = nullptr;
    const int t = engine::Physics::RaycastNonAlloc(transform()->position(), Vector3::down, obstacleHits.data(),
                                                   static_cast<int>(obstacleHits.size()), 10000.0f,
                                                   ZBLayer::TriggerMask, engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < t; ++i) {
        engine::Collider* c = obstacleHits[static_cast<size_t>(i)].collider;
        ZBWater* water = nullptr;
        if (c && ZBUtils::TryGetComponent(*c, water, true, true)) {
            newWaterFall = water;
            // The point of the fall lies 4 units beyond the centre of the group, or of the ground
            // if there is no group, in the direction of travel.
            const Vector3 groupPos = group ? group->transform()->position() : ground->transform()->position();
            waterFallPosition = groupPos + dir * 4.0f;
            // How far that point lies above the water: 5 over a surface at 2 gives 3.
            waterFallHeight = waterFallPosition.y - c->ClosestPoint(waterFallPosition).y;
            break;
        }
    }
}

void ZBPawnMovement::CheckSlip(float angle) {
    // A pawn that is certain to jump does not slip, nor does one whose canSlip is off.
    if (jumpProbability >= 1.0f || !canSlip) return;
    // Spreads the tests out, as this is called on each ground contact: with 5 steps, five calls
    // only count and the sixth tests.
    if (amountSlipSimulation < amountStepsToSimulation) {
        amountSlipSimulation += 1.0f;
        return;
    }
    // A slip in progress is not judged again until its whole time has passed, so reaching flatter
    // ground does not cancel it halfway.
    if (slipped && timeBeforeSlipped < maxTimeToSlipped + timeToFall) return;
    amountSlipSimulation = 0.0f;
    // These are cosines, so a larger value is a flatter floor. Above the minimum slip angle's
    // cosine the pawn has a firm stand.
    if (angle > minDotSlipAngle) {
        slipped = false;
        return;
    }
    if (slipped) return;
    // Equal slip angles leave no range to scale over: such a floor does not slip.
    if (maxDotSlipAngle == minDotSlipAngle) return;
    // Maps the slope to 0 at the minimum slip angle and 1 at the maximum. With cosines of 0.9 and
    // 0.5, a floor of 0.7 gives 1 - (-0.2 / -0.4) = 0.5, and the preset's curve turns that into a
    // probability.
    const float t = 1.0f - (maxDotSlipAngle - angle) / (maxDotSlipAngle - minDotSlipAngle);
    const ZBMovementPreset* movementPreset = preset.Get();
    const float p = movementPreset ? movementPreset->probabilitySlip.Evaluate(t) : 0.0f;
    probablityToFall = p;
    timeBeforeSlipped = 0.0f;
    const float r = rng.NextFloat();
    // A probability of 0.3 slips when the roll is 0.3 or less. wasKnocked goes with it, so that
    // the pawn has to recover as after a knock.
    if (p >= r) {
        wasKnocked = true;
        slipped = true;
    }
}

// Deals water damage and floor damage by accumulated time, then lets a moving ground carry the
// pawn. The two early returns mean that a pawn without a floor gets only the water part, and that
// the carrying happens only on a dynamic ground.
void ZBPawnMovement::CheckFloorDamage(ZBPawn& pawn, float deltaTime) {
    ZBLifeController* life = &*pawn.lifeController;
    if (currentWater.Get()) {
        waterTime += deltaTime;
        // The period is checked positive when the data loads; the guard keeps a bad runtime
        // write from looping for ever.
        while (waterTickTime > 0.0f && waterTime > waterTickTime) {
            // The remainder stays for the next step, so no time is lost: with a period of 0.1, a
            // waterTime of 0.25 deals two ticks and keeps 0.05.
            waterTime -= waterTickTime;
            life->ReceiveDamage(waterTickDmg, Vector3::up, transform()->position() - Vector3::up * pawn.halfHeightPawn,
                                ZBDamageFrom::Water, nullptr, false, true, ZBDamageType::Normal, false);
        }
    } else {
        // Leaving the water drops the part of a tick already counted.
        waterTime = 0.0f;
    }

    const ZBGroundDefinition* floor = currentFloor.Get();
    if (!floor) {
        // A pawn in the air has no wish to walk, whatever input it was given before this step.
        desiredVelocity = Vector3::zero;
        return;
    }
    // A tick time of 0.01 or less switches floor damage off, which also bounds the loop below.
    if (floor->damagePerSecond != 0.0f && floor->damageTickTime > 0.01f) {
        currentFloorTime += deltaTime;
        int n = 0;
        while (currentFloorTime >= floor->damageTickTime) {
            currentFloorTime -= floor->damageTickTime;
            ++n;
        }
        // All ticks due go into one call, and the fraction is cut off: one tick of 0.25 seconds at
        // 10 per second is 2.5 and deals 2.
        if (n > 0)
            life->ReceiveDamage(static_cast<int32_t>(std::trunc(floor->damageTickTime * static_cast<float>(n) *
                                                                floor->damagePerSecond)),
                                Vector3::up, transform()->position() - Vector3::up * pawn.height,
                                ZBDamageFrom::BurningGround, nullptr, false, false, ZBDamageType::Normal, false);
    }

    ZBGround* ground = currentGroundObject.Get();
    const ZBGroundDynamic* dynamic = ground ? ground->groundDynamic.Get() : nullptr;
    if (!dynamic) return;
    const Vector3 now = pawn.physicPosition();
    // Where the pawn would be if it had been fixed to the ground during its last move, rotation
    // included.
    const Vector3 carried = dynamic->transformChangesSinceLastFrame.MultiplyPoint(now);
    // One bad matrix would otherwise spread NaN into the pawn's position and from there into its
    // later queries.
    if (std::isnan(carried.x) || std::isnan(carried.y) || std::isnan(carried.z)) {
        logger.Warn("Found some NANS, we might want to watch this later", this);
        return;
    }
    // The displacement as a velocity: 0.1 units in a step of 0.02 seconds is 5 units per second.
    const Vector3 dv = (carried - now) / ZBGlobals::timestep();
    const float own = velocity.x * velocity.x + (fallVelocity + velocity.y) * (fallVelocity + velocity.y) +
                      velocity.z * velocity.z;
    // Only a ground that moves faster than the pawn itself, its fall included, carries it.
    if (!(dv.sqrMagnitude() > own)) return;
    // A slipped pawn is not held to the ground's motion, but it still receives the velocities
    // below.
    if (!slipped) pawn.SetPhysicPosition(carried);
    // Velocity of the contact point caused by the ground's spin, angular velocity crossed with the
    // arm from the centre of mass. It stays zero for a ground without a rigid body.
    Vector3 w;
    if (const ZBPhysicBody* groundBody = currentGroundPhysicBody.Get())
        if (const engine::Rigidbody* rb = groundBody->rBody.Get())
            w = Vector3::Cross(rb->angularVelocity(),
                               lastHitGround - (rb->position() + rb->transform()->rotation() * rb->centerOfMass));
    velocity.x += w.x * floor->velocityHitMultiplier + dv.x * floor->velocityTranferMultiplier;
    velocity.z += w.z * floor->velocityHitMultiplier + dv.z * floor->velocityTranferMultiplier;
    // Vertical motion is passed on only above 1.5 units per second, so a slowly rising ground does
    // not throw the pawn into the air.
    if (dv.y + w.y > 1.5f) fallVelocity += w.y * floor->velocityHitMultiplier + dv.y * floor->velocityTranferMultiplier;
}

void ZBPawnMovement::ApplyFloorSlipValues(const ZBGeneralValuesAction& minValue, const ZBGeneralValuesAction& maxValue) {
    if (!floorSlippnessModifierMin)
        floorSlippnessModifierMin = std::make_shared<ZBAttributeModifier>(pawnOwner, minValue.value, minValue.operation);
    if (!floorSlippnessModifierMax)
        floorSlippnessModifierMax = std::make_shared<ZBAttributeModifier>(pawnOwner, maxValue.value, maxValue.operation);
    // Written on each call, not just at creation: the attributes share these two objects, so a new
    // floor changes the numbers without adding another modifier.
    floorSlippnessModifierMin->modifierValue = minValue.value;
    floorSlippnessModifierMin->Operation = minValue.operation;
    floorSlippnessModifierMax->modifierValue = maxValue.value;
    floorSlippnessModifierMax->Operation = maxValue.operation;
    ZBAttributeController* attributes = pawnOwner ? pawnOwner->attributesController.Get() : nullptr;
    if (!attributes) return;
    if (ZBAttribute* a = attributes->GetAttribute(ZBStatsList::PAWN_MIN_DOT_SLIP_ANGLE))
        a->RegisterModifierOnlyIfNew(floorSlippnessModifierMin);
    if (ZBAttribute* a = attributes->GetAttribute(ZBStatsList::PAWN_MAX_DOT_SLIP_ANGLE))
        a->RegisterModifierOnlyIfNew(floorSlippnessModifierMax);
    // Set by hand because editing a registered modifier in place is a change too, even when
    // nothing new was registered.
    attributes->hasChanges = true;
}

void ZBPawnMovement::SetCurrentFloor(ZBGroundDefinition* definition) {
    // Compares definitions, not grounds. A pawn that crosses from one burning tile to another of
    // the same kind keeps its accumulated time, while a different floor starts from zero.
    if (currentFloor.Get() == definition) return;
    currentFloor = definition;
    currentFloorTime = 0.0f;
    if (definition) ApplyFloorSlipValues(definition->minSlipDotAngle, definition->maxSlipDotAngle);
    else ApplyFloorSlipValues(resetFloorSlipValue, resetFloorSlipValue);
}

void ZBPawnMovement::SetCurrentGround(ZBGround* ground) {
    ZBPawn* pawn = pawnOwner;
    // Dead and winning pawns hold no ground, so for them any call amounts to leaving the current
    // one.
    if (pawn && (pawn->IsDead() || pawn->win)) ground = nullptr;
    ZBGround* current = currentGroundObject.Get();
    if (ground != current) {
        ZBGround* next = nextTargetGround.Get();
        // A basic pawn that ends up anywhere but on the ground it was heading for has left its
        // path and needs a new one.
        if (pawn && pawn->IsBasicPawn() && next && next != ground) mustUpdatePath = true;
        previousGroundObject = current;
        if (current) {
            current->OnPawnLeavesPlatform(this);
            // Inside a tick the step's rules decide; calls from outside, such as ReleaseGrounds
            // during Init, have no step and ask the pawn's registry.
            const bool sendAnywhere = step_ ? step_->hasPlayer && step_->rules->canSendSpecialPawnAnywhere
                                            : SpecialPawnsGoAnywhere();
            if (pawn && !pawn->IsBasicPawn() && sendAnywhere && ground)
                SetNextGround(ground, true);
        }
        if (!current && ground) mustUpdatePath = true;
        // Switched after the old ground was told of the leaving and before the new one is told of
        // the arrival, so the arrival already sees the new ground as current.
        currentGroundObject = ground;
        if (ground) {
            ground->OnPawnStepOverPlatform(this, LevelEventsOf(pawn));
            ++globalGroundCount;
        }
    } else if (isMoving && ground) {
        // Still on the same ground but moving: this is where the footsteps come from.
        ground->PlayStepAudio(LevelEventsOf(pawn));
    }
}

void ZBPawnMovement::SetNextGround(ZBGround* ground, bool stealItIfNeeded) {
    ZBPawn* pawn = pawnOwner;
    if (pawn && (pawn->IsDead() || pawn->win)) ground = nullptr;
    ZBGround* old = nextTargetGround.Get();
    // The old slot is given back before a new one is taken, or that ground would go on expecting
    // this pawn.
    if (old && old != ground) old->UnregisterPawnTargeting(this);
    if (pawn && !pawn->IsBasicPawn() &&
        ZBPawnManager::GetNavObsTypeForEspecialPawn(pawn->Rules(), pawn->pawnType) == PlodlinsNavEntityConfig::Ignore)
        return;
    nextTargetGround = ground;
    if (!ground) return;
    // Stealing takes the slot even if another pawn holds it; registering only announces this pawn
    // as one that is heading there.
    if (stealItIfNeeded) ground->TakeOrStealGroundProperty(this);
    else ground->RegisterPawnTargeting(this);
}

// --- Obstacles, edge keeping and pawn collisions ----------------------------------------

bool ZBPawnMovement::ShouldCollideWith(const ZBPawn& other) const {
    // Depends on the other pawn's type and rules alone, so two pawns of different types can give
    // different answers about each other.
    return ZBPawnManager::ShouldPlodletCollWithEspecialPawn(other.Rules(), other.pawnType);
}

// Works out where the pawn would be after this step and returns it without moving the pawn. On the
// way it pushes bodies in front of it, helps a pawn that is pushing, slides along walls and lastly
// lets PreventFalling correct the result. Forces on other bodies are applied here even if the
// caller drops the target.
Vector3 ZBPawnMovement::CheckObstacle(ZBPawn& pawn, float deltaTime) {
    const Vector3 P = pawn.physicPosition();
    // Below 0.01 units per second the pawn counts as standing and makes no queries.
    if (velocity.sqrMagnitude() < 0.0001f) return P;
    const bool oldWas = wasPushingWall;
    wasPushingWall = isPushingWall;
    wasHelpingToPushWall = isHelpingToPushWall;
    isPushingWall = isHelpingToPushWall = false;
    currPushingWall = nullptr;
    currHelpingPawnToPush = nullptr;

    // Charge and outside forces add to the horizontal motion only. The vertical part of a force
    // goes into fallVelocity in TickGravity, and adding it here would count it twice.
    const Vector3 m(velocity.x + addVelocityCharge.x + additionalVelocityByForce.x, velocity.y,
                    velocity.z + addVelocityCharge.z + additionalVelocityByForce.z);
    const float moveSpeed = m.magnitude();
    const Vector3 dir = engine::NormalizedOrZero(m);
    // False only for a pawn that has both a detection range and a knockback for objects; any other
    // pawn pushes by walking.
    const bool canPush = pawn.GetAttackDetectionRange() <= 0.0f || pawn.GetAttackKnockbackToObjects() <= 0.0f;
    // Pulled back by 0.1 against the motion, so that a surface the pawn already touches still lies
    // ahead of the sweep.
    const Vector3 c = Vector3(P.x, P.y + 0.5f * pawn.height, P.z) - velocity.normalized() * 0.1f;
    Vector3 T = P;
    engine::Collider* own = pawn.capsule.Get();
    const Vector3 F = pawn.physicBody->appliedForce;
    const float s = pawn.strength;
    // The strength is added on each axis: with no body force and a strength of 2 this is (2, 2,
    // 2), a length of about 3.46.
    const Vector3 pushForce(F.x + s, F.y + s, F.z + s);

    // Moves the target out of one overlapping collider. Each overlap is measured at the position
    // where the step began, and the corrections add up in T; depths up to 0.001 are ignored so
    // that mere contact causes no jitter.
    auto separate = [&](engine::Collider* other) {
        Vector3 d;
        float depth = 0.0f;
        if (own && other &&
            engine::Physics::ComputePenetration(own, P, engine::Quaternion::identity, other, other->transform()->position(),
                                                other->transform()->rotation(), d, depth) &&
            depth > 0.001f)
            T += d * depth;
    };

    if (canPush && !dontPushObjects) {
        const int n = engine::Physics::OverlapSphereNonAlloc(c, pawn.radius, collidersOverlap.data(),
                                                             static_cast<int>(collidersOverlap.size()),
                                                             LayerMaskOf({ZBLayer::PhysicsObject}),
                                                             engine::QueryTriggerInteraction::Collide);
        for (int i = 0; i < n; ++i) {
            engine::Collider* col = collidersOverlap[static_cast<size_t>(i)];
            ZBPhysicBody* pushed = On<ZBPhysicBody>(col);
            if (!pushed) continue;
            const Vector3 q = col->bounds().ClosestPoint(c);
            const Vector3 toward = (q - c).normalized();
            // The body sets how squarely it has to be approached: with a limit of 45 degrees, one
            // met at 30 is pushed and one at 60 is not.
            if (!(Vector3::Angle(dir, toward) < pushed->maxAcceptanceAngleForPushers)) continue;
            angleDeltaAceptanceForPushingWall = pushed->maxAcceptanceAngleForPushers;
            const float k = pushForce.magnitude();
            directionPush = dir.z + (dir.x - toward.x) - toward.z;
            pushed->ApplyForce(toward * k, q, engine::ForceMode::Force);
            currPushingWall = pushed;
            separate(col);
        }
    }

    // The pawn sweep and the wall sweep share start, direction and length: one query.
    const float reach = moveSpeed * deltaTime;
    sweepMemo.Clear();
    // A pawn that was not pushing itself looks ahead for one that is, and lends it its force. Only
    // the first suitable pawn is helped.
    if (canPush && !wasPushingWall) {
        const int n = sweepMemo.SphereCast(c, pawn.radius, dir, obstacleHits.data(),
                                           static_cast<int>(obstacleHits.size()), reach, ZBLayer::PawnMask,
                                           engine::QueryTriggerInteraction::Collide,
                                           ZBLayer::PawnMask | ZBLayer::GroundsMask);
        for (int i = 0; i < n; ++i) {
            const engine::RaycastHit& hit = obstacleHits[static_cast<size_t>(i)];
            // The own capsule leads the hits and is skipped below in any case.
            if (hit.collider == own) continue;
            ZBPawn* other = PawnOf(Registry(), hit.collider);
            ZBPawnMovement* om = other ? other->movement.Get() : nullptr;
            if (!om || om == this) continue;
            // The flags are the cheap test; GetIsPushingWall then makes sure that the chain of
            // helpers really ends at a body.
            if (!(om->isPushingWall || om->isHelpingToPushWall) || !om->GetIsPushingWall()) continue;
            if (!(Vector3::Angle(dir, (hit.point - c).normalized()) < om->angleDeltaAceptanceForPushingWall)) continue;
            // This link is what GetIsPushingWall follows when the next pawn in the row asks about
            // this one.
            currHelpingPawnToPush = om;
            other->physicBody->ApplyForce(pushForce, hit.point, engine::ForceMode::Force);
            const Vector3 O = other->physicPosition();
            directionPush = P.z + (P.x - O.x) - O.z;
            separate(hit.collider);
            break;
        }
    }

    engine::RaycastHit wall;
    const bool walled = sweepMemo.SphereCast(c, pawn.radius, dir, &wall, 1, reach, ZBLayer::GroundsMask,
                                             engine::QueryTriggerInteraction::UseGlobal, ZBLayer::GroundsMask) > 0;
    sweepMemo.Clear();
    if (walled) {
        // The part of the motion that runs into the wall is removed and the rest of the distance
        // is spent along it. With a reach of 0.1 and a wall at 0.04, the pawn goes 0.04 ahead and
        // 0.06 sideways. Head on there is no sideways part and it stops at the wall.
        const Vector3 slide = dir - wall.normal * Vector3::Dot(dir, wall.normal);
        T += dir * wall.distance + engine::NormalizedOrZero(slide) * (reach - wall.distance);
        if (drawDebug) ZBDraw::Ray(c + dir * pawn.radius, dir * wall.distance, engine::Color::red);
    } else {
        T += m * deltaTime;
        if (drawDebug) ZBDraw::Ray(c + dir * pawn.radius, dir * reach, engine::Color::green);
    }

    // oldWas is the push state before the last step's and wasPushingWall that of the last step, so
    // this marks a push that has just ended. The next TickVelocity then reads the stats again.
    if (oldWas && !wasPushingWall) pendingDebuffForPushingWall = true;
    return PreventFalling(T, deltaTime, 0);
}

Vector3 ZBPawnMovement::PreventFalling(const Vector3& target, float /*deltaTime*/, int currTry) {
    // Keeps a walking pawn from stepping over an edge. The target is returned as it is when the
    // level turns this off, when there is ground below it, or when the path leads down on purpose;
    // otherwise a nearby point with ground is sought, and failing that the pawn stays where it is.
    if (step_ && step_->level && step_->rules->ignorePawnsPreventFalling) return target;
    if (!pawnOwner) return target;
    const Vector3 C = pawnOwner->physicPosition();
    // Ground at the target keeps it whether or not there is ground here: asked first, most
    // steps need one probe, not two.
    if (CheckGroundOnPosition(target, false)) return target;
    // A pawn that is already off the ground is not held back, or it could hang in the air beside
    // an edge.
    if (!CheckGroundOnPosition(C, false)) return target;
    // Each retry is from the same C towards a candidate already found off the ground, and
    // nothing moves in between: those two answers hold and are not asked again.
    Vector3 next = target;
    for (int tryIndex = currTry;; ++tryIndex) {
        const Vector3 mov(next.x - C.x, 0.0f, next.z - C.z);
        const float len = mov.magnitude();
        if (ShouldLetPawnFall(mov)) return next;
        const Vector3 corr = GetCorrectedDir(C, mov, len);
        // The unchanged direction is GetCorrectedDir's way of saying that it found no edge to
        // either side.
        if (corr.x == mov.x && corr.z == mov.z && corr.y == 0.0f) return C;
        // A fifth of the way to the corrected point: one that lies 1 unit off moves the pawn by
        // 0.2.
        const Vector3 candidate = C + corr * 0.2f;
        if (CheckGroundOnPosition(candidate, false)) return candidate;
        // Counted from 0, this allows ten candidates before the pawn stays where it is.
        if (tryIndex + 1 > 9) return C;
        next = candidate;
    }
}

bool ZBPawnMovement::CheckGroundOnPosition(const Vector3& p, bool ignoreNotSurfaceTiles) const {
    if (!pawnOwner) return false;
    const ZBPawn& pawn = *pawnOwner;
    engine::RaycastHit hit;
    // A sphere of half the pawn's radius starts one radius above the foot and goes down two. For a
    // radius of 0.5 its lowest point runs from 0.25 above the foot to 0.75 below, so ground that
    // only the rim of the foot would touch does not count.
    const Vector3 origin(p.x, p.y - pawn.halfHeightPawn + pawn.radius, p.z);
    if (!engine::Physics::SphereCast(origin, pawn.radius * 0.5f, Vector3::down, hit, 2.0f * pawn.radius,
                                     ZBLayer::Ground_InputElegiblesMask, engine::QueryTriggerInteraction::Ignore))
        return false;
    if (!ignoreNotSurfaceTiles) return true;
    ZBGround* ground = On<ZBGround>(hit.collider);
    // A hit without a ground component counts as ground; only a known ground has to pass the
    // surface test.
    return !ground || ZBTilesUtils::CheckIfGroundIsSurfaceTile(ground, hit.point);
}

// True when the path itself needs a drop. The pawn must be walking within 20 degrees of its
// navigation direction, have a path and be near a link or a gap block. Then either a path point at
// a clearly different height or a hole on the straight line to the goal settles it.
bool ZBPawnMovement::ShouldLetPawnFall(const Vector3& movDir) const {
    const ZBPawnAI* ai = pawnOwner ? pawnOwner->ai2.Get() : nullptr;
    const ZBPawnBlackboard* bb = ai ? ai->blackboard.get() : nullptr;
    if (!bb) return false;
    const Vector3 navDir(bb->navDirection.x, 0.0f, bb->navDirection.z);
    if (Vector3::Angle(navDir, movDir) > 20.0f) return false;
    const Vector3 P = pawnOwner->physicPosition();
    if (!step_ || (!PointIsCloseToNavLink(*step_->world, P) && !PointIsCloseToGapBlock(*step_->world, P))) return false;
    if (!bb->hasPath) return false;
    // The stored count is limited by the real size of the list, so the loop cannot read past its
    // end.
    const int points = std::min(bb->numPathPoints, static_cast<int>(bb->pathPoints.size()));
    if (bb->pathPoints.size() >= 2)
        for (int i = 0; i < points; ++i)
            if (std::abs(bb->pathPoints[static_cast<size_t>(i)].y - P.y) > 1.6f) return true;
    const Vector3 toGoal = ai->GetGoalPosition() - P;
    const Vector3 dir = toGoal.normalized();
    // One sample every 2 units, starting under the pawn: a goal 10 units away is probed at 0, 2,
    // 4, 6 and 8, and not at the goal itself.
    const int samples = engine::Mathf::RoundToInt(toGoal.magnitude() * 0.5f);
    for (int i = 0; i < samples; ++i)
        if (!CheckGroundOnPosition(P + dir * (2.0f * static_cast<float>(i)), false)) return true;
    return false;
}

// Looks for the edge to walk along. A thin upright capsule, placed ahead and below foot level, is
// swept 5 units to the right and to the left until it meets the side of the ground. The result
// leads from S to the nearer hit, turned 20 degrees further to that side.
Vector3 ZBPawnMovement::GetCorrectedDir(const Vector3& S, const Vector3& mov, float len) const {
    const float half = pawnOwner ? pawnOwner->halfHeightPawn : 1.0f;
    const Vector3 f(S.x + mov.x * len, S.y + mov.y * len - half, S.z + mov.z * len);
    const Vector3 bottom = f - Vector3(0.0f, 2.0f, 0.0f);
    const Vector3 right = engine::Quaternion::AngleAxis(90.0f, Vector3::up) * mov;
    const Vector3 left = engine::Quaternion::AngleAxis(-90.0f, Vector3::up) * mov;
    engine::RaycastHit rightHit, leftHit;
    const bool r = engine::Physics::CapsuleCast(f, bottom, 0.01f, right, rightHit, 5.0f,
                                                ZBLayer::Ground_InputElegiblesMask, engine::QueryTriggerInteraction::Ignore);
    const bool l = engine::Physics::CapsuleCast(f, bottom, 0.01f, left, leftHit, 5.0f,
                                                ZBLayer::Ground_InputElegiblesMask, engine::QueryTriggerInteraction::Ignore);
    auto toward = [&](const engine::RaycastHit& hit, float angle) {
        const Vector3 v(hit.point.x - S.x, 0.0f, hit.point.z - S.z);
        return engine::Quaternion::AngleAxis(angle, Vector3::up) * v;
    };
    // Hits at 0.4 on the right and 0.9 on the left choose the right. Two equal distances satisfy
    // neither test, and mov comes back unchanged as if nothing had been found.
    if (r && (!l || rightHit.distance < leftHit.distance)) return toward(rightHit, 20.0f);
    if (l && (!r || leftHit.distance < rightHit.distance)) return toward(leftHit, -20.0f);
    return mov;
}

bool ZBPawnMovement::SpecialPawnsGoAnywhere() const {
    const ZBPawnManager* manager = Registry();
    return manager && manager->HasPlayer() && manager->Rules().canSendSpecialPawnAnywhere;
}

ZBPawnManager* ZBPawnMovement::Registry() const {
    if (step_ && step_->pawns) return step_->pawns;
    return pawnOwner ? pawnOwner->manager : nullptr;
}

bool ZBPawnMovement::PointIsCloseToNavLink(const ZBLevelContext& world, const Vector3& point) {
    // The limit is 5 units, compared as a square to spare the root. Only the start of a link is
    // tested, so standing near its far end does not count.
    for (const auto& ref : world.navMeshlinks)
        if (const engine::NavMeshLink* link = ref.Get(); link && (link->WorldStartPoint() - point).sqrMagnitude() < 25.0f)
            return true;
    return false;
}

bool ZBPawnMovement::PointIsCloseToGapBlock(const ZBLevelContext& world, const Vector3& point) {
    for (const auto& ref : world.gapBlocksTiles) {
        ZBTile* tile = ref.Get();
        if (!tile) continue;
        ZBTileGroup* group = tile->ParentGroup();
        // A tile in a group is measured by the group's ground, otherwise by its own.
        engine::GameObject* ground = group ? group->ground.Get() : tile->ground.Get();
        const engine::BoxCollider* box = ground ? ground->GetComponent<engine::BoxCollider>() : nullptr;
        // Measured to the nearest point of the box, so a large block is close along its whole
        // side, and a point inside it has distance 0.
        if (box && (box->ClosestPoint(point) - point).sqrMagnitude() < 25.0f) return true;
    }
    return false;
}

// Handles contact after the move in three stages: push a pawn met on the way, move out of
// overlaps, then compare the trigger volumes at the final position with those of the last step.
// The last stage runs in any case, even when pawn collisions are off.
void ZBPawnMovement::DoSweepEvents(ZBPawn& pawn, bool fixPawnCollisions) {
    engine::Collider* own = pawn.capsule.Get();
    const bool sweepPawns = pawn.IsBasicPawn() || !(step_ && step_->rules->specialPawnIgnorePawnsCollision);
    bool separate = sweepPawns && fixPawnCollisions;
    if (sweepPawns) {
        // Covers the whole way since the end of the last step, so a fast pawn cannot pass through
        // another between two positions.
        const Vector3 path = pawn.physicPosition() - pawnStartPosition;
        const float distance = path.magnitude();
        if (distance > 0.0f) {
            const int n = engine::Physics::SphereCastNonAlloc(pawnStartPosition, pawn.radius, path / distance,
                                                              obstacleHits.data(), static_cast<int>(obstacleHits.size()),
                                                              distance, ZBLayer::PawnMask);
            for (int i = 0; i < n; ++i) {
                const engine::RaycastHit& hit = obstacleHits[static_cast<size_t>(i)];
                if (hit.collider == own) continue;
                ZBPawn* other = PawnOf(Registry(), hit.collider);
                if (!other || other == &pawn) continue;
                // The first other pawn on the path decides for this step. If it is one to pass
                // through, the separation below is cancelled too, or it would push the pawn back
                // out of it.
                if (!ShouldCollideWith(*other)) {
                    separate = false;
                    break;
                }
                const bool otherStands = !other->movement->isMoving;
                // The heavier pawn pushes the lighter. With equal masses only a moving pawn pushes
                // a standing one, so two that walk into each other do not push. The hit normal
                // points back at this pawn and is therefore reversed.
                if (other->mass < pawn.mass || (other->mass == pawn.mass && otherStands && isMoving))
                    PushOtherPawn(pawn, *other, -hit.normal);
                break;
            }
        }
    }

    const ZBMovementPreset* movementPreset = preset.Get();
    // Distance from the capsule's middle to the centre of each end sphere: half a height of 1 with
    // a radius of 0.3 leaves 0.7.
    const float inner = pawn.halfHeightPawn - pawn.radius;
    const int32_t avoid = movementPreset ? movementPreset->avoidanceLayers.value : ZBLayer::PawnMask;
    // Unless the separation moves the pawn, the avoidance and trigger overlaps test the same
    // capsule: one query.
    auto capsuleAt = [&](const Vector3& at, int32_t mask, engine::QueryTriggerInteraction q) {
        return sweepMemo.OverlapCapsule(Vector3(at.x, at.y + inner, at.z), Vector3(at.x, at.y - inner, at.z),
                                        pawn.radius, currentColliders.data(), static_cast<int>(currentColliders.size()),
                                        mask, q, ZBLayer::TriggerMask);
    };
    sweepMemo.Clear();
    if (separate && own) {
        const Vector3 at = pawn.physicPosition();
        const int n = capsuleAt(at, avoid, engine::QueryTriggerInteraction::UseGlobal);
        const ZBSpawner* spawner = pawn.comesFromSpawner.Get();
        // A pawn without a spawner counts as sent: only moving pawns separate.
        const bool resting = spawner && !spawner->alreadySendedUnits;
        const bool counts = velocity.magnitude() > 0.1f || resting;
        Vector3 delta;
        for (int i = 0; i < n && counts; ++i) {
            engine::Collider* col = currentColliders[static_cast<size_t>(i)];
            if (col == own) continue;
            Vector3 otherAt = col->transform()->position();
            if (ZBPawn* other = PawnOf(Registry(), col)) {
                if (other == &pawn) continue;
                // A limp pawn is not separated from other pawns, only from whatever else the
                // avoidance layers hold.
                if (inRagdollState || !ShouldCollideWith(*other)) continue;
                // Another pawn's transform lags behind its simulation position, and a depth
                // measured from it would be out of date.
                otherAt = other->physicPosition();
            }
            Vector3 d;
            float depth = 0.0f;
            if (engine::Physics::ComputePenetration(own, at, engine::Quaternion::identity, col, otherAt,
                                                    col->transform()->rotation(), d, depth) &&
                depth > 0.001f)
                delta += d * depth;
        }
        // The sum of all corrections is applied at once, and only if there is ground below the
        // result, so a crowd cannot squeeze a pawn over an edge.
        if (delta != Vector3::zero && CheckGroundOnPosition(at + delta, false)) pawn.SetPhysicPosition(at + delta);
    }

    const int n = capsuleAt(pawn.physicPosition(), ZBLayer::TriggerMask, engine::QueryTriggerInteraction::Collide);
    sweepMemo.Clear();
    // One of each kind is remembered; if several overlap the pawn, the last one in the list wins.
    ZBTargetVolume* volume = nullptr;
    ZBWater* water = nullptr;
    ZBGoalBehaviour* goal = nullptr;
    for (int i = 0; i < n; ++i) {
        engine::Collider* col = currentColliders[static_cast<size_t>(i)];
        if (ZBTargetVolume* v = On<ZBTargetVolume>(col)) volume = v;
        if (ZBWater* w = nullptr; ZBUtils::TryGetComponent(*col, w, true, true)) water = w;
        if (ZBGoalBehaviour* g = On<ZBGoalBehaviour>(col)) goal = g;
    }
    if (water != currentWater.Get()) {
        // Stored before the calls below, so code they reach already sees the new water. Comparing
        // with the stored one makes the entry fire once and not in each step.
        currentWater = water;
        // Pawns have no engine trigger, so this sweep stands in for the water's own enter.
        if (water) {
            water->OnPawnEnter(pawn);
            if (ZBLifeController* life = pawn.lifeController.Get()) life->OnEnterWater(water);
        }
    }
    if (volume != currentVolume.Get()) {
        // The old volume is left before the new one is entered, so the pawn is never inside two at
        // once.
        if (ZBTargetVolume* old = currentVolume.Get()) old->OnPawnExit(pawn);
        currentVolume = volume;
        if (volume) volume->OnPawnEnter(pawn);
    }
    // The goal is not remembered like the volumes: it is told again in each step until inFinalGoal
    // is set.
    if (goal && !pawn.inFinalGoal) goal->OnPawnEnter(pawn);
}

void ZBPawnMovement::PushOtherPawn(ZBPawn& /*pawn*/, ZBPawn& otherPawn, const Vector3& pushDirection) {
    ZBPawnMovement* om = &*otherPawn.movement;
    // A pawn that is busy pushing a wall keeps its place and is not shoved aside.
    if (om->isPushingWall || om->isHelpingToPushWall) return;
    // A vertical contact has no horizontal part and so gives no push.
    const Vector3 flat = Vector3(pushDirection.x, 0.0f, pushDirection.z).normalized();
    if (flat == Vector3::zero) return;
    // Replaces an earlier push instead of adding to it, so several contacts in one step give one
    // push. The other pawn applies it in its own TickVelocity, unless its cooldown discards it.
    om->pushVelocity = flat * pushImpartedVelocity;
    om->hasPushPending = true;
}

// Works out how far a standing pawn has to move to leave what it overlaps within one unit ahead.
// True means that the cast hit something, possibly just the pawn's own capsule, so currPos can
// equal the old position. When the rules exempt the pawn it returns false and leaves currPos
// unwritten.
bool ZBPawnMovement::CheckPushStaticPawn(ZBPawn& pawn, Vector3& currPos, int32_t desireLayerMask,
                                         bool checkIgnorePawnCollision) {
    if (!pawn.IsBasicPawn() && step_ && step_->rules->specialPawnIgnorePawnsCollision) return false;
    const Vector3 at = pawn.physicPosition();
    const int n = sweepMemo.SphereCast(at, pawn.radius, transform()->forward(), obstacleHits.data(),
                                       static_cast<int>(obstacleHits.size()), 1.0f, desireLayerMask,
                                       engine::QueryTriggerInteraction::Collide, ZBLayer::GroundsMask | ZBLayer::PawnMask);
    engine::Collider* own = pawn.capsule.Get();
    Vector3 A = at;
    for (int i = 0; i < n; ++i) {
        engine::Collider* col = obstacleHits[static_cast<size_t>(i)].collider;
        if (col == own || !col) continue;
        // A pawn that this one may pass through ends the loop; corrections gathered before it are
        // kept.
        if (checkIgnorePawnCollision)
            if (const ZBPawn* other = PawnOf(Registry(), col); other && !ShouldCollideWith(*other)) break;
        Vector3 d;
        float depth = 0.0f;
        if (own && engine::Physics::ComputePenetration(own, at, engine::Quaternion::identity, col,
                                                       col->transform()->position(), col->transform()->rotation(), d,
                                                       depth) &&
            depth > 0.001f)
            A += d * depth;
    }
    currPos = A;
    return n > 0;
}

// Follows the links from helper to helper until one of them has a body in front: if C helps B and
// B helps A, who pushes the wall, the answer for C comes after two hops.
bool ZBPawnMovement::GetIsPushingWall() const {
    const ZBPawnMovement* link = this;
    for (int hops = 0; link && hops < kMaxPushLinks; ++hops) {
        if (link->currPushingWall.Get()) return true;
        link = link->currHelpingPawnToPush.Get();
    }
    return false;
}

bool ZBPawnMovement::IsObstacleInMoveDirection(const Vector3& direction) {
    constexpr float kReach = 0.02f;
    const Vector3 at = pawnOwner ? pawnOwner->physicPosition() : transform()->position();
    const float radius = pawnOwner ? pawnOwner->radius : 0.5f;
    ZBDraw::Sphere(at + direction * kReach, radius, engine::Color::black, 0.0f, false);
    auto isFenceWall = [](const engine::Collider* collider) {
        const ZBGround* ground = On<ZBGround>(collider);
        return ground && ground->typeGround == ZBTypeGround::Fence && ground->wallForPlodletsAi;
    };
    // Only a fence wall stops the walk, and most of a board has none: the cast, with its
    // sweeps, is made only when one could be among its hits. Every collider the cast could hit
    // has bounds meeting its box; a wider box found clear stays clear while nothing on the
    // grounds layers joins, leaves or moves (a ground's kind never changes after load).
    const float pad = engine::Mathf::Abs(radius) + kReach;
    const Vector3 lo = at - Vector3(pad, pad, pad), hi = at + Vector3(pad, pad, pad);
    const uint64_t version = engine::Physics::QueryLayersVersion(ZBLayer::GroundsMask);
    // The new box has to lie wholly inside the clear one, on all three axes, and the grounds must
    // be unchanged since then.
    const bool kept = fenceClearVersion_ == version && fenceClearLo_.x <= lo.x && fenceClearLo_.y <= lo.y &&
                      fenceClearLo_.z <= lo.z && hi.x <= fenceClearHi_.x && hi.y <= fenceClearHi_.y &&
                      hi.z <= fenceClearHi_.z;
    if (kept) return false;
    constexpr float kClearMargin = 1.0f;  // a few steps' walk
    const Vector3 margin(kClearMargin, kClearMargin, kClearMargin);
    std::array<engine::Collider*, 32> near{};
    const int m = engine::Physics::OverlapBoundsNonAlloc(lo - margin, hi + margin, near.data(),
                                                         static_cast<int>(near.size()), ZBLayer::GroundsMask,
                                                         engine::QueryTriggerInteraction::Collide);
    // A full buffer proves nothing about the colliders that did not fit, so it counts as a fence
    // nearby and leads to the real cast.
    bool fenceNear = engine::Physics::LastQueryTruncated();
    for (int i = 0; i < m && !fenceNear; ++i) fenceNear = isFenceWall(near[static_cast<size_t>(i)]);
    // Zero marks the box as unusable, so near a fence the search is made again in each call.
    fenceClearVersion_ = fenceNear ? 0 : version;
    // Stored with the margin, so the pawn can walk one unit before it has to search again: at 4
    // units per second that saves the query for about a quarter of a second.
    fenceClearLo_ = lo - margin;
    fenceClearHi_ = hi + margin;
    if (!fenceNear) return false;
    // The exact test, over a distance just long enough to notice a wall the pawn is touching.
    const int n = engine::Physics::SphereCastNonAlloc(at, radius, direction, obstaclesCheckUtilityList.data(),
                                                      static_cast<int>(obstaclesCheckUtilityList.size()), kReach,
                                                      ZBLayer::GroundsMask, engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < n; ++i)
        if (isFenceWall(obstaclesCheckUtilityList[static_cast<size_t>(i)].collider)) return true;
    return false;
}

// --- Debug ------------------------------------------------------------------------------

void ZBPawnMovement::GUIDebug() {
    using engine::DebugGui;
    debugInfo = DebugGui::Toggle(debugInfo, "Movement");
    // Folded, the panel shows its toggle and builds none of the text below.
    if (!debugInfo) return;
    drawDebug = DebugGui::Toggle(drawDebug, "DebugView");
    auto f = [](float value) { return std::to_string(value); };
    auto vec = [](const Vector3& v) {
        return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
    };
    char knocked[64];
    std::snprintf(knocked, sizeof knocked, "Knocked: (%.2f/%.2f)", timeToGetUp, knockbackTime);
    DebugGui::Label("falling " + std::string(falling ? "True" : "False"));
    DebugGui::Label("climbing " + std::string(climbing ? "True" : "False"));
    DebugGui::Label("Preset: " + (preset.Get() ? preset->name : std::string()));
    DebugGui::Label(knocked);
    // Progress of getting up from 0 to 1; without a knockback time it shows 0 instead of dividing
    // by it.
    DebugGui::Label(f(knockbackTime != 0.0f ? timeToGetUp / knockbackTime : 0.0f));
    DebugGui::Label("desiredVelocity " + vec(desiredVelocity));
    DebugGui::Label("velocity: " + f(velocity.magnitude()));
    DebugGui::Label("        " + vec(velocity));
    DebugGui::Label("FallVelocity  " + f(fallVelocity));
    DebugGui::Label("Slipped       " + std::string(slipped ? "True" : "False"));
    // Rounding can put the cosine slightly above 1, where acos gives NaN, hence the clamp. A
    // cosine of 0.5 shows as 60 degrees.
    DebugGui::Label("FloorAngle       " + f(std::acos(engine::Mathf::Clamp(floorAngle, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg) +
                    " Rad " + f(floorAngle));
    DebugGui::Label("Probablitiy Fall " + f(probablityToFall));
    DebugGui::Label("maxSpeed         " + f(speed));
    DebugGui::Label("Jump Probability " + f(jumpProbability));
    DebugGui::Label("Jump Force\t   " + f(jumpForce));
    DebugGui::Label("Steer            " + f(steer));
    DebugGui::Label("Climb Height     " + f(climbHeight));
    DebugGui::Label("Climb Speed      " + f(climbSpeed));
}
