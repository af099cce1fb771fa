#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardFwd.h"
#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBDamageTypes.h"
#include "core/ZBPawnType.h"
#include "pawns/ZBTarget.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// The blast numbers for one kind of target; the explosion's default record covers the rest.
struct ZBExplotionDamagePerTargetType {
    ZBTargetType targetType = ZBTargetType::Other;
    int32_t knockbackLayers = 0;
    int32_t horizontalExpNearForce = 200;
    int32_t horizontalExpFarForce = 50;
    float verticalExplNearForceMultiplier = 3.0f;
    float verticalExplFarForceMultiplier = 1.0f;
    int32_t expNearRagdollDuration = 30;
    int32_t expFarRagdollDuration = 5;
    bool useRandom = false;
    float minForce = 500.0f;
    float maxForce = 1000.0f;
    float minHorDeviation = -20.0f;
    float maxHorDeviation = 20.0f;
    float minVerDeviation = 1.0f;
    float maxVerDeviation = 5.0f;
    int32_t damageLayers = 0;
    int32_t nearDamageAmount = 30;
    int32_t farDamageAmount = 2;

    void Fields(engine::FieldVisitor& v);
};

struct ZBExplosionVFXDefinition {
    ZBDamageFrom damageFrom = ZBDamageFrom::Undefined;
    engine::Ref<engine::GameObject> vfx;

    void Fields(engine::FieldVisitor& v);
};

// A target's one blast per life: it knocks back and damages the pawns standing on the tiles
// within its radius, full strength near and fading beyond. Other targets nearby are not hit.
class ZBExplosionBehaviour : public engine::Script {
    ZB_TYPE(ZBExplosionBehaviour, engine::Script)
public:
    engine::Ref<ZBTarget> thisTarget;
    ZBDamageFrom damageSenderType = ZBDamageFrom::Undefined;
    int32_t radiusInTilesUnits = 0;  // 0 or less hits nobody
    float explotionRadiusAtMax = 1.0f;
    float explotionRadiusDecay = 3.0f;
    engine::Ref<engine::GameObject> explotionVfx;
    std::vector<ZBExplosionVFXDefinition> customExplosionVfxs;
    bool killSelfOnExplote = false;
    engine::Ref<ZBLifeController> lifeController;
    std::vector<ZBExplotionDamagePerTargetType> configsPerTargetType;
    ZBExplotionDamagePerTargetType defaultDamageConfig;
    engine::EventList onExplode;
    bool alreadyExploded = false;
    engine::Vector3 explotionPosition{};
    ZBStepLevel* stepLevel = nullptr;  // the level root's step calls, handed over by the registry
    ZBBoardLevel* board = nullptr;     // the board of its level, handed over by the registry

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    void Explode();
    // isSquare is kept for its callers; it does not change the blast.
    void Explode(ZBPawn* owner, ZBDamageFrom causer, bool isSquare, ZBPawnType pawnType);

    void ShowExplosionVfx(ZBDamageFrom damageFrom);
    void HideExplosionVfxs();
    // The default record, replaced by every entry of that kind in order: the last match wins.
    ZBExplotionDamagePerTargetType& GetExpConfigForTargetType(ZBTargetType targetType);
    void SetExplosionForTarget(ZBTarget& target, const engine::Collider* collider);
    // The horizontal direction turned by a random angle in [min, max] degrees.
    engine::Vector3 AddNoiseOnAngle(const engine::Vector3& vec, float min, float max);
    ZBTileGroup* GetCurrentTile(const engine::Vector3& originPos);

    // Pawns gathered by the last explosion, in tile order (a test's window on the blast).
    const std::vector<ZBPawn*>& LastHitPawns() const { return hitPawns_; }

protected:
    void Awake() override;

private:
    // Play: the exploding pawn's generator, else the level's, so a restart replays the blast;
    // without a level (a bare fixture) a fixed middle value.
    float RandomValue();
    int32_t RandomRange(int32_t minInclusive, int32_t maxExclusive);
    float RandomRange(float minInclusive, float maxInclusive);

    ZBPawn* owner_ = nullptr;
    ZBExplotionDamagePerTargetType configScratch_;
    // Made once: an explosion gathers into these and allocates nothing.
    std::vector<ZBTileGroup*> hitTiles_;
    std::vector<ZBPawn*> hitPawns_;
    std::vector<engine::RaycastHit> hitInfo_;
};
