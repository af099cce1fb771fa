#include "pawns/ZBPawnPhysics.h"

#include <cstring>

#include "core/ZBStep.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/Register.h"
#include "level_objects/ZBLightningCloudsOwner.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnAttackMelee.h"
#include "pawns/ZBPawnAttackRanged.h"
#include "pawns/ZBPawnBuilder.h"
#include "pawns/ZBPawnCaronte.h"
#include "pawns/ZBPawnExorcist.h"
#include "pawns/ZBPawnExplotions.h"
#include "pawns/ZBPawnGolfer.h"
#include "pawns/ZBPawnGorgon.h"
#include "pawns/ZBPawnHazardHit.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBPawnLightBearer.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMirrorBearer.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPawnShieldOwnerController.h"
#include "pawns/ZBPawnSkeleton.h"
#include "pawns/ZBPawnSpectralForm.h"
#include "pawns/ZBPawnStun.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "pawns/ZBTemperatureController.h"

ZB_REGISTER_COMPONENT(ZBPawnPhysics);

namespace {

using Stage = ZBPawnStepStage;

// Every pawn in play, by index.
template <class F> void EachInPlay(ZBPawnManager& manager, Stage stage, F&& step) {
    for (int i = 0; i < manager.numPawns; ++i) {
        if (!manager.IsPawnInPlay(i)) continue;
        if (ZBPawn* pawn = manager.GetPawnAt(i)) {
            ZBPawnPhysics::Notify(stage, i);
            step(*pawn);
        }
    }
}

// The entries of one ability list whose pawn is in play, in registration order. Freed pawns
// stay listed until the round restarts, so the in-play test is what keeps them out.
template <class T, class F>
void EachAbility(ZBPawnManager& manager, Stage stage, const ZBPawnAbilityList& list, engine::Ref<T> ZBPawn::*part,
                 F&& step) {
    for (int idx : list.pawnIndices) {
        if (!manager.IsPawnInPlay(idx)) continue;
        ZBPawn* pawn = manager.GetPawnAt(idx);
        T* ability = pawn ? (pawn->*part).Get() : nullptr;
        if (!ability) continue;
        ZBPawnPhysics::Notify(stage, idx);
        step(*ability);
    }
}

// The transform is only a copy of the simulation position. Every registered pawn, pooled ones
// included, so the transform never lags behind a position written while out of play. A pawn at
// the root that holds its place bit for bit is not written: the write would change nothing but
// the transform's stamp, and an unstamped transform is one the physics syncs pass over.
void VisualSync(ZBPawnManager& manager, Stage stage) {
    for (int i = 0; i < manager.numPawns; ++i)
        if (ZBPawn* pawn = manager.GetPawnAt(i)) {
            ZBPawnPhysics::Notify(stage, i);
            engine::Transform* t = pawn->transform();
            const engine::Vector3 at = pawn->physicPosition();
            const engine::Vector3 held = t->localPosition();
            if (t->parent() || std::memcmp(&held, &at, sizeof at) != 0) t->SetPosition(at);
        }
}

}  // namespace

