#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardFwd.h"
#include "core/ZBTileTypes.h"
#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Slab.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBDamageTypes.h"
#include "pawns/ZBFaction.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// Kind of a target; stored as its number in level data.
enum class ZBTargetType : int32_t {
    Other = 0,
    Pawn = 1,
    Ground = 2,
    PhysicHazzard = 3,
    Collectible = 4,
    DangerousEnemy = 5,
    Portal = 6,
    PlayerButton = 7,
    Cannon = 8,
    PushableObject = 9,
    CrackedSurface = 10,
    DetectionArea = 11,
    LightningCloud = 12,
    Button = 13,
    Fan = 14,
    RotatingFence = 15,
    LightningSocket = 16,
    SharkHazzard = 17,
};

enum class ZBButtonType : int32_t { None = 0, NormalButton = 1, HoldButton = 2, ToggleButton = 3 };

// Which parts a target's Init and FixedTick drive; set per object in level data.
struct ZBTargetConfigs {
    bool updateLife = false;
    bool updateCollisions = true;
    bool updateSpookZones = true;
    bool updateDestructibles = true;  // also gates hits on destructible objects

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, updateLife);
        ZB_FIELD(v, updateCollisions);
        ZB_FIELD(v, updateSpookZones);
        ZB_FIELD(v, updateDestructibles);
    }
};

// The common part of everything in a level that can be targeted, hit, pushed or killed, and the
// one door through which the game acts on it: damage and death go to its life controller,
// knockback and forces to their parts. It joins the level registry when it awakes and does not
// tick itself: its owner calls Init and FixedTick.
class ZBTarget : public engine::Script {
public:
    ZB_SLAB_ALLOCATED(ZBTarget)
    ZB_TYPE(ZBTarget, engine::Script)
public:
    int32_t targetId = -1;  // -1: none given
    bool validTargetToSendPawns = false;
    engine::Ref<engine::Collider> targetCollider;  // its enabled flag hides the target from contact finders
    ZBTargetType targetType = ZBTargetType::Other;
    ZBButtonType buttonType = ZBButtonType::None;
    float targetWeight = 1.0f;
    engine::Ref<ZBPawn> pawn;
    // What the target's own step reads, together: a crowd's pass reads it for every pawn.
    engine::Ref<ZBLifeController> lifeController;
    engine::Ref<ZBSpookProtectZone> spookProtectZone;  // the light zone this target carries itself
    bool isLeavingSpookProtection = false;
    bool isSpookProtected = false;
    float afterSpookProtectedSafeTime = 1.0f;  // seconds of protection after leaving a zone
    float timer = 0.0f;
    engine::Ref<ZBTargetsCollisionsController> collisionsController;
    ZBTargetConfigs configs;
    engine::Ref<ZBDestructibleVisual> destructible;  // the breakable look; ticked with the target

    engine::Ref<ZBFenceRotate> fanceRotate;
    engine::Ref<ZBPushableTileObject> pushableObject;  // the block this target belongs to, if any
    engine::Ref<ZBLightningCloudsOwner> lightningOwner;
    engine::Ref<ZBPhysicBody> physicObject;
    engine::Ref<ZBPawnKnockback> pawnKnockBack;
    engine::Ref<ZBKnockback> knockback;
    engine::Ref<engine::GameObject> outlineObj;
    bool canTeleport = false;
    bool canFreezes = true;
    bool canBeGolfed = false;
    engine::Ref<engine::GameObject> puzzleStepVfx;  // played when a puzzle step points here
    int32_t shardsOnInteraction = 1;
    // What a gorgon's freeze reaches besides the target itself (found on the object when unset).
    engine::Ref<ZBDangerousEnemy> dangerousEnemy;
    engine::Ref<ZBPhysicsHazard> physicHazzard;
    std::vector<engine::Ref<ZBTrapController>> trapsToFreeze;
    // Heat and hooks: the bodies are in ZBTargetReactions.cpp.
    engine::Ref<ZBTemperatureController> temperatureController;
    engine::Ref<ZBSnowBall> snowBall;
    // What an explosion of this target sets off; found on the object when unset.
    engine::Ref<ZBCrackedSurface> crackedSurface;
    engine::Ref<ZBExplosionBehaviour> explotions;
    engine::Ref<ZBDestructibleObject> destructibleObject;
    engine::Ref<ZBObjectDestructorBehaviour> destructorBehaviour;  // a pawn's part that breaks destructibles
    // Collectibles and shrines (ZBTargetCollectibles.cpp): the collectible a destroyed object
    // reveals, the collectible this target belongs to, and the respawning shrine of a pawn.
    engine::Ref<ZBCollectibleInGameCoin> collectibleInGame;
    engine::Ref<ZBCollectibleInGameCoin> gameCoin;
    engine::Ref<ZBSpecialUnitsShrine> fromShrine;
    void ShowStar();
    void OnShrinePawnDies();

    void Fields(engine::FieldVisitor& v) override;
    // Fills the missing links from the same object (the typed ones the pawns and hazards need).
    void FindMissingLinks();

