#pragma once

#include <cstdint>

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnsFwd.h"

// The bomber's blast: it goes off when the bomber dies, is hit or knocked by something with a
// life, or a short fuse after it was knocked down, and throws fireballs. At most once per reset,
// never in water. The exorcist carries one too and explodes through ExplodePawn.
class ZBPawnExplotions : public engine::Script {
    ZB_TYPE(ZBPawnExplotions, engine::Script)
public:
    ZBPawn* pawnOwner = nullptr;
    engine::Ref<ZBExplosionBehaviour> explosionBehaviour;  // taken from the object when unset
    float delayBeforeExplotion = 0.5f;                     // seconds from the knock to the blast
    float delayCamMoveAfterExplosion = 1.0f;               // seconds the camera holds after it
    bool isGoingToExplote = false;
    float currentDelayBeforeExp = 0.0f;
    engine::Ref<ZBProjectile> fireballsTemplate;
    int32_t fireBallsAmount = 0;
    float fireBallsConeMaxAngle = 0.0f;  // degrees
    float minFireBallImpulse = 20.0f;
    float maxFireBallImpulse = 50.0f;
    int pawnIndex = -1;

    // The self-knock that launches a knocked bomber before its blast.
    static constexpr float kSelfKnockAmount = 3990.0f;
    static constexpr float kSelfKnockRagdoll = 1000.0f;
    static constexpr float kSelfKnockYMultiplier = 3.0f;

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBPawn* inOwner);
    void CatchAllAttributesToLocalVariables(ZBAttributeController& attributes);
    void FixedTick(ZBStep& step);
    void ExplodePawn();
    // The blast's fireballs leave at the end of the pawns' step, from the step's generator:
    // a blast set off deep inside another object's reaction has no step at hand.
    void SpawnPendingFireBalls(ZBStep& step);
    bool FireBallsPending() const { return fireBallsPending_; }
    bool HasExploded() const;

private:
    ZBExplosionBehaviour* Behaviour();
    bool fireBallsPending_ = false;
    engine::Vector3 fireBallsFrom_;
};