void ZBPawnPhysics::Simulate(ZBPawnManager& manager, ZBStep& step) {
    VisualSync(manager, Stage::VisualSync);
    engine::Physics::SyncTransforms();
    // The step syncs at its stage boundaries, so its many queries (several per pawn) skip the
    // per-query sync, which visits every collider of the level.
    const engine::ScopedManualSync manualSync;

    EachInPlay(manager, Stage::Temperature, [&](ZBPawn& pawn) {
        pawn.tempController->FixedTick(step);
        pawn.RefreshPawnTemperature();
    });

    EachAbility(manager, Stage::Bombers, manager.pawnBomber, &ZBPawn::pawnExplotions,
                [&](ZBPawnExplotions& bomber) { bomber.FixedTick(step); });

    EachInPlay(manager, Stage::KnockbackAndStun, [&](ZBPawn& pawn) {
        pawn.knockback->FixedTick(pawn, step);
        if (ZBPawnStun* stun = pawn.pawnStun.Get()) stun->FixedTick(pawn, step);
    });

    EachInPlay(manager, Stage::Locomotion, [&](ZBPawn& pawn) {
        tracing = false;
        // One broadphase gather serves the pawn's short checks: the step's own move and the
        // ground probes below the feet, and for a pawn that stands (as its locomotion will tell
        // it) the push sweep a unit ahead. A query reaching past it gathers its own.
        const bool stands = pawn.transform()->position() == pawn.movement->previousPosition;
        const float across = pawn.radius + (stands ? 1.25f : 0.75f);
        const engine::ScopedQueryRegion region(pawn.physicPosition(),
                                               {across, pawn.halfHeightPawn + 2.0f * pawn.radius, across});
        pawn.movement->FixedTick(pawn, step);
        pawn.physicBody->FixedTick(step);
    });

    Notify(Stage::PhysicsSync, -1);
    engine::Physics::SyncTransforms();

    EachInPlay(manager, Stage::Attacks, [&](ZBPawn& pawn) {
        if (ZBPawnAttackMelee* attack = pawn.melee.Get()) attack->FixedTick(pawn, step);
        if (ZBPawnAttackRanged* attack = pawn.ranged.Get()) attack->FixedTick(pawn, step);
    });

    EachAbility(manager, Stage::Shields, manager.pawnShield, &ZBPawn::shieldOwner,
                [&](ZBPawnShieldOwnerController& shield) { shield.FixedTick(step); });

    // What attacks and shields moved is seen by the contact queries.
    engine::Physics::SyncTransforms();
    EachInPlay(manager, Stage::Contacts, [&](ZBPawn& pawn) { HazardContacts(pawn, step); });

    EachInPlay(manager, Stage::FallsAndLife, [&](ZBPawn& pawn) { FallsAndLife(pawn, step); });

    EachAbility(manager, Stage::Abilities, manager.pawnBuilder, &ZBPawn::buildBheaviour,
                [&](ZBPawnBuilder& a) { a.FixedTick(step); });
    EachAbility(manager, Stage::Abilities, manager.pawnsGorgon, &ZBPawn::gorgonBehaviour,
                [&](ZBPawnGorgon& a) { a.FixedTick(step); });
    EachAbility(manager, Stage::Abilities, manager.pawnsSkeleton, &ZBPawn::skeletonBehaviour,
                [&](ZBPawnSkeleton& a) { a.FixedTick(step); });
    EachAbility(manager, Stage::Abilities, manager.pawnsLightBearer, &ZBPawn::lightBearerBehaviour,
                [&](ZBPawnLightBearer& a) { a.FixedTick(step); });
    EachAbility(manager, Stage::Abilities, manager.pawnsExorcist, &ZBPawn::exorcistBehaviour,
                [&](ZBPawnExorcist& a) { a.FixedTick(step); });
    EachAbility(manager, Stage::Abilities, manager.pawnsMirrorBearer, &ZBPawn::mirrorBearer,
                [&](ZBPawnMirrorBearer& a) { a.FixedTick(step); });
    EachAbility(manager, Stage::Abilities, manager.pawnsCaronte, &ZBPawn::caronteBehaviour,
                [&](ZBPawnCaronte& a) { a.FixedTick(step); });
    EachAbility(manager, Stage::Abilities, manager.pawnsGolfer, &ZBPawn::golferBehaviour,
                [&](ZBPawnGolfer& a) { a.FixedTick(step); });
    EachAbility(manager, Stage::Abilities, manager.pawnsSpectral, &ZBPawn::spectralBehaviour,
                [&](ZBPawnSpectralForm& a) { a.FixedTick(step); });
    // A rod pawn's carried cloud gathers the tiles under it where the pawn now walks.
    EachAbility(manager, Stage::Abilities, manager.pawnsLightningRod, &ZBPawn::lightningRod,
                [&](ZBLightningCloudsOwner& a) { a.FixedTick(step); });

    EachInPlay(manager, Stage::Pawns, [&](ZBPawn& pawn) { pawn.FixedTick(step); });
    // Blasts of this step throw their fireballs, in pawn order (no stage of its own).
    for (int i = 0; i < manager.numPawns; ++i) {
        if (!manager.IsPawnInPlay(i)) continue;
        ZBPawn* pawn = manager.GetPawnAt(i);
        ZBPawnExplotions* bomber = pawn ? pawn->pawnExplotions.Get() : nullptr;
        if (bomber && bomber->FireBallsPending()) bomber->SpawnPendingFireBalls(step);
    }

    VisualSync(manager, Stage::VisualSyncEnd);
}

void ZBPawnPhysics::HazardContacts(ZBPawn& pawn, ZBStep& step) {
    ZBTargetsCollisionsController* contacts = &*pawn.targetCollisions;
    contacts->FixedTick(step);
    currentTargetCollided.clear();
    currentTargetCollided.insert(currentTargetCollided.end(), contacts->newContacts.begin(),
                                 contacts->newContacts.end());
    // Only contacts that begin now count: one that began while undetectable is never replayed.
    if (pawn.indetectable) return;
    for (const engine::Ref<ZBTarget>& ref : currentTargetCollided) {
        const ZBTarget* target = ref.Get();
        if (!target || target->targetType != ZBTargetType::PhysicHazzard) continue;
        ZBPhysicsHazard* hazard = target->gameObject()->GetComponent<ZBPhysicsHazard>();
        if (hazard) ApplyHazardHit(pawn, *hazard);
    }
}

void ZBPawnPhysics::FallsAndLife(ZBPawn& pawn, ZBStep& step) {
    ZBLifeController* life = &*pawn.lifeController;
    // Strictly below: a pawn standing exactly at killY is still in the level.
    if (!life->IsDead() && pawn.physicPosition().y < killY) {
        life->KillEntity(ZBDamageFrom::OutYZone, nullptr, true, ZBDamageType::Normal);
        if (step.level && step.Waiting())
            logger.Warn("pawn killed by killY when round not running, maybe spawner is too tight?", &pawn);
    }
    life->FixedTick(step);
}
