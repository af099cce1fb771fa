#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"
#include "pawns/ZBDamageTypes.h"

class ZBTarget;

// Life of a target. For now: death, the dying wait and the post-death flag the pawn manager
// frees pawns on; life points, shields, regeneration and death events come with life and damage.
class ZBLifeController : public engine::Script {
    ZB_TYPE(ZBLifeController, engine::Script)
public:
    bool dead = false;
    float diyingTime = 1.0f;  // seconds dead before the post-death flag
    float diyingTimer = 0.0f;
    // Both stay up one extra step (waitOneFrame) so the round recount after the pawn step sees them.
    bool JustDied = false;
    bool postDieTimeEnded = false;
    bool waitOneFrame = false;
    ZBDamageFrom lastReceivedDamagedFromType = ZBDamageFrom::Undefined;
    ZBDamageType lastDamageTypeReceived = ZBDamageType::Normal;
    engine::Ref<ZBTarget> ownerTarget;
    engine::Ref<ZBTarget> lastDamageReceivedFromObject;

    void Fields(engine::FieldVisitor& v) override { v.Field("diyingTime", diyingTime); }

    bool IsDead() const { return dead; }
    bool CheckIfJustDied() const { return JustDied; }

    void Init(ZBTarget* owner);
    void KillEntity(ZBDamageFrom senderClass, ZBTarget* sender, bool ignoreShields, ZBDamageType damageType);
    void FixedTick(float deltaTime);
};
