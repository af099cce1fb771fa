#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBAnimState.h"

// A pawn's animation state machine as the pawn sees it. It is ticked with the pawn's step and
// some of its answers feed the run (a clip's delay, whether a crushed body goes ragdoll), so the
// pawn holds it by this face alone; the looks implement it (ZBAnimController) and read it on the
// frame side. Without a look's machine every answer is the neutral one.
class ZBPawnAnimation : public engine::Script {
    ZB_TYPE(ZBPawnAnimation, engine::Script)
public:
    engine::Ref<engine::GameObject> puppet;  // the pawn's visual
    ZBAnimState animData;                    // what the pawn tells the machine, once a step
    ZBPawn* owner = nullptr;
    float minValueToExplode = 0.0f;  // remaining damage above it blows the body apart
    float healthToSetInjured = 0.0f;
    bool goRagdollWhenCrushed = true;
    bool blockNextFallAnimation = false;
    // Made without its look, for a run that nothing shows: the look's calls do nothing and the
    // answers the run reads are the ones the template's look gave.
    bool lookLeftOut = false;

    void SetOwner(ZBPawn* pawn) { owner = pawn; }
    virtual void Init(ZBPawn* /*pawn*/, bool /*hasBuilder*/) {}
    virtual void Tick(float /*deltaTime*/) {}
    // Not called while the look is left out.
    virtual void FixedTick(float /*deltaTime*/) {}
    virtual void LateTick(float /*deltaTime*/) {}
    virtual float GetGoalStartAnimDelay(ZBGoalBehaviourType /*type*/) const { return 0.0f; }
    virtual float GetDelaySpookToLocomotion(ZBPawn& /*pawn*/) const { return 0.0f; }
    // Seconds the body takes to go after death, from the look's data, so a dead pawn leaves
    // play as its body vanishes; below 0 without a body, and the life keeps its own time.
    virtual float GetDeadDuration() { return -1.0f; }
    // The body bursts: a pawn downed by a projectile, as it lands.
    virtual void PlayPopDeath() {}
    // The look's step loop, as the pawn moves each step.
    virtual void RefreshWalkingSound(bool /*onFloor*/, bool /*dead*/, float /*squaredSpeed*/) {}
    // The look's outline while the pawn is in a spell's range.
    virtual void ShowOutline(bool /*shown*/) {}
    virtual void GUIDebug() {}
    // On a template read without its look: the look's calls do nothing from now on, and any
    // of the look's objects still there go.
    virtual void LeaveOutLook() { lookLeftOut = true; }
};
