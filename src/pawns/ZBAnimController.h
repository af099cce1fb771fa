#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBAnimState.h"
#include "presentation/PresentationFwd.h"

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
    // The birth and tap requests of the player's commands. Until the puppet's state machine
    // exists the birth "plays" for birthClipLength seconds of game time.
    engine::Ref<engine::GameObject> puppet;  // the pawn's visual
    bool pawnWasTapped = false;
    float birthClipLength = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

    void SetOwner(ZBPawn* pawn) { owner = pawn; }
    void Init(ZBPawn* pawn, bool hasBuilder);
    // The cry changes how long the pawn stands before it runs, so it is a gameplay draw.
    float GetDelaySpookToLocomotion(ZBPawn& pawn) const;
    float GetGoalStartAnimDelay(ZBGoalBehaviourType type) const;
    void PlayBirthAnimation();
    bool CheckAnimatorIsPlayingBirth() const;
    void PlayMoveAnimation() { birthEndsAt_ = -1.0; }

    // Thoughts (ZBAnimControllerThoughts.cpp). Until the puppet and its state machine exist, Init
    // finds the bubble under the pawn and starts it for the new life, and the frame tick lets
    // idle pawns think while the round is not running.
    engine::Ref<ZBThoughtsController> thoughtsController;
    void InitThoughts(ZBPawn* pawn);
    void Tick(float deltaTime);
    void Update() override;

private:
    double birthEndsAt_ = -1.0;  // game time; below 0 while no birth plays
};
