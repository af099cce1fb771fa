#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardFwd.h"
#include "board/ZBBoardPawn.h"
#include "core/ZBGeneralValuesAction.h"
#include "core/CoreFwd.h"
#include "core/SeededRandom.h"
#include "core/ZBStatsList.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Slab.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBSweepMemo.h"
#include "pawns/ZBUpgradeModifiers.h"
#include "profile/ProfileFwd.h"

namespace engine {
class Collider;
class NavMeshAgent;
}  // namespace engine

class ZBLevelContext;

// A pawn's locomotion. Each fixed step it turns the velocity the AI wants into a steered
// velocity, sweeps the pawn along it against walls, keeps it from edges, stands it on the
// ground or lets it fall, slip and take floor damage, separates it from other pawns, feeds
// the trigger volumes and hands it to its ragdoll and back. It moves only the pawn's
// simulation position; the transform follows that on its own.
class ZBPawnMovement : public engine::Script, public iZBBoardPawn {
public:
    ZB_SLAB_ALLOCATED(ZBPawnMovement)
    ZB_TYPE(ZBPawnMovement, engine::Script)
public:
    // Re-read without modifiers while pushing a wall, so spells and upgrades do not speed a push.
    static constexpr std::array<std::string_view, 3> attributesModifiersToIgnoreWhilePushing = {
        ZBStatsList::PAWN_SPEED_LEVEL, ZBStatsList::PAWN_STEER_LEVEL, ZBStatsList::PAWN_PUSH_IMPARTED_VELOCITY};

    // Shared query buffers: one pawn uses them at a time, inside one call.
    static inline std::array<engine::Collider*, 64> currentColliders{};
    static inline std::array<engine::RaycastHit, 20> obstacleHits{};
    static inline std::array<engine::Collider*, 5> collidersOverlap{};
    static inline std::array<engine::RaycastHit, 5> obstaclesCheckUtilityList{};
    static inline std::array<engine::RaycastHit, 5> groundsFound{};  // the ground probe's
    static inline ZBSweepMemo sweepMemo;

    // --- Links ---
    ZBPawn* pawnOwner = nullptr;
    engine::Ref<ZBMovementPreset> preset;
    engine::Ref<ZBRagdollController> ragdoll;
    SeededRandom rng;  // the slip roll

    // --- Velocity ---
    engine::Vector3 desiredVelocity;
    engine::Vector3 velocity;
    engine::Vector3 additionalVelocityByForce;
    std::vector<ZBForceInfo> currframeForces;
    engine::Vector3 pushVelocity;
    bool hasPushPending = false;
    // Displacement a moving block (a force trap) gave the pawn this step.
    engine::Vector3 impartedDeltaPosition;
    float pushCooldown = 0.5f;
    float currentPushCooldown = 0.0f;
    float forcesDecreasePerSecond = 7.0f;
    bool inDodge = false;
    float timeInDodge = 0.0f;
    bool inChargeToEnemy = false;
    engine::Vector3 dirFromTarget;
    float currChargeDur = 0.0f;
    float currChargeCool = 0.0f;
    engine::Vector3 addVelocityCharge;
    bool useDrag = true;

    // --- Position bookkeeping ---
    engine::Vector3 pawnStartPosition;
    engine::Vector3 previousPosition;
    bool isMoving = false;

    // --- Stop, knock and ragdoll ---
    bool noSimulate = false;
    bool movementStopForced = false;
    float timeStoppedByBrokeObject = 0.0f;
    bool allowRagdoll = true;
    bool inRagdollState = false;
    bool wasKnocked = false;
    float timeToGetUp = 0.0f;
    float knockbackTime = 0.0f;
    bool canJump = true;
    bool blockJump = false;  // set for good by a caronte that disarmed something
    bool inJump = false;
    bool stopMovementPath = false;
    bool ignoreDangerousZones = false;
    bool mustUpdatePath = true;
    bool dontFaceDirVector = false;
    bool lockXMovements = false;
    bool lockZMovements = false;

    // --- Spell distances ---
    float deltaDistanceSpell = 0.0f;
    float deltaGodSpeedStamina = 0.0f;

