/*
 * Turns one blast into damage, knockback and pushes on the pawns standing on nearby tiles. Explode
 * shows an effect, raises the event list, finds the tile beneath the blast, gathers the pawns on
 * the tiles within the radius and passes each accepted target to SetExplosionForTarget, which
 * picks the settings for the target's type and scales them by distance. Random draws go through
 * RandomValue, which prefers the owner that Explode stored. A blast goes off once until Init
 * re-arms it, and without a board it strikes nobody.
 */
#include "level_objects/ZBExplosionBehaviour.h"

#include <cmath>

#include "board/ZBBoardLevel.h"
#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/Register.h"
#include "core/SeededRandom.h"
#include "core/ZBStepLevel.h"
#include "level_objects/ZBDestructibleVisual.h"
#include "pawns/ZBKnockback.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"

ZB_REGISTER_COMPONENT(ZBExplosionBehaviour);

namespace {

constexpr float kRayLength = 4.0f;  // from the blast down to the tile it stands on
constexpr float kVisualBlastStrength = 10.0f;

// The range test keeps the shift valid and makes LayerOf's -1, a target without a game object,
// match no mask. Layer 3 tests the bit of value 8.
bool InMask(int32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

int LayerOf(const ZBTarget& target) {
    const engine::GameObject* go = target.gameObject();
    return go ? go->layer : -1;
}

}  // namespace

void ZBExplotionDamagePerTargetType::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, targetType);
    ZB_FIELD(v, knockbackLayers);
    ZB_FIELD(v, horizontalExpNearForce);
    ZB_FIELD(v, horizontalExpFarForce);
    ZB_FIELD(v, verticalExplNearForceMultiplier);
    ZB_FIELD(v, verticalExplFarForceMultiplier);
    ZB_FIELD(v, expNearRagdollDuration);
    ZB_FIELD(v, expFarRagdollDuration);
    ZB_FIELD(v, useRandom);
    ZB_FIELD(v, minForce);
    ZB_FIELD(v, maxForce);
    ZB_FIELD(v, minHorDeviation);
    ZB_FIELD(v, maxHorDeviation);
    ZB_FIELD(v, minVerDeviation);
    ZB_FIELD(v, maxVerDeviation);
    ZB_FIELD(v, damageLayers);
    ZB_FIELD(v, nearDamageAmount);
    ZB_FIELD(v, farDamageAmount);
}

void ZBExplosionVFXDefinition::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, damageFrom);
    ZB_FIELD(v, vfx);
}

void ZBExplosionBehaviour::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, thisTarget);
    ZB_FIELD(v, damageSenderType);
    ZB_FIELD(v, radiusInTilesUnits);
    ZB_FIELD(v, explotionRadiusAtMax);
    ZB_FIELD(v, explotionRadiusDecay);
    ZB_FIELD(v, explotionVfx);
    ZB_FIELD(v, customExplosionVfxs);
    ZB_FIELD(v, killSelfOnExplote);
    ZB_FIELD(v, lifeController);
    ZB_FIELD(v, configsPerTargetType);
    ZB_FIELD(v, defaultDamageConfig);
    ZB_FIELD(v, onExplode);
}

void ZBExplosionBehaviour::Awake() {
    if (!thisTarget) thisTarget = GetComponent<ZBTarget>();
    // Its board is handed over by whoever made it part of a level: the registry at the level's
    // start, its target's registration, or its pawn's blast (ZBPawnExplotions::Init).
    hitTiles_.resize(50);
    // Reserved, not resized: Explode appends to this one, while it reads hitTiles_ by index up to
    // the count the tile search returns.
    hitPawns_.reserve(20);
    hitInfo_.resize(10);
}

void ZBExplosionBehaviour::Init() {
    alreadyExploded = false;
    owner_ = nullptr;
    HideExplosionVfxs();
}

void ZBExplosionBehaviour::HideExplosionVfxs() {
    if (engine::GameObject* vfx = explotionVfx.Get()) vfx->SetActive(false);
    for (const ZBExplosionVFXDefinition& def : customExplosionVfxs)
        if (engine::GameObject* vfx = def.vfx.Get()) vfx->SetActive(false);
}

// The first custom entry for the cause wins. If its effect reference is empty nothing is shown,
// because the default is used only when no entry matches.
void ZBExplosionBehaviour::ShowExplosionVfx(ZBDamageFrom damageFrom) {
    for (const ZBExplosionVFXDefinition& def : customExplosionVfxs)
        if (def.damageFrom == damageFrom) {
            if (engine::GameObject* vfx = def.vfx.Get()) vfx->SetActive(true);
            return;
        }
    if (engine::GameObject* vfx = explotionVfx.Get()) vfx->SetActive(true);
}

// Unlike the effect lookup, the last matching entry wins here; a type without an entry gets the
// default settings.
ZBExplotionDamagePerTargetType& ZBExplosionBehaviour::GetExpConfigForTargetType(ZBTargetType targetType) {
    ZBExplotionDamagePerTargetType* found = &defaultDamageConfig;
    for (ZBExplotionDamagePerTargetType& cfg : configsPerTargetType)
        if (cfg.targetType == targetType) found = &cfg;
    return *found;
}

