#pragma once

#include <vector>

#include "board/BoardFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/ZBTarget.h"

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
    float dmagePercentageByHit = 0.3f;      // share of the starting life one strike takes
    float anticipationTimeToDamage = 0.2f;  // seconds
    float animationTimeToInterrupt = 3.5f;  // seconds of cooldown after a strike
    bool canReceiveDamage = true;
    engine::Ref<engine::GameObject> vfxGoToDestroy;
    float currTime = 0.0f;
    engine::Ref<engine::GameObject> vfxOnDestroyed;
    engine::Ref<engine::GameObject> vfxOnHit;
    engine::Ref<ZBTileGroup> currentGround;
    std::vector<engine::Ref<ZBPointOfInterestForPawns>> pointsOfInterest;

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    void Restart();
    void FixedTick(float deltaTime);
    void ShoudActivatePOIs(bool activate);
    // Life one strike removes: at least 1, never more than is left.
    int GetAmountOfDamage() const;
    // After the life controller took a strike.
    void OnGetDamage();
    void OnDeadDeactivate();
    void ActivateVFXGoToDestroy();
    void DeactivateVFXGoToDestroy();

protected:
    void Awake() override;

private:
    ZBTileGroup* GroundBelow(const engine::Vector3& position);
    void ShowParts(bool show);

    // A blast kills without a strike; the wall still has to go, once.
    bool deactivated_ = false;
    std::vector<engine::RaycastHit> groundHits_;
};
