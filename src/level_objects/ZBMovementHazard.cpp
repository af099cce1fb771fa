/*
 * Plays a list of moves one after another on a single transform. FixedTick adds the step's time to
 * a clock and hands it to the current move, which derives the position from that clock alone and
 * steps its own state towards endMovement. Init must come before Restart or FixedTick, because it
 * supplies the transform and the placed position they work with.
 */
#include "level_objects/ZBMovementHazard.h"

#include <string>

#include "core/ZBStep.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"

ZB_REGISTER_COMPONENT(ZBMovementHazard);

void MovementSteps::StartMovement(const engine::Vector3& from) {
    initialPosition = from;
    initialEvent.Invoke();
    state = movementState::toFinalPosition;
}

void MovementSteps::EvaluatePosition(float time, engine::Transform& objectToMove) {
    if (state == movementState::noMove) StartMovement(objectToMove.position());
    const engine::Transform* final = finalPoint.Get();
    if (!final) return;
    const engine::Vector3 to = final->position();
    if (state == movementState::toFinalPosition) {
        if (time < delayTime) return;
        const float t = (time - delayTime) / durationMovement;
        objectToMove.SetPosition(initialPosition + (to - initialPosition) * Movement.Evaluate(t));
        if (t >= 1.0f) state = pingPong ? movementState::toInitialPosition : movementState::endMovement;
    } else if (state == movementState::toInitialPosition) {
        // The clock keeps running from the move's start, so both earlier phases are subtracted:
        // with delay 0.5, duration 2 and middle delay 1, the way back begins at 3.5 and ends at
        // 5.5.
        const float back = time - delayTime - durationMovement;
        if (back < middleDelayTime) return;
        const float t = (back - middleDelayTime) / durationMovement;
        objectToMove.SetPosition(to + (initialPosition - to) * Movement.Evaluate(t));
        if (t >= 1.0f) state = movementState::endMovement;
    }
}

void ZBMovementHazard::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, Loop);
    ZB_FIELD(v, Movements);
}

void ZBMovementHazard::Validate(engine::ValidationContext& ctx) {
    // The negated test also catches NaN. EvaluatePosition divides by this duration, hence the
    // replacement of 1.
    for (size_t i = 0; i < Movements.size(); ++i)
        if (!(Movements[i].durationMovement > 0.0f)) {
            ctx.Reject("Movements[" + std::to_string(i) + "].durationMovement",
                       "must be above 0, got " + std::to_string(Movements[i].durationMovement));
            Movements[i].durationMovement = 1.0f;
        }
}

void ZBMovementHazard::Init() {
    transformReference = transform();
    placedPosition_ = transform()->position();
}

void ZBMovementHazard::Restart() {
    for (MovementSteps& move : Movements) move.Restart();
    idx = 0;
    currentTime = 0.0f;
    if (engine::Transform* moved = transformReference.Get()) moved->SetPosition(placedPosition_);
}

void ZBMovementHazard::FixedTick(ZBStep& step) {
    engine::Transform* moved = transformReference.Get();
    // Without Loop, idx stays at the list's size after the last move, so the hazard rests until
    // Restart.
    if (!moved || Movements.empty() || idx >= static_cast<int>(Movements.size())) return;
    MovementSteps& move = Movements[static_cast<size_t>(idx)];
    if (!move.isFinish()) {
        currentTime += step.deltaTime;
        move.EvaluatePosition(currentTime, *moved);
        return;
    }
    // Reset before idx moves on, so a looping list finds this move at noMove and takes a new start
    // position.
    move.Restart();
    ++idx;
    if (idx >= static_cast<int>(Movements.size()) && Loop) idx = 0;
    currentTime = 0.0f;
}
