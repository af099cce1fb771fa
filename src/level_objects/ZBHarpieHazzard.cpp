/*
 * Runs one harpy's hunt as a state machine stepped by its zone. SetTarget gives it a victim;
 * FixedTick then takes it from hovering through facing, swooping and carrying to the throw, while
 * SetState works out the positions a stage needs on entry. The stage checks in FixedTick are
 * separate ifs in hunt order, so a harpy can end one stage and begin the next within the same
 * step. It reports to the zone through RemoveTargeted when it hooks its victim or finds it outside
 * the zone.
 */
#include "level_objects/ZBHarpieHazzard.h"

#include <string>

#include "core/ZBStep.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "level_objects/ZBHarpiesZone.h"
#include "pawns/ZBKnockback.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBTarget.h"

ZB_REGISTER_COMPONENT(ZBHarpieHazzard);

using engine::Vector3;

void ZBHarpieHazzard::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, myTargetComp);
    ZB_FIELD(v, ownerZone);
    ZB_FIELD(v, state);
    ZB_FIELD(v, currTarget);
    ZB_FIELD(v, dropPosition);
    ZB_FIELD(v, isFree);
    ZB_FIELD(v, rotationSpeed);
    ZB_FIELD(v, moveSpeed);
    ZB_FIELD(v, travelToTargetCurves);
    ZB_FIELD(v, endDistance);
    ZB_FIELD(v, endAltitude);
    ZB_FIELD(v, goToWaitingAltitudeSpeed);
    ZB_FIELD(v, waitingAltitude);
    ZB_FIELD(v, forceToApplyOnThrowingTarget);
    ZB_FIELD(v, ragdollTimeAmount);
    ZB_FIELD(v, waitingPos);
    ZB_FIELD(v, chasePos);
    ZB_FIELD(v, linearTravelPos);
    ZB_FIELD(v, estimatedTravelTime);
    ZB_FIELD(v, currTravelTime);
}

void ZBHarpieHazzard::Validate(engine::ValidationContext& ctx) {
    // The swoop's length is a distance over this speed.
    if (!(moveSpeed > 0.0f)) {
        // The negated test also catches NaN, which a plain "<= 0" would let through.
        ctx.Reject("moveSpeed", "must be above 0, got " + std::to_string(moveSpeed));
        ctx.Restore("moveSpeed", moveSpeed);
    }
}

void ZBHarpieHazzard::Awake() {
    if (!myTargetComp) myTargetComp = GetComponent<ZBTarget>();
}

// Without a target component or a life controller the harpy counts as alive.
bool ZBHarpieHazzard::IsDead() const {
    const ZBTarget* self = myTargetComp.Get();
    const ZBLifeController* life = self ? self->lifeController.Get() : nullptr;
    return life && life->IsDead();
}

// The hover point is measured from the current position, so the zone must place the harpy before
// calling this.
void ZBHarpieHazzard::Init(ZBHarpiesZone* zone) {
    if (ZBTarget* self = myTargetComp.Get()) self->Init();
    isFree = true;
    ownerZone = zone;
    currTarget.Reset();
    state = ZBHarpieStates::Waiting;
    waitingPos = transform()->position() + Vector3::up * waitingAltitude;
}

// The state is left alone: in the Waiting stage, clearing isFree switches the goal from waitingPos
// to chasePos, and arriving there starts the facing. chasePos lies straight above or below the
// harpy at the spawn point's height, or at its own height when there is no spawn point.
void ZBHarpieHazzard::SetTarget(ZBTarget* target) {
    currTarget = target;
    isFree = false;
    const ZBHarpiesZone* zone = ownerZone.Get();
    const engine::Transform* spawn = zone ? zone->harpiesSpawnPoint.Get() : nullptr;
    const Vector3 here = transform()->position();
    chasePos = Vector3(here.x, spawn ? spawn->position().y : here.y, here.z);
}

void ZBHarpieHazzard::SetState(ZBHarpieStates newState) {
    state = newState;
    const Vector3 here = transform()->position();
    const ZBTarget* victim = currTarget.Get();
    switch (newState) {
        // The heading is normalised with its height, but only x and z are used, so a steep
        // approach shortens the carry. From (7, 4, 0) to a victim at (10, 0, 0) the heading is
        // (0.6, -0.8, 0); with endDistance 5 the drop point gets x = 13, not 15. With no victim it
        // is straight above or below the harpy.
        case ZBHarpieStates::TravelingToEndPos: {
            const Vector3 at = victim ? victim->GetPosition() : here;
            const Vector3 d = engine::NormalizedOrZero(at - here);
            dropPosition = Vector3(at.x + d.x * endDistance, endAltitude, at.z + d.z * endDistance);
            break;
        }
        case ZBHarpieStates::TravelingToTarget: {
            const Vector3 at = victim ? victim->GetPosition() : here;
            // Fixed when the swoop starts, even if the victim then moves: 12 units at moveSpeed 6
            // give 2 seconds.
            estimatedTravelTime = (at - here).magnitude() / moveSpeed;
            linearTravelPos = here;
            chasePos = here;
            currTravelTime = 0.0f;
            break;
        }
        case ZBHarpieStates::Waiting:
            isFree = true;
            currTarget.Reset();
            // An absolute height here, unlike at Init.
            waitingPos = Vector3(here.x, waitingAltitude, here.z);
            break;
        case ZBHarpieStates::FacingTarget:
            break;
    }
}

