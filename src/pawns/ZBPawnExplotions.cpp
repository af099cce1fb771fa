/*
 * Decides when a pawn blows up, hands the blast to its explosion behaviour and throws fireballs
 * afterwards. FixedTick looks for a cause (death, damage or a knock from something with a life
 * controller, or a burnt-down fuse) and calls ExplodePawn, which other classes may call directly.
 * The behaviour's alreadyExploded flag is what both check to stop a repeat. ExplodePawn only notes
 * that fireballs are due and where from; SpawnPendingFireBalls creates them once it is given a
 * step.
 */
#include "pawns/ZBPawnExplotions.h"

#include "core/ZBAttributeController.h"
#include "core/ZBLayer.h"
#include "core/ZBScoreType.h"
#include "core/ZBStatsList.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/serialize/FieldVisitor.h"
#include "core/ZBStepEvents.h"
#include "core/ZBStepLevel.h"
#include "pawns/ZBPawnManager.h"
#include "level_objects/ZBExplosionBehaviour.h"
#include "level_objects/ZBWater.h"
#include "pawns/ZBKnockback.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnExorcist.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBProjectile.h"
#include "pawns/ZBProjectileSystem.h"
#include "pawns/ZBTarget.h"

namespace {

// A missing stat keeps the field: only a hand-made pawn without a preset lacks one.
void Read(const ZBAttributeController& attributes, std::string_view key, float& field) {
    attributes.ReadValue(key, field);
}
void ReadWhole(const ZBAttributeController& attributes, std::string_view key, int32_t& field) {
    // Seeded with the current value and written back only when the read succeeds. A stat of 7.9
    // becomes 7, and -7.9 becomes -7.
    float value = static_cast<float>(field);
    if (attributes.ReadValue(key, value)) field = static_cast<int32_t>(value);  // toward zero
}

// Forces and damage are whole numbers and lose their fraction, while the two vertical multipliers
// keep it. The keys are all plain string views, so a swapped pair compiles and silently mixes near
// with far.
void ReadConfig(const ZBAttributeController& attributes, ZBExplotionDamagePerTargetType& cfg, std::string_view horNear,
                std::string_view horFar, std::string_view verNear, std::string_view verFar, std::string_view damageNear,
                std::string_view damageFar) {
    ReadWhole(attributes, horNear, cfg.horizontalExpNearForce);
    ReadWhole(attributes, horFar, cfg.horizontalExpFarForce);
    Read(attributes, verNear, cfg.verticalExplNearForceMultiplier);
    Read(attributes, verFar, cfg.verticalExplFarForceMultiplier);
    ReadWhole(attributes, damageNear, cfg.nearDamageAmount);
    ReadWhole(attributes, damageFar, cfg.farDamageAmount);
}

}  // namespace

void ZBPawnExplotions::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, explosionBehaviour);
    ZB_FIELD(v, delayBeforeExplotion);
    ZB_FIELD(v, delayCamMoveAfterExplosion);
    ZB_FIELD(v, fireballsTemplate);
    ZB_FIELD(v, fireBallsAmount);
    ZB_FIELD(v, fireBallsConeMaxAngle);
    ZB_FIELD(v, minFireBallImpulse);
    ZB_FIELD(v, maxFireBallImpulse);
}

ZBExplosionBehaviour* ZBPawnExplotions::Behaviour() {
    // Looked up once and then kept. HasExploded is const and reads the reference without this
    // lookup, so it answers false until a behaviour is set or found.
    if (!explosionBehaviour) explosionBehaviour = GetComponent<ZBExplosionBehaviour>();
    return explosionBehaviour.Get();
}

bool ZBPawnExplotions::HasExploded() const {
    const ZBExplosionBehaviour* b = explosionBehaviour.Get();
    return b && b->alreadyExploded;
}

void ZBPawnExplotions::Init(ZBPawn* inOwner) {
    pawnOwner = inOwner;
    pawnIndex = inOwner ? inOwner->pawnIndex : -1;
    isGoingToExplote = false;
    currentDelayBeforeExp = 0.0f;
    fireBallsPending_ = false;
    if (ZBExplosionBehaviour* b = Behaviour()) {
        // Only an empty target is filled in; one that is already set stays.
        if (!b->thisTarget && inOwner) b->thisTarget = inOwner->thisTarget;
        // The blast goes off on the board of its pawn's level.
        if (ZBLevelContext* level = inOwner && inOwner->manager ? inOwner->manager->LevelContext() : nullptr)
            b->board = level;
        b->Init();
        // Written after b->Init, so this mask stands whatever that call set up.
        b->GetExpConfigForTargetType(ZBTargetType::Pawn).knockbackLayers = ZBLayer::PawnMask;
    }
}

