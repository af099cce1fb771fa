/*
 * Defines the record that carries a pawn's state to its animation, and the small enums used in it.
 * Values are plain copies, so a reader needs no access to the pawn's own components.
 */
#pragma once

#include <cstdint>

#include "board/ZBGroundDefinition.h"
#include "engine/math/Vector3.h"
#include "pawns/ZBDamageTypes.h"

// Stored as their numbers in data.
enum class ZBPawnsState : int32_t { normal = 0, Spooked = 1 };
// ZBAnimController::GetGoalStartAnimDelay switches on this; a value without a case there gets a
// delay of 0 seconds.
enum class ZBGoalBehaviourType : int32_t { Pool = 0, Ascend = 1 };
enum class ZBTemperatureState : int32_t { normal = 0, overheated = 1, ignited = 2, cold = 3, frozed = 4 };
enum class LoopAnimStep : int32_t { None = 0, Start = 1, Loop = 2, End = 3 };

// What the pawn tells its animation state machine, written once per fixed step by
// ZBPawn::FillAnimStateData. Lives across rounds: fields written only under a condition keep
// their last value otherwise. The one-shot requests are cleared by the animation side.
struct ZBAnimState {
    ZBPawnsState pawnState = ZBPawnsState::normal;
    ZBTemperatureState temperature = ZBTemperatureState::normal;
    bool Goal = false;
    engine::Vector3 velocity{};
    float timeStopped = 0.0f;
    bool isPushing = false;
    float directionPush = 0.0f;
    bool inDodge = false;
    bool falling = false;
    bool fallingWithRagdoll = false;
    bool Slipped = false;
    // Climbing uses three separate flags where defending uses one LoopAnimStep, so the type itself
    // does not stop two of them being true together.
    bool startClimbing = false;
    bool loopClimbing = false;
    bool endClimbing = false;
    LoopAnimStep defending = LoopAnimStep::None;
    bool attackingState = false;
    int specificAttackDirection = -10;  // -10: never set
    float currentCooldown = 0.0f;
    engine::Vector3 attackingTargetPosition{};
    bool brokeObject = false;
    bool knocked = false;
    engine::Vector3 pushForceDirection{};
    engine::Vector3 pushForceMagnitudeVector{};
    float health = 0.0f;
    float previousHealth = 0.0f;
    float healthRelative = 0.0f;
    float previousHealthRelative = 0.0f;
    bool injured = false;
    bool celebrating = false;
    engine::Vector3 damageDirection{};  // not written
    bool explode = false;
    // Climber and bomber share the number 5 as a source, so a reader cannot tell them apart from
    // this field.
    ZBDamageFrom lastDamageReceivedFrom = ZBDamageFrom::Undefined;
    engine::Vector3 lastLifeDamageDirection{};
    int lastLifeDamageAmount = 0;
    float shieldHealth = 0.0f;
    float shieldPreviousHealth = 0.0f;
    ZBDamageFrom shieldLastDamageReceivedFrom = ZBDamageFrom::Undefined;
    engine::Vector3 shieldLastLifeDamageDirection{};
    bool hasShield = false;
    bool shieldDefendingMode = false;
    // Holds a kind of ground, not a yes or no.
    ZBGroundType OnGround = ZBGroundType::Normal;
    bool stun = false;
    bool usePower = false;
    float powerTime = 0.0f;
    bool powerOnlyUpperBody = false;
    bool isCastingSpell = false;
    // Split into start, loop and end flags like climbing, so the writer has to keep them
    // consistent.
    bool startChooseMe = false;
    bool loopChooseMe = false;
    bool endChoosMe = false;
    bool spellActiveInPawn = false;
    bool spellWasApplied = false;
    bool dead = false;
    // Normal is also the starting value, so read it together with dead.
    ZBDamageType deadType = ZBDamageType::Normal;
    bool wasDead = false;  // not written
    bool canDie = false;
    bool win = false;
    bool inWayPoint = false;
    bool inFinalGoal = false;
    // Pool is also the starting value, so this alone does not show that a goal was reached.
    ZBGoalBehaviourType finalGoalType = ZBGoalBehaviourType::Pool;
    bool placingPlank = false;
    bool removingPlank = false;
    bool canCarryPlank = false;
    bool hasPlanks = false;
    bool shrugging = false;
    bool barrelDestroy = false;
    bool barrelDestroyInterrupt = false;
    bool pushingFence = false;
    bool canGroundingLightning = false;
    bool groundingLightning = false;
    bool hasStick = false;
    bool celebratingPuzzleStep = false;
    bool ignorePause = false;
};
