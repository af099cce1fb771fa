#include "engine/physics/Rigidbody.h"
#include "level_objects/ZBPhysicsHazard.h"

void ZBPhysicsHazard::FreezeHazzard() {
    if (IsFrozen()) return;
    hazzardState = HazzardStates::frozzen;
    if (engine::Rigidbody* rb = body.Get()) {
        frozenWasKinematic_ = rb->isKinematic;
        frozenVelocity_ = rb->velocity();
        frozenAngularVelocity_ = rb->angularVelocity();
        rb->SetVelocity(engine::Vector3::zero);
        rb->SetAngularVelocity(engine::Vector3::zero);
        rb->isKinematic = true;
    }
}

void ZBPhysicsHazard::UnfreezeHazzard() {
    if (!IsFrozen()) return;
    hazzardState = HazzardStates::Inactive;
    if (engine::Rigidbody* rb = body.Get()) {
        rb->isKinematic = frozenWasKinematic_;
        if (!frozenWasKinematic_) {
            rb->SetVelocity(frozenVelocity_);
            rb->SetAngularVelocity(frozenAngularVelocity_);
        }
    }
}
