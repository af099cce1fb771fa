#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBKnockback.h"
#include "pawns/iZBPawnAttackUser.h"

// The gloom bro's darkness: every knock it sends goes sideways, to its right or its left, the
// side drawn afresh at the start of each melee attack.
class ZBPawnGloomBro : public engine::Script, public iZBPawnAttackUser, public iZBKnockbackUser {
    ZB_TYPE(ZBPawnGloomBro, engine::Script)
public:
    ZBPawn* owner = nullptr;
    engine::Ref<ZBKnockback> knockbackComp;
    engine::Ref<ZBPawnAttackMelee> attackComp;
    // Read by the pawn's animation as the attack's side: +1 right, -1 left.
    bool attackRigthDir = false;

    // After the pawn's knockback and melee attack were initialised.
    void Init(ZBPawn* inOwner);

    bool PreStartAttackCallback(ZBTarget* target) override;
    bool OnDetectTarget(ZBTarget* /*target*/) override { return true; }
    bool PreAttack(ZBTarget* /*target*/) override { return true; }

    bool OnReceiveKnockBack(ZBKnockbackInfo& /*knockbackInfo*/) override { return true; }
    bool OnSendKnockBack(ZBKnockbackInfo& knockbackInfo) override;
};
