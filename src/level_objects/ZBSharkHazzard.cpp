/*
 * Kills pawns that reach the shark: a free shark bites, and one with isEating set knocks the pawn
 * aside instead. Both ways go through the pawn's life controller and then try to leave a death
 * counter on the ground the pawn came from. FixedTick first advances one timed sequence (BiteWait
 * then Chewing, or DieWait then DieAnim) on a shared timer and only then looks for contacts, so a
 * meal that ends in a step leaves the shark free to bite in that same step. Kill merely starts the
 * dying sequence, and the restart methods cancel whatever is pending.
 */
#include "level_objects/ZBSharkHazzard.h"

#include "board/ZBGround.h"
#include "board/ZBTile.h"
#include "board/ZBTileGroup.h"
#include "core/ZBTileTypes.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBLayer.h"
#include "core/ZBStep.h"
#include "core/ZBStepSounds.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "pawns/ZBKnockback.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"

ZB_REGISTER_COMPONENT(ZBSharkHazzard);
ZB_REGISTER_METHOD(ZBSharkHazzard, Restart);
ZB_REGISTER_METHOD(ZBSharkHazzard, Kill);

using engine::Vector3;

void ZBSharkHazzard::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, thisTarget);
    ZB_FIELD(v, throwForce);
    ZB_FIELD(v, verticalMultiplier);
    ZB_FIELD(v, timeBeforeEat);
    ZB_FIELD(v, eatingIdleTime);
    ZB_FIELD(v, delayBeforeDying);
    ZB_FIELD(v, dieAnimTime);
    ZB_FIELD(v, vfxBite);
    ZB_FIELD(v, vfxHit);
    ZB_DECLARED_FIELD(v, chompAudio, ZBAudioController);
    ZB_DECLARED_FIELD(v, sharkDieSfx, ZBAudioController);
    ZB_DECLARED_FIELD(v, throwPawnSfx, ZBAudioController);
    ZB_FIELD(v, animator);
}

void ZBSharkHazzard::Init() {
    if (ZBTarget* t = thisTarget.Get()) {
        // Set before the target's own Init, so that Init already runs with the shark type.
        t->targetType = ZBTargetType::SharkHazzard;
        t->Init();
    }
    RestartRound();
}

// Init uses this too, so a shark that the level hides stays hidden on the first round as well.
void ZBSharkHazzard::RestartRound() {
    // A shark killed last round comes back; one hidden by the level's own design stays hidden.
    if (killedThisRound_) gameObject()->SetActive(true);
    killedThisRound_ = false;
    StopRoutines();
    isEating = false;
}

// Unlike RestartRound, this shows the shark whatever the reason it was hidden.
void ZBSharkHazzard::Restart() {
    gameObject()->SetActive(true);
    killedThisRound_ = false;
    StopRoutines();
    isEating = false;
}

// Leaves isEating as it is; a caller that wants the shark free to bite again has to clear it as
// well.
void ZBSharkHazzard::StopRoutines() {
    sequence_ = Sequence::None;
    sequenceTimer_ = 0.0f;
}

void ZBSharkHazzard::SetTrigger(const char* name) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}

void ZBSharkHazzard::FixedTick(ZBStep& step) {
    if (!gameObject()->activeInHierarchy()) return;
    if (sequence_ != Sequence::None) {
        // The timer restarts from zero at each change of stage and at most one stage ends per
        // step. A bite from the contact pass below starts counting in the next step: with steps of
        // 0.25 and timeBeforeEat at 0.5, StartBite fires two steps after the contact.
        sequenceTimer_ += step.deltaTime;
        switch (sequence_) {
            case Sequence::BiteWait:
                if (sequenceTimer_ < timeBeforeEat) break;
                SetTrigger("StartBite");
                if (engine::ParticleSystem* p = vfxBite.Get()) p->Play();
                PlayChompSound();
                sequence_ = Sequence::Chewing;
                sequenceTimer_ = 0.0f;
                break;
            case Sequence::Chewing:
                if (sequenceTimer_ < eatingIdleTime) break;
                // Cleared only here, so pawns are thrown during both the wait before the bite and
                // the chewing after it.
                isEating = false;
                SetTrigger("Idle");
                StopRoutines();
                break;
            case Sequence::DieWait:
                if (sequenceTimer_ < delayBeforeDying) break;
                SetTrigger("Die");
                PlaySharkHitSound();
                sequence_ = Sequence::DieAnim;
                sequenceTimer_ = 0.0f;
                break;
            case Sequence::DieAnim:
                if (sequenceTimer_ < dieAnimTime) break;
                StopRoutines();
                gameObject()->SetActive(false);
                // StopRoutines has already set the sequence to None, so the dying check further
                // down would no longer hold. Without this return, the shark just hidden could
                // still take a pawn in this step.
                return;
            case Sequence::None:
                break;
        }
    }

    // Without an in-game action to feed it, the shark's own target says who is in reach.
    ZBTarget* target = thisTarget.Get();
    // Only the search for pawns depends on step.Running(); the stages above advance on any call
    // while the shark is active.
    if (!target || !target->collisionsController || !step.level || !step.Running()) return;
    // A dying shark takes no more pawns from its own contacts.
    if (sequence_ == Sequence::DieWait || sequence_ == Sequence::DieAnim) return;
    target->FixedTick(step);
    target->collisionsController->GetOnEnterCollisions(reached_);
    // The branch is chosen anew per pawn. If two enter a free shark in one step, the first is
    // bitten, which sets isEating, and the second is thrown.
    for (ZBPawn* pawn : reached_)
        if (pawn->IsActiveAndAlive()) KillPawnWithARandomAction(*pawn);
}