void ZBExplosionBehaviour::Explode() { Explode(nullptr, ZBDamageFrom::Undefined, false, ZBPawnType::Invalid); }

void ZBExplosionBehaviour::Explode(ZBPawn* owner, ZBDamageFrom causer, bool /*isSquare*/, ZBPawnType pawnType) {
    if (alreadyExploded) return;
    owner_ = owner;
    // Taken once before the kill and the events, so every distance and direction below uses the
    // same centre even if those calls move the object.
    explotionPosition = transform()->position();
    ZBTarget* self = thisTarget.Get();
    if (killSelfOnExplote)
        if (ZBLifeController* life = lifeController.Get(); life && !life->IsDead())
            life->KillEntity(ZBDamageFrom::Undefined, self, true, ZBDamageType::Normal);
    alreadyExploded = true;
    // A shield bearer's own blast is silent; so is one that fell off the board.
    const bool quiet = pawnType == ZBPawnType::PawnShieldBearer || (causer == ZBDamageFrom::OutYZone && owner);
    if (!quiet) ShowExplosionVfx(causer);
    // Raised for quiet blasts too, and ahead of the tile checks, so listeners hear of a blast that
    // has no tile under it.
    onExplode.Invoke();

    // Pawns are gathered first and struck in a second loop, so a hit that changes a tile's pawn
    // list cannot disturb the walk over that list.
    hitPawns_.clear();
    ZBTileGroup* origin = GetCurrentTile(explotionPosition);
    if (!origin || !origin->GetGround() || radiusInTilesUnits <= 0) return;
    const int count = board ? ZBTilesUtils::GetTilesOnRadius(*board, origin, radiusInTilesUnits, hitTiles_, true) : 0;
    for (int i = 0; i < count; ++i) {
        ZBGround* ground = hitTiles_[static_cast<size_t>(i)] ? hitTiles_[static_cast<size_t>(i)]->GetGround() : nullptr;
        if (!ground) continue;
        for (const ZBBoardPawnRef& ref : ground->pawnsOverPlatform) {
            const auto* movement = engine::ComponentCast<ZBPawnMovement>(ref.component());
            ZBPawn* pawn = movement ? movement->pawnOwner : nullptr;
            // The gathering buffer holds 20, as many as a blast of a few tiles can reach.
            if (pawn && hitPawns_.size() < 20) hitPawns_.push_back(pawn);
        }
    }
    for (ZBPawn* pawn : hitPawns_) {
        ZBTarget* target = pawn->thisTarget.Get();
        if (pawn->indetectable || !target || target == self) continue;
        SetExplosionForTarget(*target, target->targetCollider.Get());
    }
}

