/*
 * On each step, disables the traps the pawn has just come into contact with, and freezes and hides
 * the Spikes hazards within a sphere around it. If either happened, the owner's movement is told
 * to block jumping and stop slipping. Nothing runs until Init has supplied an owner.
 */
#include "pawns/ZBPawnCaronte.h"

#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/FieldVisitor.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_objects/ZBTrapController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTargetsCollisionsController.h"

void ZBPawnCaronte::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, layerMask);
    ZB_FIELD(v, radius);
}

void ZBPawnCaronte::Init(ZBPawn* inOwner) {
    owner = inOwner;
    pawnIndex = inOwner ? inOwner->pawnIndex : -1;
    collisionsAmount = 0;
}

void ZBPawnCaronte::FixedTick(ZBStep& /*step*/) {
    if (!owner) return;
    bool acted = false;
    if (ZBTargetsCollisionsController* contacts = owner->targetCollisions.Get();
        contacts && contacts->GetOnEnterCollisions(touchedTraps_)) {
        for (ZBTrapController* trap : touchedTraps_) {
            trap->canDetect = false;
            trap->isActive = false;
        }
        acted = true;
    }

    // The array's size caps one query, so colliders beyond it are not handled in that step.
    // Trigger colliders are included.
    collisionsAmount = engine::Physics::OverlapSphereNonAlloc(owner->physicPosition(), radius, frameColliders.data(),
                                                              static_cast<int>(frameColliders.size()), layerMask,
                                                              engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < collisionsAmount; ++i) {
        engine::GameObject* go = frameColliders[static_cast<size_t>(i)]->gameObject();
        ZBPhysicsHazard* hazard = go ? go->GetComponent<ZBPhysicsHazard>() : nullptr;
        // Hazards already frozen are passed over, so they are not frozen twice and do not count as
        // an action.
        if (!hazard || hazard->registerAsDamageFrom != ZBDamageFrom::Spikes || hazard->IsFrozen()) continue;
        // A freeze like any other, so that whatever thaws it later gets its own state back.
        hazard->FreezeHazzard();
        go->SetActive(false);
        acted = true;
    }

    if (acted) {
        ZBPawnMovement* movement = owner->movement.Get();
        // Set once after both passes; neither flag is put back here.
        movement->blockJump = true;
        movement->canSlip = false;
    }
}
