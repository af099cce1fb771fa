/*
 * Drives a block along a line by a clock that wraps every loop. FixedTick turns the clock into a
 * progress between the two ends, TryMoveTo turns the change in progress into a displacement shared
 * with the pawns in the way, and SetState raises the events and measures the next leg. Init must
 * come before the first tick, as it fills the world positions and the leg times. Freezing stops
 * the clock, so the cycle goes on from the same point afterwards.
 */
#include "level_objects/ZBForceTrap.h"

#include <cmath>

#include "core/ZBLayer.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"

ZB_REGISTER_METHOD(ZBForceTrap, FreezeForceTrap);
ZB_REGISTER_METHOD(ZBForceTrap, UnfreezeForceTrap);

using engine::Vector3;

void ZBForceTrap::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, target);
    ZB_FIELD(v, startDelay);
    ZB_FIELD(v, loopTime);
    ZB_FIELD(v, movementTime);
    ZB_FIELD(v, movementCurve);
    ZB_FIELD(v, timeWaitAtTarget);
    ZB_FIELD(v, returnTime);
    ZB_FIELD(v, returnCurve);
    ZB_FIELD(v, startPosition);
    ZB_FIELD(v, targetPosition);
    ZB_FIELD(v, OnMovementStart);
    ZB_FIELD(v, OnMovementEnd);
    ZB_FIELD(v, OnReturnStart);
    ZB_FIELD(v, OnReturnEnd);
    ZB_FIELD(v, OnFrozeStart);
    ZB_FIELD(v, OnFrozeEnd);
    ZB_FIELD(v, baseMass);
}

void ZBForceTrap::Refresh() {
    if (engine::BoxCollider* box = target.Get()) targetTransform = box->transform();
    // Leg ends are kept as times on the loop clock: with the defaults the outward leg ends at 1,
    // the wait at 2 and the return at 3, and the block rests until 5.
    waitTimeFromStart = movementTime + timeWaitAtTarget;
    returnTimeFromStart = waitTimeFromStart + returnTime;
    startPositionWorld = transform()->TransformPoint(startPosition);
    targetPositionWorld = transform()->TransformPoint(targetPosition);
    currentStartPositionWorld = startPositionWorld;
    currentTargetPositionWorld = targetPositionWorld;
    RefreshIntervals();
    // Taken from the full path and not in RefreshIntervals: a leg cut to nothing has no direction
    // of its own, and the block still needs one to set off again.
    direction = deltaPos.normalized();
}

void ZBForceTrap::RefreshIntervals() {
    deltaPos = currentTargetPositionWorld - currentStartPositionWorld;
    distance = deltaPos.magnitude();
}

void ZBForceTrap::Init() {
    state = ZBForceTrapState::WaitingAtStart;
    // A negative clock holds the block at progress 0 until the delay has passed.
    time = -startDelay;
    Refresh();
    currentPosition = startPositionWorld;
    // Every round begins with the block at its start, so a restart replays like the first round.
    lastProgress = 0.0f;
    if (engine::Transform* block = targetTransform.Get()) block->SetPosition(currentPosition);
}

void ZBForceTrap::FixedTick(ZBStep& step) {
    if (state == ZBForceTrapState::Froozen) return;
    time += step.deltaTime;
    if (time > loopTime) {
        // The remainder is kept, so the loop does not drift: 5.01 becomes 0.01.
        time -= loopTime;
        // Brings the block back before SetState measures the next leg from currentPosition.
        TryMoveTo(0.0f);
        SetState(ZBForceTrapState::WaitingAtStart);
    }
    float progress = 0.0f;
    ZBForceTrapState next = ZBForceTrapState::WaitingAtStart;
    if (time <= 0.0f) {
        progress = 0.0f;
    } else if (time < movementTime) {
        next = ZBForceTrapState::Running;
        progress = movementCurve.Evaluate(time / movementTime);
    } else if (time < waitTimeFromStart) {
        next = ZBForceTrapState::WaitingAtEnd;
        progress = 1.0f;
    } else if (time < returnTimeFromStart) {
        // At clock 2.5 with the default times the curve is read at (2.5 - 3) / (2 - 3) = 0.5. A
        // zero returnTime skips this branch, so the divisor is not zero here.
        next = ZBForceTrapState::Returning;
        // Read from 1 down to 0 over the way back.
        progress = returnCurve.Evaluate((time - returnTimeFromStart) / (waitTimeFromStart - returnTimeFromStart));
    }
    TryMoveTo(progress);
    SetState(next);
}

