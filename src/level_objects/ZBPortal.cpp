/*
 * Runs one end of a portal pair: it closes and opens the lid, and carries targets from an open
 * entrance to the partner portal. Init closes the lid and sets breakedLid to false, and FixedTick
 * sets it once the lid's life is gone, so the opening runs once per round. After that, each
 * running step asks the entrance target for its contacts and teleports them, then plays the
 * effects at both ends. An exit only ticks its own target. Hiding the lid goes through
 * SetActiveLid, which either switches at once or starts a routine that waits for the death
 * effects.
 */
#include "level_objects/ZBPortal.h"

#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "level_objects/ZBPortalVFX.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetVolume.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "level_objects/ZBGoalWayPoint.h"

ZB_REGISTER_COMPONENT(ZBPortal);

namespace {

void ShowObjectOf(const engine::Component* c, bool state) {
    if (c) c->gameObject()->SetActive(state);
}

// The lid branch of FixedTick calls this every step, so the collider is only written when its
// state really changes.
void SetColliderEnabled(const ZBTarget& t, bool enabled) {
    if (engine::Collider* c = t.targetCollider.Get(); c && c->enabled() != enabled) c->SetEnabled(enabled);
}

}  // namespace

void ZBPortal::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, isEntrance);
    ZB_FIELD(v, vfx);
    ZB_FIELD(v, hasLid);
    ZB_FIELD(v, lidTarget);
    ZB_FIELD(v, lidLifeController);
    ZB_FIELD(v, thisGoal);
    ZB_FIELD(v, target);
    ZB_FIELD(v, connectedPortal);
    ZB_FIELD(v, goalAfterThisOne);
    ZB_DECLARED_FIELD(v, entrancePortalAudio, ZBAudioController);
    ZB_FIELD(v, breakedLid);
}

void ZBPortal::Init() {
    // A routine still opening the lid from the last round would hide the lid it closes now.
    StopAllRoutines();
    // The links a designer may leave to the portal's own children.
    if (!thisGoal) thisGoal = GetComponentInChildren<ZBTargetVolume>(true);
    if (!target) target = GetComponentInChildren<ZBTarget>(true);
    // The pair may be linked from one side only: the exit learns its entrance here.
    if (ZBPortal* partner = connectedPortal.Get(); partner && partner != this && !partner->connectedPortal)
        partner->SetConnectedPortal(this);
    frameEnteredTargets.clear();
    if (hasLid) {
        // Passing false for the wait makes the switch immediate, so no routine is left over from
        // closing.
        SetActiveLid(true, false);
        ShowObjectOf(thisGoal.Get(), false);
        if (ZBLifeController* life = lidLifeController.Get()) life->Init(lidTarget.Get());
        breakedLid = false;
    } else {
        // With no lid there is nothing to open, so the flag starts as done and FixedTick goes
        // straight to the contacts.
        breakedLid = true;
    }
    if (ZBPortalVFX* look = vfx.Get()) look->Init(this);
}

// A portal flagged with a lid but lacking a life controller counts as open.
bool ZBPortal::LidAlive() const {
    const ZBLifeController* life = lidLifeController.Get();
    return hasLid && life && !life->IsDead();
}

void ZBPortal::FixedTick(ZBStep& step) {
    if (!step.level || !step.Running()) return;
    ZBTarget* own = target.Get();
    if (own) own->FixedTick(step);
    if (!isEntrance || !own) return;
    if (LidAlive()) {
        SetColliderEnabled(*own, false);
        return;
    }
    // First running step after the lid died: the collider that was off while it lived comes back
    // on, and the flag keeps this block from restarting the effects every step.
    if (!breakedLid) {
        SetActiveLid(false, true);
        ShowObjectOf(thisGoal.Get(), false);
        SetColliderEnabled(*own, true);
        breakedLid = true;
    }
    const ZBTargetsCollisionsController* contacts = own->collisionsController.Get();
    if (!contacts || !contacts->GetOnStayCollisions(frameEnteredTargets)) return;
    ZBPortal* exit = connectedPortal.Get();
    if (!exit) return;  // reported at load
    const engine::Vector3 p = exit->transform()->position();
    const ZBTargetVolume* next = exit->goalAfterThisOne.Get();
    // Without a next goal the exit's own position stands in for it.
    const engine::Vector3 g = next ? next->transform()->position() : p;
    ZBGoalWayPoint* wayPoint = next ? next->GetComponent<ZBGoalWayPoint>() : nullptr;
    // The same relative pose serves every target of this step, so it is worked out once before the
    // loop.
    const engine::Matrix4x4 R = transform()->localToWorldMatrix().inverse() * exit->transform()->localToWorldMatrix();
    for (ZBTarget* t : frameEnteredTargets) {
        t->TeleportTo(R, p, g);
        ZBPawn* pawn = t->pawn.Get();
        if (!wayPoint || !pawn) continue;
        // The goal the pawn was heading for becomes its last one, and the current one is left
        // empty.
        if (ZBGoalWayPoint* current = pawn->currWayPointOwner.Get()) {
            pawn->lastWayPointOwner = current;
            pawn->currWayPointOwner.Reset();
        }
        wayPoint->SetVisible(true);
    }
    // Both ends play once per step, however many targets went through.
    if (ZBPortalVFX* look = vfx.Get()) look->PlayUsePortal();
    if (ZBPortalVFX* look = exit->vfx.Get()) look->PlayUsePortal();
    // Heard on the frame, after the step.
    if (entrancePortalAudio.IsAlive()) step.events.sounds.push_back(ZBStepSound::RandomOf(entrancePortalAudio));
}

void ZBPortal::ShowLidTarget(bool state) { ShowObjectOf(lidTarget.Get(), state); }

void ZBPortal::SetActiveLid(bool state, bool waitParticlesEnd) {
    // Closing, opening without effects and opening on an inactive component all take this
    // immediate path; the lid and the open-portal effects are shown as opposites.
    if (state || !waitParticlesEnd || !IsActiveAndEnabled()) {
        if (ZBPortalVFX* look = vfx.Get()) {
            look->SetActiveLid(state);
            look->SetActivePortal(!state);
        }
        ShowLidTarget(state);
        return;
    }
    // A second opening replaces the one still waiting, so a single routine hides the lid.
    StopAllRoutines();
    StartRoutine(WaitAndDeactivateLid());
}

engine::Routine ZBPortal::WaitAndDeactivateLid() {
    if (ZBPortalVFX* look = vfx.Get()) {
        look->SetActivePortal(true);
        // Awaited by handle: a look destroyed meanwhile stops its routine and the wait ends.
        if (look->IsActiveAndEnabled()) co_await look->StartRoutine(look->WaitDieParticlesEnd());
    }
    // The look is fetched again because it may have been destroyed during the wait.
    if (ZBPortalVFX* look = vfx.Get()) look->SetActiveLid(false);
    ShowLidTarget(false);
}

void ZBPortal::SetConnectedPortal(ZBPortal* newPartner) {
    // Null is accepted and clears the link; only a link to itself is refused.
    if (newPartner == this) return;
    connectedPortal = newPartner;
}