    // A pawn's own target: the clouds a lightning rod carries make no socket of the board, so
    // the sockets' lookups and ids pass it by.
    bool HoldsPawn() const;

    void Init();
    void FixedTick(ZBStep& step);

    // A pawn's simulation position, else the transform's.
    engine::Vector3 GetPosition() const;
    ZBFaction GetFaction() const;
    float GetWeight() const;
    void ActiveOutline(bool active);

    // The arguments do not change the answer.
    bool CanBeHit(bool ignoreShields, ZBTarget* sender, ZBDamageFrom senderType) const;
    bool Hit(int32_t amount, bool ignoreShields, ZBTarget* sender);
    // The same hit, once `seconds` of engine time have passed.
    void HitAfterTime(int32_t amount, float seconds, bool ignoreShields, ZBTarget* sender);
    void PuzzleHighlight();
    void Kill(bool ignoreShields, ZBTarget* sender, ZBDamageFrom senderType, ZBDamageType damageType);

    // forceKill kills a living target; without it the target's life is untouched.
    void Explode(ZBTarget* sender, bool forceKill);
    // Eaten by a giant ghost: pawns go straight back to their pool, anything else dies; an
    // exorcist stays, marked as eaten, and goes off in its next step.
    void DestroyImmediately(ZBDangerousEnemy* ghostController);

    // Queued on the physic body; a zero force is dropped.
    void ApplyForce(const engine::Vector3& force, const engine::Vector3& position, engine::ForceMode forceMode);

    void TeleportTo(const engine::Vector3& newPos);
    // teleportReference maps the entrance's frame to the exit's; a pawn is sent on to goal.
    void TeleportTo(const engine::Matrix4x4& teleportReference, const engine::Vector3& newPosition,
                    const engine::Vector3& goal);

    // A special pawn's answer to a tap command on a level object: it takes the order or declines.
    bool OnShouldPushFence(ZBFenceRotate* fence);
    bool OnShouldPushObj(ZBPushableTileObject* block);
    // Builder taps (ZBTargetBuilder.cpp). The point list is this pawn's candidates from its
    // last tap, kept so a new send can reset their marks.
    bool OnShouldBuildPlanks(ZBTileGroup* gap);
    bool OnShouldRecollectPlanks(ZBGround* plankGround);
    std::vector<engine::Ref<ZBPointOfInterestForPawns>> poisActive;
    // Destructor taps (ZBTargetDestructor.cpp): false unless this pawn can break objects and the
    // destructible offers an active strike point.
    bool OnShouldDamageObject(ZBDestructibleObject* object);
    // A new send cancels what the pawn's builder or destructor was about to do.
    void ClearBuilderAction();
    void ClearDestructorAction();

    // A gorgon's freeze: enemies, physics hazards and the listed traps stop until unfrozen.
    // level: the step's, whose looks then stop or resume the target's animations.
    void FrozenTarget(bool froze, ZBStepLevel* level = nullptr);
    void Freeze(ZBStepLevel* level = nullptr);
    void UnFreeze(ZBStepLevel* level = nullptr);
    void FindFreezeLinks();
    void FreezeFields(engine::FieldVisitor& v);
    // Heat and hooks. Only pawns can be hooked; other targets log an error and stay free.
    void TemperatureChangedBy(float amountTemperature, ZBTargetType sender);
    void GetHookedBy(ZBTarget* owner);
    void ReleaseHooked();
    // Shields (ZBTargetShield.cpp): a zone's shield is taken only where none is held yet;
    // removing clears whichever shield the pawn, its life and its knockback hold.
    void GiveNewShield(ZBShieldZone* shieldZone);
    void RemoveShield();
    // Actions of points of interest on the object they serve (src/pawns/ZBTargetPOIActions.cpp).
    // A push of this target's block away from side dir; true (and one player action) when accepted.
    bool GridMove(ZBTileDir dir, ZBPawn* pawn, ZBPointOfInterestForPawns* POIActivated);
    void GiveRewardsForPawnAction(ZBPawn* pawn);
    // A fence turn by angles (90 right, else left) for a pawn carrying out a fence order.
    void OnRotateTarget(float angles, ZBPawn* other, const engine::Vector3& origin);
    // Builder actions (ZBTargetBuilder.cpp).
    void OnBuildPlanks(ZBPawn* pawn, ZBPointOfInterestForPawns* POIActivated);
    bool OnRecollectPlanks(ZBPawn* pawn, ZBPointOfInterestForPawns* POIActivated, bool ignorePOI);

    void OnSpookProtectEnter();
    void OnSpookProtectExit() { isLeavingSpookProtection = true; }
    // A spook reaches this target (pawns only): a mirror bearer scores it, an unprotected pawn
    // is frightened for time seconds, a protected one that carries its own zone is told.
    void GetSpook(float time);

    // Damage through the life controller with no sender, no shield bypass, type Normal.
    static void DamageOwner(ZBLifeController& life, int32_t amount, const engine::Vector3& origin, ZBDamageFrom from);

protected:
    void Awake() override;

private:
    bool OwnContactsOfPawn(const ZBTargetsCollisionsController* c) const;
};