void ZBExplosionBehaviour::SetExplosionForTarget(ZBTarget& target, const engine::Collider* collider) {
    // Measured to the nearest point of the collider, so a wide target counts as close as its
    // surface is, not its centre.
    const engine::Vector3 p = collider ? collider->ClosestPoint(explotionPosition) : target.GetPosition();
    const engine::Vector3 offset = p - explotionPosition;
    const float dist = offset.magnitude();
    // At distance 0 there is no direction to normalise; zero avoids the division and leaves the
    // knockback pointing straight up.
    engine::Vector3 dir = dist > 0.0f ? offset / dist : engine::Vector3::zero;
    const ZBExplotionDamagePerTargetType& cfg = GetExpConfigForTargetType(target.targetType);

    float force, verticalMultiplier, ragdoll, damage;
    if (dist <= explotionRadiusAtMax) {
        // Within the full-strength radius the other values are the near ones, but the force is
        // still drawn between near and far.
        force = static_cast<float>(RandomRange(cfg.horizontalExpNearForce, cfg.horizontalExpFarForce));
        verticalMultiplier = cfg.verticalExplNearForceMultiplier;
        ragdoll = static_cast<float>(cfg.expNearRagdollDuration);
        damage = static_cast<float>(cfg.nearDamageAmount);
    } else {
        // Not clamped: beyond the decay radius the values run past the far ones.
        const float g = (dist - explotionRadiusAtMax) / (explotionRadiusDecay - explotionRadiusAtMax);
        // With radii 1 and 3 and a distance of 2, g is 0.5, so damage from 100 near to 40 far
        // gives 70; at distance 4, g is 1.5 and it gives 10.
        auto lerp = [g](float near, float far) { return near + g * (far - near); };
        force = lerp(static_cast<float>(cfg.horizontalExpNearForce), static_cast<float>(cfg.horizontalExpFarForce));
        verticalMultiplier = lerp(cfg.verticalExplNearForceMultiplier, cfg.verticalExplFarForceMultiplier);
        ragdoll = lerp(static_cast<float>(cfg.expNearRagdollDuration), static_cast<float>(cfg.expFarRagdollDuration));
        damage = lerp(static_cast<float>(cfg.nearDamageAmount), static_cast<float>(cfg.farDamageAmount));
    }
    // Replaces force and vertical factor and turns the direction, while damage and ragdoll time
    // keep their distance-based values. The draws come from a shared stream, so changing their
    // order or number, including the near zone's draw replaced here, alters the results that
    // follow.
    if (cfg.useRandom) {
        dir = AddNoiseOnAngle(dir, cfg.minHorDeviation, cfg.maxHorDeviation);
        verticalMultiplier = RandomRange(cfg.minVerDeviation, cfg.maxVerDeviation);
        force = RandomRange(cfg.minForce, cfg.maxForce);
    }

    ZBTarget* self = thisTarget.Get();
    const int layer = LayerOf(target);
    if (target.knockback) {
        if (InMask(cfg.knockbackLayers, layer)) {
            // The blast's own target does the sending, so without a knockback component on it
            // nothing is sent. The fixed y of 1 tilts a level direction up by 45 degrees, and the
            // force loses its fraction: 7.9 goes out as 7.
            if (ZBKnockback* sender = self ? self->knockback.Get() : nullptr)
                sender->SendKnockback(&target, engine::Vector3(dir.x, 1.0f, dir.z).normalized(),
                                      static_cast<float>(static_cast<int32_t>(force)), ragdoll, false,
                                      verticalMultiplier);
        } else {
            engine::Log::Info("not applying knockback to object because it isnt' in knockback layer mask", this);
        }
    }

    // Knockback has already gone out by now, so a target outside the damage layers, or a teammate,
    // can be thrown yet takes no damage, visual blast or push.
    if (!InMask(cfg.damageLayers, layer)) return;
    const ZBPawn* selfPawn = self ? self->pawn.Get() : nullptr;
    const ZBPawn* targetPawn = target.pawn.Get();
    // The team test needs a pawn on both sides; if either has none, the damage goes ahead.
    if (selfPawn && targetPawn && selfPawn->teamIdx == targetPawn->teamIdx) return;

    bool killed = false;
    float share = 1.0f;
    if (ZBLifeController* life = target.lifeController.Get()) {
        life->ReceiveDamage(static_cast<int32_t>(damage), engine::Vector3(dir.x, 1.0f, dir.z), explotionPosition,
                            damageSenderType, self, false, false, ZBDamageType::Normal, false);
        killed = life->currentLife <= 0;
        const auto started = static_cast<float>(life->currentInitialLifeSelected);
        // Damage as a part of the starting life: 30 against 120 gives 0.25. A target with no life
        // controller, or no starting life, keeps a full share of 1.
        share = started > 0.0f ? static_cast<float>(static_cast<int32_t>(damage)) / started : 1.0f;
    }
    if (ZBDestructibleVisual* visual = target.GetComponent<ZBDestructibleVisual>())
        visual->Explosion(explotionPosition, kVisualBlastStrength, share);
    // Read after the damage was applied, so a target left without life gets no push; one without a
    // life controller is always pushed.
    if (!killed)
        target.ApplyForce(engine::Vector3(dir.x * force, verticalMultiplier * force, dir.z * force), explotionPosition,
                          engine::ForceMode::Force);
}

// Turns the direction about the vertical axis and returns a level unit vector, dropping any
// height. For (1, 0, 0) the angle is 90; a draw of -30 makes it 60, giving about (0.87, 0, 0.5). A
// zero vector counts as angle 0, so it becomes +z plus the noise.
engine::Vector3 ZBExplosionBehaviour::AddNoiseOnAngle(const engine::Vector3& vec, float min, float max) {
    // Degrees from +z, positive toward +x.
    float a = std::atan2(vec.x, vec.z) * engine::Mathf::Rad2Deg;
    a += RandomRange(min, max);
    const float r = a * engine::Mathf::Deg2Rad;
    return engine::Vector3(std::sin(r), 0.0f, std::cos(r));
}

ZBTileGroup* ZBExplosionBehaviour::GetCurrentTile(const engine::Vector3& originPos) {
    return board ? ZBTilesUtils::RayCastHitTile(*board, originPos, engine::Vector3::down, kRayLength, hitInfo_, true)
                 : nullptr;
}

// The owner's generator comes first, then the level's. With neither, the fixed 0.5 makes the float
// ranges return their midpoint.
float ZBExplosionBehaviour::RandomValue() {
    if (owner_) return owner_->rng.NextFloat();
    if (stepLevel) return stepLevel->LevelRandom().NextFloat();
    return 0.5f;
}

// The span is taken in 64 bits so that distant ends cannot overflow, and the pick is cut toward
// zero. From 10 to 4 the span is -6; a draw of 0.5 gives -3 and so 7. Equal ends return that value
// but still use up a draw.
int32_t ZBExplosionBehaviour::RandomRange(int32_t minInclusive, int32_t maxExclusive) {
    // A reversed range (near above far) draws from the far end up to the near one.
    const auto span = static_cast<float>(static_cast<int64_t>(maxExclusive) - minInclusive);
    const auto pick = static_cast<int64_t>(RandomValue() * span);
    return static_cast<int32_t>(minInclusive + pick);
}

float ZBExplosionBehaviour::RandomRange(float minInclusive, float maxInclusive) {
    return minInclusive + RandomValue() * (maxInclusive - minInclusive);
}