void ZBPawnExplotions::CatchAllAttributesToLocalVariables(ZBAttributeController& attributes) {
    ZBExplosionBehaviour* b = Behaviour();
    if (!b) return;
    Read(attributes, ZBStatsList::PAWN_BOMBER_EXP_RADIUS_MAX, b->explotionRadiusAtMax);
    Read(attributes, ZBStatsList::PAWN_BOMBER_EXP_RADIUS_DECAY, b->explotionRadiusDecay);
    ReadConfig(attributes, b->GetExpConfigForTargetType(ZBTargetType::Pawn),
               ZBStatsList::PAWN_BOMBER_PAWNS_HOR_EXP_NEAR_FORCE, ZBStatsList::PAWN_BOMBER_PAWNS_HOR_EXP_FAR_FORCE,
               ZBStatsList::PAWN_BOMBER_PAWNS_VER_EXP_NEAR_FORCE_MULT,
               ZBStatsList::PAWN_BOMBER_PAWNS_VER_EXP_FAR_FORCE_MULT, ZBStatsList::PAWN_BOMBER_PAWNS_DAMAGE_NEAR,
               ZBStatsList::PAWN_BOMBER_PAWNS_DAMAGE_FAR);
    ReadConfig(attributes, b->GetExpConfigForTargetType(ZBTargetType::Other),
               ZBStatsList::PAWN_BOMBER_OBJ_HOR_EXP_NEAR_FORCE, ZBStatsList::PAWN_BOMBER_OBJ_HOR_EXP_FAR_FORCE,
               ZBStatsList::PAWN_BOMBER_OBJ_VER_EXP_NEAR_FORCE_MULT,
               ZBStatsList::PAWN_BOMBER_OBJ_VER_EXP_FAR_FORCE_MULT, ZBStatsList::PAWN_BOMBER_OBJ_DAMAGE_NEAR,
               ZBStatsList::PAWN_BOMBER_OBJ_DAMAGE_FAR);
}

void ZBPawnExplotions::FixedTick(ZBStep& step) {
    ZBPawn* pawn = pawnOwner;
    if (!pawn || HasExploded()) return;
    // A dead pawn skips the fuse and the landing check below.
    if (pawn->IsDead()) {
        ExplodePawn();
        return;
    }
    const ZBPawnKnockback* knock = pawn->knockback.Get();
    // The fuse latches: getting up again before it burns down does not cancel it.
    if (knock && knock->knocked && !isGoingToExplote) isGoingToExplote = true;

    const ZBLifeController& life = *pawn->lifeController;
    // The source must carry a life controller of its own, so damage from a plain object does not
    // trigger this. The knock check below applies the same rule to its sender.
    if (const ZBTarget* from = life.lastDamageReceivedFromObject.Get(); from && from->lifeController) ExplodePawn();
    const ZBKnockback* own = pawn->thisTarget ? pawn->thisTarget->knockback.Get() : nullptr;
    if (const ZBTarget* from = own ? own->lastKnockbackSender.Get() : nullptr; from && from->lifeController)
        ExplodePawn();

    if (!isGoingToExplote) return;
    // The time is tested before it is advanced. With a delay of 0.5 and steps of 0.125, four ticks
    // count up to 0.5 and the fifth goes on to the blast.
    if (currentDelayBeforeExp < delayBeforeExplotion) {
        currentDelayBeforeExp += step.deltaTime;
        return;
    }
    // The elapsed time is kept while falling, so the blast comes in the first tick on the ground
    // rather than after a second delay.
    if (pawn->movement->falling) return;  // it waits to land
    // Sent before ExplodePawn, which kills the pawn if it is still alive.
    if (ZBKnockback* selfKnock = pawn->thisTarget->knockback.Get())
        selfKnock->SendKnockback(pawn->thisTarget.Get(), engine::Vector3::up, kSelfKnockAmount, kSelfKnockRagdoll,
                                 false, kSelfKnockYMultiplier);
    ExplodePawn();
    isGoingToExplote = false;
}

