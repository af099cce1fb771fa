/*
 * Each class here does its work in Update and shares no state with the others. The mover steps an
 * object toward one of two points and swaps goals on arrival, the spinner turns its own transform,
 * and the last switches an object off once its timer runs out.
 */
#include "level_objects/ZBLevelDecor.h"

#include "engine/serialize/Register.h"
#include "engine/time/Time.h"

ZB_REGISTER_COMPONENT(ZBMovementDecor);
ZB_REGISTER_COMPONENT(Rotate);
ZB_REGISTER_COMPONENT(ZBDeactiveAfterTime);

namespace {

constexpr float kArrived = 0.01f;
constexpr float kVfxScale = 6.0f;

}  // namespace

void ZBMovementDecor::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, startPoint);
    ZB_FIELD(v, endPoint);
    ZB_FIELD(v, objectToMove);
    ZB_FIELD(v, vfxObject);
    ZB_FIELD(v, maxSpeedMovement);
    ZB_FIELD(v, reachEndPoint);
}

void ZBMovementDecor::Update() {
    engine::GameObject* mover = objectToMove.Get();
    const engine::Transform* target = reachEndPoint ? startPoint.Get() : endPoint.Get();
    if (!mover || !target) return;
    engine::Transform* t = mover->transform();
    // Read anew each frame, so a point that itself moves is followed.
    const engine::Vector3 goal = target->position();
    t->SetPosition(engine::Vector3::MoveTowards(t->position(), goal, maxSpeedMovement * engine::Time::DeltaTime()));
    if ((t->position() - goal).magnitude() >= kArrived) return;
    reachEndPoint = !reachEndPoint;
    // Mirrored on the way back from the end point.
    const float side = reachEndPoint ? -1.0f : 1.0f;
    // The scale is overwritten, not multiplied, so the mover ends up at size 1 whatever it had
    // before.
    t->SetLocalScale({side, 1.0f, 1.0f});
    if (engine::GameObject* vfx = vfxObject.Get())
        vfx->transform()->SetLocalScale({side * kVfxScale, kVfxScale, kVfxScale});
}

void Rotate::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, speed); }

void Rotate::Update() { transform()->Rotate({0.0f, speed, 0.0f}, false); }

void ZBDeactiveAfterTime::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, timer);
    ZB_FIELD(v, lifeTime);
    ZB_FIELD(v, targetObject);
}

void ZBDeactiveAfterTime::Update() {
    timer += engine::Time::DeltaTime();
    if (timer < lifeTime) return;
    // With a separate target this script keeps running, so counting from zero switches that target
    // off again after each further lifeTime.
    timer = 0.0f;
    engine::GameObject* target = targetObject ? targetObject.Get() : gameObject();
    if (target) target->SetActive(false);
}
