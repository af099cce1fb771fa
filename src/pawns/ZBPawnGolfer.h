#pragma once

#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "pawns/iZBPawnAttackUser.h"

// The golfer's swing: a melee attack that only goes for what can be golfed, waits where it
// stands for the target to come, sends a struck hazard back the way it came, and gives up on
// a target it has not struck in time until that target has been out of its detection range.
class ZBPawnGolfer : public engine::Script, public iZBPawnAttackUser {
    ZB_TYPE(ZBPawnGolfer, engine::Script)
public:
    ZBPawn* owner = nullptr;
    engine::Ref<ZBPawnAttackMelee> atckComp;
    float hitSpeedMultiplier = 1.0f;  // set on the template
    float timeToStopWaiting = 3.0f;   // seconds
    float timer = 0.0f;               // seconds waited for the current target
    // Kept across pawn resets.
    std::vector<engine::Ref<ZBTarget>> bannedTargets;

    void Fields(engine::FieldVisitor& v) override;

    // After the melee attack's Init emptied its users.
    void Init(ZBPawn* inOwner);
    void FixedTick(ZBStep& step);

    bool PreStartAttackCallback(ZBTarget* target) override;
    bool OnDetectTarget(ZBTarget* target) override;
    bool PreAttack(ZBTarget* target) override;

    bool IsBanned(const ZBTarget* target) const;
};
