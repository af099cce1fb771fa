#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

class ZBGeneralPoolManager;
class ZBPawn;
class ZBTargetsCollisionsController;
class ZBTransformsPool;

// Which general pool the effect comes from: the member's name is the pool's.
enum class TypeHit : int32_t { BoulderHitVfx = 0, PendulumHitVfx = 1 };

// Puts a pooled hit effect on every pawn its hazard touches: a look the hazard's step reports
// (ZBStepLook::HitEffects), drawing from its own generator, so it moves no hash.
class ZBHitVfx : public engine::Script {
    ZB_TYPE(ZBHitVfx, engine::Script)
public:
    uint32_t rng = 0;  // xorshift-32 state
    ZBTransformsPool* transformsPool = nullptr;  // the level's pool manager owns it
    std::vector<ZBPawn*> hittedPawns;            // this step's only
    float timeToRecycleInitial = 0.0f;
    engine::Ref<engine::Transform> transformVfx;  // the last effect placed
    bool recycle = false;
    engine::Vector2 vectorRandom;
    engine::Ref<ZBTargetsCollisionsController> targetCollision;
    TypeHit typeHit = TypeHit::BoulderHitVfx;
    float timeToRecycle = 0.5f;  // seconds

    void Fields(engine::FieldVisitor& v) override;

    // pools: the level's, whose pool of this hit's kind the effects come from; null shows none.
    void Init(ZBGeneralPoolManager* pools);
    // One step of its own contacts (targetCollision); Tick takes the step's hits as its hazard
    // reported them, where the pawns stood.
    void FixedTick(float deltaTime);
    void Tick(const std::vector<engine::Vector3>& hitAt, float deltaTime);

    // The generator's steps, public for their tests.
    static uint32_t WangHash(uint32_t n);
    uint32_t NextUInt();
    float NextFloat01();
    static const char* PoolName(TypeHit type);
};