    // --- Ground and fall ---
    bool simulateGravity = true;
    bool falling = false;
    bool fallingWithRagdoll = false;
    float fallVelocity = 0.0f;
    engine::Vector3 floorNormal = engine::Vector3(0.0f, 1.0f, 0.0f);
    float floorAngle = 1.0f;  // cosine of the floor's slope
    engine::Vector3 lastHitGround;
    engine::Ref<ZBGroundDefinition> currentFloor;
    engine::Ref<ZBGround> currentGroundObject;
    engine::Ref<ZBGround> previousGroundObject;
    engine::Ref<ZBGround> nextTargetGround;
    engine::Ref<ZBPhysicBody> currentGroundPhysicBody;
    float currentFloorTime = 0.0f;
    float extraHeightCheckWhenFalling = 0.0f;
    bool justStartGrounded = false;
    int groundsFoundCount = 0;
    int globalGroundCount = 0;

    // --- Water ---
    engine::Ref<ZBWater> currentWater;
    float waterTime = 0.0f;
    float waterTickTime = 0.1f;  // seconds; must be positive
    int waterTickDmg = 1;

    // --- Slip ---
    bool slipped = false;
    bool canSlip = true;
    float timeBeforeSlipped = 0.0f;
    float timeToFall = 0.3f;
    float amountSlipSimulation = 0.0f;
    float amountStepsToSimulation = 5.0f;
    float probablityToFall = 0.0f;

    // --- Pushing ---
    bool isPushingWall = false;
    bool wasPushingWall = false;
    bool isHelpingToPushWall = false;
    bool wasHelpingToPushWall = false;
    bool pendingDebuffForPushingWall = false;
    engine::Ref<ZBPhysicBody> currPushingWall;
    engine::Ref<ZBPawnMovement> currHelpingPawnToPush;
    float angleDeltaAceptanceForPushingWall = 45.0f;  // degrees
    float directionPush = 0.0f;
    bool dontPushObjects = false;
    engine::Ref<ZBTargetVolume> currentVolume;

    // --- Climb and goal ascent (the rest of it sits with the cold fields) ---
    bool climbing = false;

    // --- Debug ---
    bool drawDebug = false;

    // --- Cached stats (CatchAllAttributesValues); speeds in units per second, times in seconds ---
    float speedBaseSq = 0.0f;
    float dragOnAirbone = 0.0f;
    float speed = 0.0f;
    float steer = 0.0f;
    float climbHeight = 0.0f;
    float climbSpeed = 0.0f;
    float maxClimbHeight = 0.0f;
    float jumpProbability = 0.0f;  // 1 or more also turns slipping off
    float dotAngleToFall = 10.0f;
    float pushImpartedVelocity = 0.0f;
    float pushConsumedVelocity = 0.0f;
    float gravity = 0.0f;
    float projectionTime = 0.0f;
    float maxTimeInDodge = 0.0f;
    float dodgeSpeedMultiplier = 0.0f;
    float jumpForce = 0.0f;
    float stearLoseOnOverhead = 0.0f;
    float stearLoseOnIngited = 0.0f;
    float speedWinOnOverHead = 0.0f;
    float speedWinOnIgnited = 0.0f;
    float speedChangeOnCold = 0.0f;
    float steerChangeOnCold = 0.0f;
    float movementDistanceToScore = 1.0f;
    float godSpedStamina = 10.0f;
    float chargeSpeed = 10.0f;
    float chargeDuration = 1.0f;
    float chargeCooldown = 1.0f;
    float minDotSlipAngle = 10.0f;
    float maxDotSlipAngle = 10.0f;
    float maxTimeToSlipped = 2.0f;
    bool canBlinkTp = false;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    // --- Life cycle ---
    void SetOwner(ZBPawn* pawn) { pawnOwner = pawn; }
    // A new life of a pooled pawn; its attributes are already cached.
    void Init(ZBPawn* pawn);
    void FixedTick(ZBPawn& pawn, ZBStep& step);

