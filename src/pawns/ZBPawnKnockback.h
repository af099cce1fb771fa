#pragma once

#include "core/CoreFwd.h"
#include "core/ZBHeldFlag.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Slab.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBKnockback.h"

// A pawn never takes a knockback as a force: this user of its own knockback turns each push into
// ragdoll time and a stored push for the locomotion, then vetoes the generic force.
class ZBPawnKnockback : public engine::Script, public iZBKnockbackUser {
    ZB_TYPE(ZBPawnKnockback, engine::Script)
public:
    ZB_SLAB_ALLOCATED(ZBPawnKnockback)
    ZBPawn* pawnOwner = nullptr;
    engine::Ref<ZBKnockback> knockbackComp;  // the pawn's own; taken from the object when unset
    bool directMovement = true;
    float knockRecoverTime = 0.0f;  // seconds; the locomotion's get-up time
    float currRagdollTimer = 0.0f;  // seconds knocked still to go
    float ragdollResistance = 10.0f;  // seconds taken off every ragdoll duration
    float basePushForce = 1.0f;
    engine::Vector3 pushForceMagnitude;  // per axis
    engine::Vector3 pushForceDirection;  // unit or zero
    ZBHeldFlag knocked;  // kept in the pawn from its registration (ZBPawn::knocked)
    ZBShieldInstance* activeShields = nullptr;  // set and cleared with the life controller's shield
    bool debugKnockback = false;

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBPawn* owner);
    void CatchAllAttributesToLocalVariables(ZBAttributeController& attributes);
    void FixedTick(ZBPawn& pawn, ZBStep& step);

    bool OnReceiveKnockBack(ZBKnockbackInfo& knockbackInfo) override;
    bool OnSendKnockBack(ZBKnockbackInfo& knockbackInfo) override;

    void GUIDebug();

private:
    ZBKnockback* OwnKnockback();
};