void ZBSharkHazzard::KillPawnWithARandomAction(ZBPawn& pawn) {
    if (isEating) {
        // The side aims the thrown pawn's knockback, and its body and death counter are play:
        // the level's generator, so a window's draws on the shared one cannot change the run.
        const float side = stepLevel ? stepLevel->LevelRandom().NextFloat() : engine::Random::Range(0.0f, 1.0f);
        // A draw of 0.5 or more goes left and a lower one right, so 0.73 throws the pawn left.
        ThrowPawn(pawn, side >= 0.5f ? ZBTileDir::Left : ZBTileDir::Right);
        return;
    }
    Bite(pawn);
}

// The pawn dies at once, while the animation, particles and sound wait until timeBeforeEat has
// passed in FixedTick. The kill names no source target and uses the Shark damage type, unlike a
// throw.
void ZBSharkHazzard::Bite(ZBPawn& pawn) {
    pawn.lifeController->KillEntity(ZBDamageFrom::OutYZone, nullptr, false, ZBDamageType::Shark, true);
    CreateDeathCounter(pawn);
    isEating = true;
    sequence_ = Sequence::BiteWait;
    sequenceTimer_ = 0.0f;
}

// Touches neither isEating nor the sequence, so a throw does not lengthen or cut short the meal in
// progress.
void ZBSharkHazzard::ThrowPawn(ZBPawn& pawn, ZBTileDir dir) {
    if (engine::ParticleSystem* p = vfxHit.Get()) p->Play();
    PlaySharkThrowPawn();
    SetTrigger(dir == ZBTileDir::Left ? "HitLeft" : "HitRight");
    const Vector3 v = ZBTilesUtils::ToVector(dir);
    ZBTarget* self = thisTarget.Get();
    // The push keeps the tile direction on the ground plane and replaces its height with 1, so the
    // pawn goes up as well as sideways. Without a target or a knockback on it the pawn is not
    // pushed, but it still dies below.
    if (ZBKnockback* k = self ? self->knockback.Get() : nullptr)
        k->SendKnockback(pawn.thisTarget.Get(), Vector3(v.x, 1.0f, v.z), throwForce, 3.0f, false, verticalMultiplier);
    pawn.lifeController->KillEntity(ZBDamageFrom::OutYZone, self, false, ZBDamageType::Normal, false);
    CreateDeathCounter(pawn);
}

void ZBSharkHazzard::CreateDeathCounter(ZBPawn& pawn) {
    if (!stepLevel || !stepLevel->HasDeathCounters()) return;
    const Vector3 vel = pawn.movement->velocity;
    // Height is dropped so that a falling pawn is traced back along the ground plane only.
    const Vector3 n = Vector3(vel.x, 0.0f, vel.z).normalized();
    // The ray starts 2 units behind the pawn's movement and looks 4 units down. A pawn at (5, 1,
    // 0) with velocity (3, -2, 0) gives n = (1, 0, 0), so the ray runs from (3, 1, 0) to (3, -3,
    // 0). Hits go into the fixed buffer hits_, which holds 32.
    const int count = engine::Physics::RaycastNonAlloc(pawn.transform()->position() - n * 2.0f, Vector3::down,
                                                       hits_.data(), static_cast<int>(hits_.size()), 4.0f,
                                                       ZBLayer::GroundsMask, engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < count; ++i) {
        engine::Collider* c = hits_[static_cast<size_t>(i)].collider;
        ZBGround* ground = c ? c->GetComponent<ZBGround>() : nullptr;
        // Colliders without a ground, and grounds without a tile, are passed over. The first
        // usable one gets the single counter; if there is none, the pawn dies without one.
        if (!ground || !ground->Tile()) continue;
        ZBTileGroup* group = ground->Tile()->ParentGroup();
        pawn.lifeController->pawnDeathData.tileGroupOfDeath = group;
        pawn.lifeController->pawnDeathData.groundOfDeath = ground;
        stepLevel->CreateDeathCounter(group, ground, static_cast<int32_t>(DeathCounterType::Fall), n);
        return;
    }
}

void ZBSharkHazzard::Kill() {
    // An inactive shark ignores the event, so killedThisRound_ stays false and RestartRound will
    // not reveal a shark that the level had hidden.
    if (!gameObject()->activeInHierarchy()) return;
    StopRoutines();
    killedThisRound_ = true;
    // StopRoutines has zeroed the timer, so delayBeforeDying counts from here even when a bite was
    // cut off.
    sequence_ = Sequence::DieWait;
}

void ZBSharkHazzard::PlayChompSound() {
    ZBStepSounds::Play(stepLevel, chompAudio);
}
void ZBSharkHazzard::PlaySharkHitSound() {
    ZBStepSounds::Play(stepLevel, sharkDieSfx);
}
void ZBSharkHazzard::PlaySharkThrowPawn() {
    ZBStepSounds::Play(stepLevel, throwPawnSfx);
}
