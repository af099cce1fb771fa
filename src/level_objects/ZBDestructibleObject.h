#pragma once

#include <vector>

#include "board/BoardFwd.h"
#include "level_objects/LevelObjectsFwd.h"
#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/ZBTarget.h"
#include "core/ZBStepLevel.h"

class ZBAudioController;
class ZBCamShakeTrigger;

class ZBDestructibleVisual;
class ZBPinata;

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

// A wall, barrel or prop on the board that pawns strike down or blow up. Once dead, its wall,
// colliders and points of interest go, and the board and the path preview are told.
class ZBDestructibleObject : public engine::Script {
    ZB_TYPE(ZBDestructibleObject, engine::Script)
public:
    engine::Ref<engine::Transform> target;  // the visible object
    engine::Ref<ZBTarget> thisTarget;
    engine::Ref<engine::Collider> targetCollider;
    engine::Ref<engine::Collider> floorCollider;
    engine::Ref<ZBGround> myOwnWall;
    engine::Ref<ZBPinata> pinata;  // optional: fed by OnDamageGetPinataItem
    float dmagePercentageByHit = 0.3f;      // share of the starting life one strike takes
    float strength = 10.0f;                 // a strike's blast, for the breakable visual
    engine::Vector3 forceSourceOffsetFromPivot{};
    float anticipationTimeToDamage = 0.2f;  // seconds
    float animationTimeToInterrupt = 3.5f;  // seconds of cooldown after a strike
    bool canReceiveDamage = true;
    engine::Ref<engine::GameObject> vfxGoToDestroy;
    float currTime = 0.0f;
    engine::Ref<engine::GameObject> vfxOnDestroyed;
    engine::Ref<engine::GameObject> vfxOnHit;
    engine::Ref<ZBAudioController> sfxOnDestroyed;
    engine::Ref<ZBAudioController> sfxOnHit;
    engine::Ref<ZBCamShakeTrigger> camShake;
    engine::Ref<ZBTileGroup> currentGround;
    std::vector<engine::Ref<ZBPointOfInterestForPawns>> pointsOfInterest;

    void Fields(engine::FieldVisitor& v) override;
    ZBStepLevel* stepLevel = nullptr;  // the level root's step calls, handed over by the registry
    ZBBoardLevel* board = nullptr;     // the board of its level, handed over by the registry

    void Init();
    void Restart();
    void FixedTick(ZBStep& step);
    // The strike cooldown on its own: strikes are taken again once animationTimeToInterrupt has run.
    void Cooldown(float deltaTime);
    void ShoudActivatePOIs(bool activate);
    // Life one strike removes: at least 1, never more than is left.
    int GetAmountOfDamage() const;
    // After the life controller took a strike.
    void OnGetDamage();
    void OnDeadDeactivate();
    void ActivateVFXGoToDestroy();
    void DeactivateVFXGoToDestroy();
    void OnDamageGetPinataItem(int pawnsEnters);
    // The breakable look of the target, when it has one.
    ZBDestructibleVisual* Visual() const { return visual_; }
    // A strike whose pieces wait for the anticipation time.
    bool StrikePending() const { return strikeTimer_ >= 0.0f; }

protected:
    void Awake() override;

private:
    ZBTileGroup* GroundBelow(const engine::Vector3& position);
    void FinishStrike();
    static bool HazardTicksTarget(const ZBTarget& t);
    void ShowParts(bool show);

    // A blast kills without a strike; the wall still has to go, once.
    bool deactivated_ = false;
    std::vector<engine::RaycastHit> groundHits_;
    ZBDestructibleVisual* visual_ = nullptr;
    ZBPinata* hitPinata_ = nullptr;  // the target's pinata, else the object's own
    // Counted in fixed steps, not frame time: the pieces it throws are bodies that must replay.
    float strikeTimer_ = -1.0f;  // below 0: no strike waiting
};
