#pragma once

#include <cstdint>

#include "core/CoreFwd.h"
#include "core/VectorAnimsCurve.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

class ZBHarpiesZone;

enum class ZBHarpieStates : int32_t { Waiting = 0, FacingTarget = 1, TravelingToTarget = 2, TravelingToEndPos = 3 };

// One harpy of a zone's flock: it hovers, turns to its victim, swoops, hooks it, carries it to a
// drop point past it and throws it there. A dead harpy lets go and hunts no more this round.
class ZBHarpieHazzard : public engine::Script {
    ZB_TYPE(ZBHarpieHazzard, engine::Script)
public:
    static constexpr float kArriveDistance = 0.5f;
    static constexpr float kFacingTolerance = 0.1f;
    static constexpr float kHookDistance = 1.2f;  // strictly closer hooks

    engine::Ref<ZBTarget> myTargetComp;  // its own life and knockback; from its object when unset
    engine::Ref<ZBHarpiesZone> ownerZone;
    ZBHarpieStates state = ZBHarpieStates::Waiting;
    engine::Ref<ZBTarget> currTarget;
    engine::Vector3 dropPosition;
    bool isFree = true;
    float rotationSpeed = 0.0f;
    float moveSpeed = 0.0f;  // units per second
    VectorAnimsCurve travelToTargetCurves;  // read along the harpy's own right, up and forward
    float endDistance = 0.0f;  // how far past the victim it is dropped
    float endAltitude = 0.0f;  // world height of the drop point
    float goToWaitingAltitudeSpeed = 3.0f;
    float waitingAltitude = 0.0f;
    int32_t forceToApplyOnThrowingTarget = 0;
    int32_t ragdollTimeAmount = 10;  // seconds
    engine::Vector3 waitingPos;
    engine::Vector3 chasePos;
    engine::Vector3 linearTravelPos;
    float estimatedTravelTime = 0.0f;
    float currTravelTime = 0.0f;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    void Init(ZBHarpiesZone* zone);
    void SetTarget(ZBTarget* target);
    void FixedTick(ZBStep& step);
    void SetState(ZBHarpieStates newState);
    void ThrowTarget(const engine::Vector3& direction);
    bool IsDead() const;

protected:
    void Awake() override;

private:
    void TurnTowards(const engine::Vector3& direction, float blend);
};
