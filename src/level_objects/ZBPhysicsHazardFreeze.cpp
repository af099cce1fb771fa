/*
 * Freezes a hazard by saving its body, trigger, state and tween, then applying the freeze
 * settings, and thaws it by putting the saved values back. The snapshot's taken flag pairs the two
 * calls, so a frozen state set elsewhere is simply cleared.
 */
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenAnimation.h"
#include "level_objects/ZBPhysicsHazard.h"

void ZBPhysicsHazard::FreezeHazzard() {
    if (IsFrozen()) return;
    ZBHazzardFreezeSnapshot& saved = freezeConfigs.savedParams;
    engine::Rigidbody* rb = body.Get();
    engine::Collider* area = trigger.Get();
    if (rb) {
        // Read before the callbacks and settings below can change the body.
        saved.isKinematic = rb->isKinematic;
        saved.UnfroozeSpeed = rb->velocity();
        saved.unfroozeAngularSpeed = rb->angularVelocity();
    }
    if (area) saved.activeTrigger = area->enabled();
    saved.UnfroozeState = hazzardState;
    saved.taken = true;
    for (engine::tween::TweenAnimation* anim : tweenAnims)
        if (anim && anim->IsPlaying()) {
            saved.tweenAnimToPlay = anim->tweenId;
            anim->Pause();
            engine::Log::Info("Pausing: " + anim->tweenId, this);
        }

    // Set before the event, so its listeners already see the hazard as frozen.
    hazzardState = HazzardStates::frozzen;
    freezeConfigs.OnFrozeStart.Invoke();
    if (rb) {
        // A kinematic body keeps no speed of its own (stopped while it still takes one); the
        // thaw gives it back.
        if (freezeConfigs.isKinematic) {
            rb->SetVelocity(engine::Vector3::zero);
            rb->SetAngularVelocity(engine::Vector3::zero);
        }
        rb->isKinematic = freezeConfigs.isKinematic;
    }
    // The value is passed on directly: true keeps the trigger enabled during the freeze.
    if (area) area->SetEnabled(freezeConfigs.freezeCollisionsCalls);
}

void ZBPhysicsHazard::UnfreezeHazzard() {
    // While the object is inactive it stays frozen and keeps its snapshot for a later call.
    if (!gameObject()->activeInHierarchy() || !IsFrozen()) return;
    ZBHazzardFreezeSnapshot& saved = freezeConfigs.savedParams;
    freezeConfigs.OnFrozeEnd.Invoke();
    if (!saved.taken) {
        hazzardState = HazzardStates::Inactive;
        return;
    }
    saved.taken = false;
    hazzardState = saved.UnfroozeState;
    if (engine::Rigidbody* rb = body.Get()) {
        // Restored before the speeds, so a body that was dynamic can take them again.
        rb->isKinematic = saved.isKinematic;
        rb->SetVelocity(saved.UnfroozeSpeed);
        rb->SetAngularVelocity(saved.unfroozeAngularSpeed);
    }
    if (engine::Collider* area = trigger.Get()) area->SetEnabled(saved.activeTrigger);
    for (engine::tween::TweenAnimation* anim : tweenAnims)
        if (anim && anim->tweenId == saved.tweenAnimToPlay && !saved.tweenAnimToPlay.empty()) {
            anim->Play();
            engine::Log::Info("rePlaying: " + anim->tweenId, this);
        }
}
