/*
 * Moves a target out and back between two points on a repeating clock. Refresh turns the phase
 * lengths into end times and the two local points into world positions; FixedTick advances the
 * clock, picks the phase from those times and places the target. SetState raises the matching
 * event on each change of phase.
 */
#include "level_objects/ZBLinearTrap.h"

#include <string>

#include "core/ZBStep.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Validation.h"
#include "pawns/ZBLifeController.h"

void ZBLinearTrap::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, target);
    ZB_FIELD(v, lifeController);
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
}

void ZBLinearTrap::Validate(engine::ValidationContext& ctx) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(loopTime >= 0.01f)) {
        ctx.Reject("loopTime", "must be at least 0.01, got " + std::to_string(loopTime));
        loopTime = 0.01f;
    }
    // The phases divide by their own length.
    if (!(movementTime > 0.0f)) {
        ctx.Reject("movementTime", "must be above 0, got " + std::to_string(movementTime));
        movementTime = 1.0f;
    }
    if (!(returnTime > 0.0f)) {
        ctx.Reject("returnTime", "must be above 0, got " + std::to_string(returnTime));
        returnTime = 1.0f;
    }
}

void ZBLinearTrap::Refresh() {
    // With movementTime 1, timeWaitAtTarget 0.5 and returnTime 2, the wait ends at 1.5 and the
    // return at 3.5. Changed timings or a moved trap take effect only after another Refresh.
    waitTimeFromStart = movementTime + timeWaitAtTarget;
    returnTimeFromStart = waitTimeFromStart + returnTime;
    startPositionWorld = transform()->TransformPoint(startPosition);
    targetPositionWorld = transform()->TransformPoint(targetPosition);
}

void ZBLinearTrap::Init() {
    if (ZBLifeController* life = lifeController.Get()) life->Init(nullptr);
    currentPosition = startPositionWorld;  // the one before this Refresh
    // Assigned directly, not through SetState, so a reset does not raise OnReturnEnd.
    state = ZBLinearTrapState::WaitingAtStart;
    // A delay of 2 starts the clock at -2, and the trap rests until it passes zero. Wrapping never
    // goes back below zero, so the delay applies once.
    time = -startDelay;
    Refresh();
}

void ZBLinearTrap::FixedTick(ZBStep& step) {
    if (ZBLifeController* life = lifeController.Get()) life->FixedTick(step);
    time += step.deltaTime;
    // Subtracting keeps the overshoot: with loopTime 4, a clock at 4.25 continues from 0.25, so
    // loops do not drift.
    if (time > loopTime) time -= loopTime;
    const engine::Vector3 span = targetPositionWorld - startPositionWorld;
    if (time <= 0.0f) {
        SetState(ZBLinearTrapState::WaitingAtStart);
        currentPosition = startPositionWorld;
    } else if (time < movementTime) {
        SetState(ZBLinearTrapState::Running);
        currentPosition = startPositionWorld + span * movementCurve.Evaluate(time / movementTime);
    } else if (time < waitTimeFromStart) {
        SetState(ZBLinearTrapState::WaitingAtEnd);
        currentPosition = targetPositionWorld;
    } else if (time < returnTimeFromStart) {
        SetState(ZBLinearTrapState::Returning);
        // With the times above, a clock at 2.5 gives (2.5 - 1.5) / 2 = 0.5.
        const float t = (time - waitTimeFromStart) / (returnTimeFromStart - waitTimeFromStart);
        currentPosition = targetPositionWorld - span * returnCurve.Evaluate(t);
    } else {
        // Rests for what remains of loopTime, with currentPosition left as the last step set it.
        SetState(ZBLinearTrapState::WaitingAtStart);
    }
    if (engine::Transform* moved = target.Get()) moved->SetPosition(currentPosition);
}

void ZBLinearTrap::SetState(ZBLinearTrapState newState) {
    // FixedTick calls this every step, so without this check the events would fire continuously.
    if (newState == state) return;
    // Stored before the event is raised, so listeners see the new state, though the target is
    // moved only after they return.
    state = newState;
    switch (newState) {
        case ZBLinearTrapState::WaitingAtStart:
            OnReturnEnd.Invoke();
            break;
        case ZBLinearTrapState::Running:
            OnMovementStart.Invoke();
            break;
        case ZBLinearTrapState::WaitingAtEnd:
            OnMovementEnd.Invoke();
            break;
        case ZBLinearTrapState::Returning:
            OnReturnStart.Invoke();
            break;
    }
}
