#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBAnimState.h"

// The pawn side of its animation state machine: the record the pawn writes each step and the
// few numbers of the animation the simulation asks for (delays, thresholds). The state machine
// that plays clips from the record belongs to the puppet and is not built yet.
class ZBAnimController : public engine::Script {
    ZB_TYPE(ZBAnimController, engine::Script)
public:
    ZBAnimState animData;
    ZBPawn* owner = nullptr;
    float healthPercentageToGetInjured = 0.3f;  // of the owner's highest starting life
    float healthToSetInjured = 0.0f;
    float minValueToExplode = 1000.0f;  // remaining damage above it blows the body apart
    bool blockNextFallAnimation = false;
    float delaySpookToLocomotion = 0.0f;  // seconds
    float delaySpookToLocomotionWithCry = 0.0f;
    float chanceCryWhenSpook = 0.0f;  // 0..1
    float poolGoalStartDelay = 0.0f;
    float ascendGoalStartDelay = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

    void SetOwner(ZBPawn* pawn) { owner = pawn; }
    void Init(ZBPawn* pawn, bool hasBuilder);
    // The cry changes how long the pawn stands before it runs, so it is a gameplay draw.
    float GetDelaySpookToLocomotion(ZBPawn& pawn) const;
    float GetGoalStartAnimDelay(ZBGoalBehaviourType type) const;
};
