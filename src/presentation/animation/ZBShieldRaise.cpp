/*
 * Eases the shield between two local poses: Tick moves a linear amount toward 0 or 1, and Apply
 * turns it into a position and rotation.
 */
#include "presentation/animation/ZBShieldRaise.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBShieldRaise);

void ZBShieldRaise::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, loweredPosition);
    ZB_FIELD(v, loweredEuler);
    ZB_FIELD(v, raisedPosition);
    ZB_FIELD(v, raisedEuler);
    ZB_FIELD(v, raiseTime);
}

void ZBShieldRaise::Tick(bool raised, float deltaTime) {
    // A raiseTime of zero or less gives a full step, so the pose snaps and nothing divides by
    // zero. At 0.2 s, a 0.05 s frame adds 0.25.
    const float step = raiseTime > 0.0f ? deltaTime / raiseTime : 1.0f;
    const float target = raised ? 1.0f : 0.0f;
    // Exact comparison is enough because the clamps below end on exactly 0 or 1.
    if (amount_ == target) return;
    amount_ = raised ? std::min(1.0f, amount_ + step) : std::max(0.0f, amount_ - step);
    Apply();
}

void ZBShieldRaise::Lower() {
    amount_ = 0.0f;
    Apply();
}

// An amount of 0.25 gives t = 0.0625 * 2.5, about 0.156.
void ZBShieldRaise::Apply() {
    // Smoothstep: the shield starts and settles gently.
    const float t = amount_ * amount_ * (3.0f - 2.0f * amount_);
    engine::Transform* self = transform();
    self->SetLocalPosition(loweredPosition + (raisedPosition - loweredPosition) * t);
    self->SetLocalRotation(engine::Quaternion::Slerp(engine::Quaternion::Euler(loweredEuler),
                                                     engine::Quaternion::Euler(raisedEuler), t));
}