void ZBPawnExplotions::ExplodePawn() {
    ZBPawn* pawn = pawnOwner;
    ZBExplosionBehaviour* b = Behaviour();
    if (!pawn || !b || b->alreadyExploded) return;
    // Leaving before anything is changed means water costs nothing: no death, no fireballs, no
    // score, and a later call on dry land can still go off.
    if (pawn->movement && pawn->movement->currentWater) return;

    if (fireBallsAmount > 0 && fireballsTemplate.Get()) {
        fireBallsPending_ = true;
        // The position is taken now because the fireballs are created later, when the pawn may
        // have been thrown elsewhere.
        fireBallsFrom_ = pawn->physicPosition();
    }
    ZBLifeController& life = *pawn->lifeController;
    // The blast takes its own pawn with it. A pawn that is already dead, as in the first case of
    // FixedTick, is not killed a second time.
    if (!life.IsDead()) life.KillEntity(ZBDamageFrom::Undefined, nullptr, true, ZBDamageType::Normal);
    b->Explode(pawn, life.lastReceivedDamagedFromType, true, ZBPawnType::Invalid);

    // This is the way back to the exorcist, so its zone is left whichever trigger caused the
    // blast.
    if (ZBPawnExorcist* exorcist = pawn->exorcistBehaviour.Get()) {
        exorcist->ExplodePawn();
        return;  // an exorcist's blast is no bomber score
    }
    if (pawn->hiddenUIScores()) return;
    const int score = pawn->GetScoreSpell(ZBTypeSpells::Bomber);
    ZBStepLevel* root = pawn->manager ? pawn->manager->Level() : nullptr;
    // The score popup and the quest progress both depend on the score being accepted; a refused
    // one gives neither.
    if (!root || !root->TryToScore(score, ZBScoreType::EspecialPawnAction, ZBTypeSpells::Bomber, 0)) return;
    pawn->ShowAddScoreSpell(ZBTypeSpells::Bomber, score);
    root->StepEvents().quests.push_back(ZBStepQuestProgress::Of(ZBStepQuestProgress::Kind::BomberExploded));
}

void ZBPawnExplotions::SpawnPendingFireBalls(ZBStep& step) {
    if (!fireBallsPending_) return;
    // Cleared before the checks below, so a request is spent even if the step lacks a generator or
    // a projectile system, and is not retried later.
    fireBallsPending_ = false;
    const ZBProjectile* tmpl = fireballsTemplate.Get();
    if (fireBallsAmount <= 0 || !tmpl || !pawnOwner || !step.random || !step.projectiles) return;
    SeededRandom& random = *step.random;
    const engine::Vector3 at = fireBallsFrom_;
    for (int32_t i = 0; i < fireBallsAmount; ++i) {
        ZBProjectile* ball = step.projectiles->GetProjectileFrom(tmpl);
        // When no projectile is available, the remaining balls are dropped.
        if (!ball) return;
        ball->Initialize();
        // Each ball takes five draws from the step's generator: x, z, two tilts and the speed.
        // Adding, removing or reordering a draw changes the balls that follow and whatever else
        // uses that generator afterwards.
        const float x = at.x + static_cast<float>(random.Range(-2, 2));
        const float z = at.z + static_cast<float>(random.Range(-2, 2));
        engine::Transform& tf = *ball->transform();
        tf.SetPosition(engine::Vector3(x, pawnOwner->height * 2.0f, z));
        // Tilting about X and Z leans the ball's up axis, which is the direction it is shot in. A
        // maximum of 0 sends it straight up; 30 allows up to 30 degrees either way on each axis.
        const float ax = random.Range(-fireBallsConeMaxAngle, fireBallsConeMaxAngle);
        const float az = random.Range(-fireBallsConeMaxAngle, fireBallsConeMaxAngle);
        tf.SetRotation(engine::Quaternion::Euler(ax, 0.0f, az));
        // Grounds only: the bomber's capsule is on the pawn layer, so it is never struck.
        ball->layerCollision = ZBLayer::GroundsMask;
        ball->layerDamage = ZBLayer::GroundsMask;
        ball->gameObject()->SetActive(true);
        const float speed = random.Range(minFireBallImpulse, maxFireBallImpulse);
        ball->Shoot(tf.rotation() * engine::Vector3::up * speed);
    }
}
