#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

class ZBBaseAI;

// Stored as its number in data.
enum class StateAI : int32_t { Idle = 0, Attack = 1 };

// The behaviour a ZBBaseAI hands its step to; a component on the host's object.
class IAIPawn {
public:
    virtual ~IAIPawn() = default;
    virtual void InitAI(ZBBaseAI* baseAI) = 0;
    virtual void IUpdate(float deltaTime) = 0;
};

// Host of a small state-machine AI for a stationary thrower: it finds a target pawn around
// itself and lets the behaviour on its object decide what to do. Nothing in the level's loops
// steps it; whoever wants a live thrower calls IUpdated.
class ZBBaseAI : public engine::Script {
    ZB_TYPE(ZBBaseAI, engine::Script)
public:
    StateAI state = StateAI::Idle;
    engine::LayerMask layerTarget;
    engine::Ref<ZBPawn> currTargetAttack;
    IAIPawn* aIPawn = nullptr;  // a component of this object, so it lives as long as the host
    engine::Ref<ZBPawn> pawn;   // the host's own pawn, never a target

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void IUpdated(float deltaTime);
    // The first live pawn other than our own among the colliders of layerTarget within the
    // radius, in the query's order; colliders of no pawn are passed over.
    ZBPawn* FindTarget(float distanceToDetectTarget);
    // Horizontal, from our pawn to the target; 0 when either is missing.
    float DistanceToPawn() const;
    // Target minus our pawn with y = 0, not normalised; zero when either is missing.
    engine::Vector3 DirectionToPawn() const;
};