    // --- Small operations ---
    void StopMovement() { desiredVelocity = engine::Vector3::zero; }
    void StopMovementCompletly();
    void StopMovementBy(float seconds);
    void StopSimulation();
    void ApplyForce(const engine::Vector3& force, const engine::Vector3& position, engine::ForceMode forceMode);
    bool HasBeingPushed() const { return additionalVelocityByForce.sqrMagnitude() > 0.0f; }
    void ActiveDodgeMovement(bool active, const engine::Vector3& direction);
    void DesactiveDodgeMovement() { inDodge = false; }
    void ActiveJump(bool state, float valueJump);
    void SetMovementInput(const engine::Vector3& direction);
    void OnPrepareForAttack() {
        currChargeDur = 0.0f;
        currChargeCool = 0.0f;
    }
    void UpdatePawnPath() { mustUpdatePath = true; }
    engine::NavMeshAgent* GetNavAgent() const;
    bool isDead() const;
    void GUIDebug();
    void DrawDebugSelected(ZBPawn& /*pawn*/) {}

    // --- Velocity ---
    void TickVelocity(float deltaTime);
    // One step of the rise inside an Ascend goal, in place of the walk.
    void TickAscend(ZBPawn& pawn, float deltaTime);

    // --- Climb (ZBPawnMovementClimb.cpp) ---
    // A scripted climb up the wall hit at targetPosition (normal towards the pawn) onto the
    // top found at topTargetPosition; it replaces the walk until it ends, driven by time only.
    void Climb(const engine::Vector3& targetPosition, const engine::Vector3& topTargetPosition,
               const engine::Vector3& targetNormal, ZBPawn& pawn);
    void TickClimb(ZBPawn& pawn, float deltaTime);

    // --- Ground contact, falling and slipping ---
    void TickGravity(ZBPawn& pawn, float deltaTime, bool doWideSweep, bool resetFallVelocity);
    void CheckSlip(float angle);
    void CheckFloorDamage(ZBPawn& pawn, float deltaTime);
    void SetCurrentFloor(ZBGroundDefinition* definition);
    void SetCurrentGround(ZBGround* ground);
    // Gives up the floor, the ground and the next ground's slot (a pawn leaving play).
    void ReleaseGrounds();
    void SetNextGround(ZBGround* ground, bool stealItIfNeeded);
    bool isSlipping() const { return timeBeforeSlipped < maxTimeToSlipped; }
    bool afterSlipped() const { return timeBeforeSlipped < maxTimeToSlipped + timeToFall; }
    bool CheckIfJustStartGrounded() const { return justStartGrounded; }

    // --- Obstacles, edge keeping and pawn collisions ---
    engine::Vector3 CheckObstacle(ZBPawn& pawn, float deltaTime);
    engine::Vector3 PreventFalling(const engine::Vector3& target, float deltaTime, int currTry);
    bool CheckGroundOnPosition(const engine::Vector3& point, bool ignoreNotSurfaceTiles) const;
    bool ShouldLetPawnFall(const engine::Vector3& movDir) const;
    engine::Vector3 GetCorrectedDir(const engine::Vector3& sourcePos, const engine::Vector3& movDir, float movSpeed) const;
    static bool PointIsCloseToNavLink(const ZBLevelContext& world, const engine::Vector3& point);
    static bool PointIsCloseToGapBlock(const ZBLevelContext& world, const engine::Vector3& point);
    void DoSweepEvents(ZBPawn& pawn, bool fixPawnCollisions);
    void PushOtherPawn(ZBPawn& pawn, ZBPawn& otherPawn, const engine::Vector3& pushDirection);
    bool CheckPushStaticPawn(ZBPawn& pawn, engine::Vector3& currPos, int32_t desireLayerMask,
                             bool checkIgnorePawnCollision);
    bool GetIsPushingWall() const;
    bool IsObstacleInMoveDirection(const engine::Vector3& direction);

    // --- Board view of this pawn (grounds keep the movements standing on them) ---
    engine::Vector3 BoardPhysicPosition() const override;
    ZBPawnType BoardPawnType() const override;
    bool BoardIgnoresDangerousZones() const override { return ignoreDangerousZones; }
    bool BoardIsMoving() const override { return isMoving; }
    void BoardHeadForNoGround() override { SetNextGround(nullptr, false); }