void ZBHarpieHazzard::TurnTowards(const Vector3& direction, float blend) {
    const Vector3 forward = Vector3::Lerp(transform()->forward(), direction, blend);
    // Blending nearly opposite directions can cancel to zero, which gives no rotation to look
    // along; the harpy then keeps its heading.
    if (forward.sqrMagnitude() > engine::kSmallestNormal)
        transform()->SetRotation(engine::Quaternion::LookRotation(forward));
}

void ZBHarpieHazzard::FixedTick(ZBStep& step) {
    engine::Transform* self = transform();
    const ZBTarget* victim = currTarget.Get();
    // Measured before any movement and kept for the whole step, so the hook test further down uses
    // the distance at the step's start.
    const Vector3 D = victim ? victim->GetPosition() - self->position() : self->position();
    const Vector3 dir = victim ? engine::NormalizedOrZero(D) : Vector3::zero;

    if (IsDead()) {
        // The throw must come first, because entering Waiting clears currTarget. A dead harpy
        // passes here every step, but with no victim left the throw does nothing.
        ThrowTarget(dir);
        SetState(ZBHarpieStates::Waiting);
    }
    if (state == ZBHarpieStates::Waiting) {
        const Vector3 goal = isFree ? waitingPos : chasePos;
        const Vector3 here = self->position();
        if (Vector3::Distance(here, goal) < kArriveDistance) {
            self->SetPosition(goal);
            if (!isFree) SetState(ZBHarpieStates::FacingTarget);
        } else {
            // Covers a share of the remaining distance, so the approach slows down: speed 3 with a
            // 0.02 second step moves 6% of the way. The snap within kArriveDistance is what ends
            // it.
            self->SetPosition(here + (goal - here) * engine::Mathf::Clamp01(goToWaitingAltitudeSpeed * step.deltaTime));
        }
    }
    if (state == ZBHarpieStates::FacingTarget) {
        TurnTowards(dir, engine::Mathf::Clamp01(rotationSpeed * step.deltaTime));
        // This is the gap between the tips of two unit vectors; 0.1 is a little under 6 degrees.
        if (Vector3::Distance(self->forward(), dir) < kFacingTolerance) {
            if (dir.sqrMagnitude() > engine::kSmallestNormal) self->SetRotation(engine::Quaternion::LookRotation(dir));
            SetState(ZBHarpieStates::TravelingToTarget);
        }
    }
    if (state == ZBHarpieStates::TravelingToTarget) {
        if (dir.sqrMagnitude() > engine::kSmallestNormal) self->SetRotation(engine::Quaternion::LookRotation(dir));
        ZBHarpiesZone* zone = ownerZone.Get();
        ZBTarget* hunted = currTarget.Get();
        if (zone && !zone->IsTargetInsideZone(hunted)) {
            // Flown to a drop point anyway: it is thrown wherever it then is.
            zone->RemoveTargeted(hunted);
            SetState(ZBHarpieStates::TravelingToEndPos);
        }
        // The straight path is kept apart from the harpy's position, so the curve offsets below
        // are added to it afresh each step and do not pile up.
        linearTravelPos += dir * moveSpeed * step.deltaTime;
        self->SetPosition(linearTravelPos);
        currTravelTime += step.deltaTime;
        // Not clamped: a long swoop reads the curves past their end.
        const float u = currTravelTime / estimatedTravelTime;
        self->SetPosition(self->position() + self->right() * travelToTargetCurves.xCurve.Evaluate(u));
        self->SetPosition(self->position() + self->up() * travelToTargetCurves.yCurve.Evaluate(u));
        self->SetPosition(self->position() + self->forward() * travelToTargetCurves.zCurve.Evaluate(u));
        if (hunted && D.magnitude() < kHookDistance) {
            if (ZBTarget* own = myTargetComp.Get()) hunted->GetHookedBy(own);
            if (zone) zone->RemoveTargeted(hunted);
            SetState(ZBHarpieStates::TravelingToEndPos);
        }
    }
    if (state == ZBHarpieStates::TravelingToEndPos) {
        const Vector3 e = engine::NormalizedOrZero(dropPosition - self->position());
        TurnTowards(e, engine::Mathf::Clamp01(rotationSpeed * step.deltaTime));
        self->SetPosition(self->position() + e * moveSpeed * step.deltaTime);
        if (Vector3::Distance(self->position(), dropPosition) < kArriveDistance) {
            ThrowTarget(e);
            SetState(ZBHarpieStates::Waiting);
        }
    }
}

// Does nothing without a victim. currTarget is not cleared here; both callers go on to
// SetState(Waiting), which does that.
void ZBHarpieHazzard::ThrowTarget(const Vector3& direction) {
    ZBTarget* victim = currTarget.Get();
    if (!victim) return;
    victim->ReleaseHooked();
    const ZBTarget* self = myTargetComp.Get();
    if (ZBKnockback* knock = self ? self->knockback.Get() : nullptr)
        knock->SendKnockback(victim, direction, static_cast<float>(forceToApplyOnThrowingTarget),
                             static_cast<float>(ragdollTimeAmount), true, 1.0f);
}
