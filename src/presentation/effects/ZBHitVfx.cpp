/*
 * Places pooled effects near reported hits and counts down to handing one back. Init has to run
 * first, since it fetches the pool and seeds the generator; FixedTick then turns contacts into
 * positions for Tick, which can also be called directly with positions.
 */
#include "presentation/effects/ZBHitVfx.h"

#include <cstring>

#include "core/ZBGeneralPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "presentation/effects/ZBEffectsRandom.h"

ZB_REGISTER_COMPONENT(ZBHitVfx);

void ZBHitVfx::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, targetCollision);
    ZB_FIELD(v, typeHit);
    ZB_FIELD(v, timeToRecycle);
}

const char* ZBHitVfx::PoolName(TypeHit type) {
    // A value other than PendulumHitVfx falls back to the boulder pool.
    return type == TypeHit::PendulumHitVfx ? "PendulumHitVfx" : "BoulderHitVfx";
}

uint32_t ZBHitVfx::WangHash(uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27D4EB2Du;
    n ^= n >> 15;
    return n;
}

uint32_t ZBHitVfx::NextUInt() {
    // The state before the step is returned, so the first call after seeding yields the seed
    // itself.
    const uint32_t before = rng;
    uint32_t x = rng;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rng = x;
    return before;
}

float ZBHitVfx::NextFloat01() {
    // A draw of 0x80000000 becomes 0x3FC00000, which is 1.5, and the result is 0.5; 1 is never
    // reached.
    const uint32_t bits = (NextUInt() >> 9) | 0x3F800000u;  // top 23 bits as the mantissa of [1, 2)
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f - 1.0f;
}

void ZBHitVfx::Init(ZBGeneralPoolManager* pools) {
    hittedPawns.clear();
    transformVfx = nullptr;
    recycle = false;
    transformsPool = pools ? &pools->GetOrCreate(PoolName(typeHit)) : nullptr;
    timeToRecycleInitial = timeToRecycle;
    // Seeded from the effects' generator, not the level's: a draw from the level's would
    // advance the simulation's sequence.
    rng = WangHash(ZBEffectsRandom::Stream().NextUInt() - 1u + 62u);
    if (rng == 0) rng = 62u;  // xorshift sticks at zero
    // Drops the raw seed from the sequence.
    NextUInt();
}

void ZBHitVfx::FixedTick(float deltaTime) {
    hittedPawns.clear();
    if (ZBTargetsCollisionsController* contacts = targetCollision.Get()) contacts->GetOnEnterCollisions(hittedPawns);
    std::vector<engine::Vector3> hitAt;
    for (const ZBPawn* pawn : hittedPawns) hitAt.push_back(pawn->transform()->position());
    // Called even without hits, because the countdown advances in there.
    Tick(hitAt, deltaTime);
}

void ZBHitVfx::Tick(const std::vector<engine::Vector3>& hitAt, float deltaTime) {
    for (const engine::Vector3& at : hitAt) {
        // Maps [0, 1) to [-1, 1), so 0.75 gives 0.5. Both draws come before the pool is asked, so
        // an empty pool does not shift the sequence.
        vectorRandom.x = 2.0f * NextFloat01() - 1.0f;
        vectorRandom.y = 2.0f * NextFloat01() - 1.0f;
        engine::Transform* vfx = transformsPool ? transformsPool->GetFreeInstance() : nullptr;
        if (!vfx) continue;
        vfx->SetPosition(at + engine::Vector3(vectorRandom.x, vectorRandom.y, 0.0f));
        vfx->gameObject()->SetActive(true);
        transformVfx = vfx;
        recycle = true;
    }
    // The step that places an effect already counts: 0.5 seconds at 0.2 a step runs 0.3, 0.1, -0.1
    // and recycles on the third.
    if (recycle && timeToRecycle > 0.0f) {
        timeToRecycle -= deltaTime;
        if (timeToRecycle <= 0.0f) {
            if (transformsPool) transformsPool->Recycle(transformVfx.Get());
            recycle = false;
            timeToRecycle = timeToRecycleInitial;
        }
    }
}