    // --- Stats ---
    // The pawn's attribute refresh. Without a preset nothing was registered, so nothing is read.
    void CatchAllAttributesToLocalVariables(ZBAttributeController& attributes);
    // The pawn's reset calls these in this order, after its own stats are registered.
    void RegisterDefaultAttributes(ZBPawn& pawn);
    void ApplyProfileUpgradesToAttributes(ZBPawn& pawn);
    // Every key but the two slip cosines must exist; a missing one is reported by the
    // attribute system and leaves its field as it was.
    void CatchAllAttributesValues(ZBAttributeController& attributes);
    // Re-reads speed, steer and push velocity with or without modifiers; other keys are ignored.
    void AssignAttributesValuesWithoutModifiers(std::span<const std::string_view> keys, bool useModifiers);

private:
    // The step this movement is ticked in, set by FixedTick for its length: the helpers it
    // calls read the level's rules and lists through it. Null outside the tick.
    const ZBStep* step_ = nullptr;
    // Outside the tick: whether the level lets the player send special pawns anywhere.
    bool SpecialPawnsGoAnywhere() const;
    // The pawn registry: the step's inside the tick, else the owner's.
    ZBPawnManager* Registry() const;
    // One modifier per (stat, card), so a second application on the same attributes adds none.
    ZBUpgradeModifiers upgradeModifiers_;
    void ApplyUpgradesForStat(ZBPawn& pawn, const ZBStatsId* stat);

    bool ShouldPawnGoRagdoll(const ZBPawn& pawn) const;
    void TickBlink(ZBPawn& pawn, float deltaTime);
    void FallOutOfWorld(ZBPawn& pawn);
    // The slip cosines' floor modifiers are made once, then updated in place.
    void ApplyFloorSlipValues(const ZBGeneralValuesAction& minValue, const ZBGeneralValuesAction& maxValue);
    bool ShouldCollideWith(const ZBPawn& other) const;

    // A box around the pawn that held no fence wall on the grounds layers at that layers
    // version (0: none kept): the walk's obstacle checks inside it need no cast.
    uint64_t fenceClearVersion_ = 0;
    engine::Vector3 fenceClearLo_, fenceClearHi_;

public:
    // --- Cold: read by climbs, blinks, floor slips, water falls and the editor, not by the walk.
    // Kept behind everything a crowd's step reads, so a walking pawn's lines hold only those.
    bool isInstartClimbing = false;  // the three phases, read by the animation
    bool isInloopClimbing = false;
    bool isInEndClimbing = false;
    engine::Vector3 climbStartPos;
    engine::Vector3 climbStartLoopPos;
    engine::Vector3 climbEndLoopPos;
    engine::Vector3 climbEndMidPos;
    engine::Vector3 climbEndPos;
    float climbStartTime = 0.28f;  // seconds
    float climbLoopTime = 0.0f;
    float climbEndTime = 0.6f;  // two halves: up past the edge, then onto the top
    float timeToWaitAfterClimbing = 0.5f;
    float climbFullTime = 0.0f;
    float currentClimbTime = 0.0f;  // in the current phase
    float currentFullClimbTime = 0.0f;  // since the climb began
    float offsetLandClimb = 0.0f;  // 0.15 of the pawn's height
    float ascendSpeed = 7.0f;  // units per second inside an Ascend goal; the goal hands it over
    engine::Ref<engine::NavMeshAgent> navAgent;  // kept disabled; the AI's path task uses it
    std::vector<std::function<void(bool)>> jumpAction;
    float blinkTimer = 0.0f;
    engine::Ref<ZBWater> newWaterFall;
    engine::Vector3 waterFallPosition;
    float waterFallHeight = 0.0f;
    std::shared_ptr<ZBAttributeModifier> floorSlippnessModifierMin;
    std::shared_ptr<ZBAttributeModifier> floorSlippnessModifierMax;
    ZBGeneralValuesAction resetFloorSlipValue{0.0f, AttributeOperation::Sum};
    bool debugInfo = false;
    float blinkHazzardDetectRadius = 0.0f;
    float blinkCooldown = 0.0f;
    float blinkDist = 0.0f;
};