void ZBForceTrap::SetState(ZBForceTrapState newState) {
    if (newState == state) return;
    state = newState;
    // Each leg covers the distance actually left, from where the block really is.
    switch (newState) {
        case ZBForceTrapState::WaitingAtStart:
            currentStartPositionWorld = currentPosition;
            currentTargetPositionWorld = targetPositionWorld;
            RefreshIntervals();
            OnReturnEnd.Invoke();
            break;
        case ZBForceTrapState::Running:
            OnMovementStart.Invoke();
            break;
        case ZBForceTrapState::WaitingAtEnd:
            // A block held back by pawns returns only what it gained: 3 units of a 4 unit path
            // make a 3 unit way back.
            currentStartPositionWorld = startPositionWorld;
            currentTargetPositionWorld = currentPosition;
            RefreshIntervals();
            OnMovementEnd.Invoke();
            break;
        case ZBForceTrapState::Returning:
            OnReturnStart.Invoke();
            break;
        case ZBForceTrapState::Froozen:
            break;
    }
}

void ZBForceTrap::TryMoveTo(float newProgress) {
    if (newProgress == lastProgress) return;
    const float move = (newProgress - lastProgress) * distance;
    hits = 0;
    totalMass = 0.0f;
    engine::BoxCollider* box = target.Get();
    engine::Transform* block = targetTransform.Get();
    if (box && block && move != 0.0f) {
        const Vector3 centre = block->TransformPoint(box->center);
        const Vector3 half = Vector3::Scale(box->size, block->localScale()) * 0.5f;
        const Vector3 sweepDir = direction * (move > 0.0f ? 1.0f : -1.0f);
        hits = engine::Physics::BoxCastNonAlloc(centre, half, sweepDir, hitResults.data(), kMaxHits, block->rotation(),
                                                std::fabs(move), ZBLayer::PawnMask);
    }
    for (int i = 0; i < hits; ++i)
        if (const ZBPawn* pawn = hitResults[static_cast<size_t>(i)].collider->gameObject()->GetComponent<ZBPawn>())
            totalMass += pawn->mass;
    // With baseMass 300, 75 of mass in the way leaves 0.75 of the step, and 300 or more leaves
    // none.
    float factor = 1.0f - totalMass / baseMass;
    // Written as a negated test so that a NaN from 0 / 0 also ends as 0.
    if (!(factor > 0.0f)) factor = 0.0f;
    const Vector3 step = direction * move * factor;
    currentPosition += step;
    for (int i = 0; i < hits; ++i) {
        ZBPawn* pawn = hitResults[static_cast<size_t>(i)].collider->gameObject()->GetComponent<ZBPawn>();
        if (!pawn) continue;
        if (ZBPawnMovement* movement = pawn->movement.Get()) movement->impartedDeltaPosition = step;
        pawn->SetPhysicPosition(pawn->physicPosition() + step);
    }
    if (block) block->SetPosition(currentPosition);
    // Progress counts as used even when pawns took part of the step; the lost distance is not made
    // up later in the leg.
    lastProgress = newProgress;
}

void ZBForceTrap::FreezeForceTrap() {
    if (state == ZBForceTrapState::Froozen) return;
    previewsFroozenState = state;
    state = ZBForceTrapState::Froozen;
    OnFrozeStart.Invoke();
}

void ZBForceTrap::UnfreezeForceTrap() {
    if (state != ZBForceTrapState::Froozen) return;
    // Set directly, because SetState would raise the leg's event a second time and could measure
    // the leg anew.
    state = previewsFroozenState;
    OnFrozeEnd.Invoke();
}

Vector3 ZBForceTrap::TargetPoint() const {
    if (const engine::Transform* block = targetTransform.Get()) return block->position();
    return transform()->position();
}
