#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/CoreFwd.h"
#include "core/ZBLayer.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class Collider;
class Light;
class ParticleSystem;
}  // namespace engine

// A light zone: the targets inside it are not frightened by spooks, and keep that for their
// own safe time after they leave. Carried by a light pawn or left where an exorcist went off.
// A zone its owner's target links is evaluated by that target's step; every other enabled
// zone by the level's fixed step (never per frame, so protection replays with the steps).
class ZBSpookProtectZone : public engine::Script {
    ZB_TYPE(ZBSpookProtectZone, engine::Script)
public:
    static constexpr int kMaxColliders = 64;  // more in one query are not seen
    static constexpr std::string_view kPoolName = "LightProtect";
    // What the pool copies when the level gives it no object of its own.
    static constexpr std::string_view kDefaultTemplate = "Effects/LightProtect";

    engine::Ref<ZBTarget> owner;
    int32_t detectLayers = ZBLayer::PawnMask;
    float radius = 1.0f;
    engine::Ref<engine::Light> pointLight;
    engine::Ref<engine::ParticleSystem> particle;
    // Protected by the latest evaluation, in query order.
    std::vector<engine::Ref<ZBTarget>> targetsProtected;
    std::vector<engine::Collider*> frameCollidersFound;
    std::vector<engine::Ref<ZBTarget>> lastFrameTargets;

    void Fields(engine::FieldVisitor& v) override;

    // Binds the zone to its owner (protected from now on) and sizes the light to the radius.
    void Init(ZBTarget* inOwner, float zoneRadius);
    // Hands the zone its level; an enabled zone joins the level's list now, as if enabled now.
    void JoinLevel(ZBStepLevel* level);
    // The evaluation; the time step plays no part.
    void FixedTick(ZBStep& step);
    // The evaluation from the step of the target that links the zone as its own; the level's
    // pass leaves such a zone to that target while it stays enabled.
    void FixedTickFromTarget(ZBStep& step);
    bool DrivenByTarget() const { return drivenByTarget_; }

    // A free zone of the level's pools, joined to the level and still inactive for the caller
    // to place; null (and an error naming the pool) when the level has no pool manager or the
    // pool has no zone.
    static ZBSpookProtectZone* TakeFromPool(ZBStepLevel* level);
    // Hides the zone and frees its slot of the pool.
    static void ReturnToPool(ZBSpookProtectZone& zone, ZBGeneralPoolManager* pools);

    // Every enabled zone of the level that no target drives, in the order they were enabled.
    static void FixedTickLevelZones(ZBStep& step);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool Contains(const std::vector<engine::Ref<ZBTarget>>& list, const ZBTarget* target);
    // The level root's step calls, where the zone lists itself while enabled. The root may be
    // destroyed before its zones when the level unloads: its handle says whether it is still there.
    ZBStepLevel* LiveLevel() const { return stepLevelObject_ ? stepLevel_ : nullptr; }
    ZBStepLevel* stepLevel_ = nullptr;
    engine::Ref<engine::Object> stepLevelObject_;
    bool warnedFull_ = false;
    bool drivenByTarget_ = false;
};
