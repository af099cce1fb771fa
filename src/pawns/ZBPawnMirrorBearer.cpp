/*
 * Gives a pawn a spook-protection zone that trails behind it and turns spook hazards back from the
 * pawn's own body. Init binds the owner and attaches a pooled zone, which then moves as a child of
 * the pawn's transform. FixedTick renews the pawn's own protection and reverses the hazards its
 * collision controller reports.
 */
#include "pawns/ZBPawnMirrorBearer.h"

#include "core/ZBAttributeController.h"
#include "core/ZBStatsList.h"
#include "core/ZBStep.h"
#include "core/ZBStepLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/FieldVisitor.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_objects/ZBSpookInstant.h"
#include "level_objects/ZBSpookProtectZone.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"

void ZBPawnMirrorBearer::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, radius);
    ZB_FIELD(v, mirrorGhosts);
}

// A null owner leaves pawnIndex at -1, and both CreateBearer and FixedTick then do nothing.
void ZBPawnMirrorBearer::Init(ZBPawn* inOwner) {
    pawnOwner = inOwner;
    pawnIndex = inOwner ? inOwner->pawnIndex : -1;
    CreateBearer();
}

// The zone is handed radius in CreateBearer, so the value must be read before that to count for
// the new zone.
void ZBPawnMirrorBearer::CatchAllAttributesToLocalVariables(ZBAttributeController& attributes) {
    attributes.ReadValue(ZBStatsList::PAWN_MIRROR_BEARER_RADIUS_LIGHTPROTECT, radius);
}

ZBSpookProtectZone* ZBPawnMirrorBearer::CarriedZone() const { return carried_.Get(); }

void ZBPawnMirrorBearer::CreateBearer() {
    ZBPawn* p = pawnOwner.Get();
    if (!p) return;
    // A zone is taken at every reset; the one carried in the last life goes back first, so a
    // pooled pawn does not gather zones (unless the round's recycling already took it back).
    ZBStepLevel* level = p->manager ? p->manager->Level() : nullptr;
    ZBGeneralPoolManager* pools = level ? level->Pools() : nullptr;
    // A zone no longer parented to this pawn is not ours to return.
    if (ZBSpookProtectZone* old = carried_.Get(); old && old->transform()->parent() == p->transform())
        ZBSpookProtectZone::ReturnToPool(*old, pools);
    // Cleared first, so CarriedZone does not report the old zone when none can be taken.
    carried_.Reset();
    ZBSpookProtectZone* zone = ZBSpookProtectZone::TakeFromPool(level);
    if (!zone) return;
    engine::Transform* tf = zone->transform();
    tf->SetPosition(p->physicPosition() - p->GetForwardDirVector() * kZoneBehind);
    zone->gameObject()->SetActive(true);
    // The pawn's transform stands for its body: the zone follows it from here on.
    tf->SetParent(p->transform(), true);
    zone->Init(p->thisTarget.Get(), radius);
    carried_ = zone;
}

void ZBPawnMirrorBearer::FixedTick(ZBStep& /*step*/) {
    ZBPawn* p = pawnOwner.Get();
    if (!p) return;
    ZBTarget& self = *p->thisTarget;
    self.isSpookProtected = true;
    p->targetCollisions->GetOnEnterCollisions(touched_);
    for (ZBTarget* target : touched_) {
        const ZBPhysicsHazard* hazard = target->GetComponent<ZBPhysicsHazard>();
        // Hazards without a spookInstant keep their course.
        if (!hazard || !hazard->spookInstant) continue;
        engine::Rigidbody* body = target->GetComponent<engine::Rigidbody>();
        if (!body) continue;
        // Full reversal at equal speed: (3, 0, -4) becomes (-3, 0, 4). A second reversal would
        // send the hazard in again.
        const engine::Vector3 back = -body->velocity();
        body->SetVelocity(back);
        // A zero vector gives no facing, so a resting body keeps its rotation.
        if (back != engine::Vector3::zero) body->transform()->SetRotation(engine::Quaternion::LookRotation(back));
    }
}
