/*
 * Drives test-scene bodies in two ways: the ragdoll classes write to their linked rigid bodies
 * when a caller asks, while the joint and the obstacle step from Update. Links that resolve to
 * null are skipped, so a partly filled set still works. The joint needs Awake before Step, since
 * its parent is found there and Step returns without one.
 */
#include "pawns/ZBPhysicsTestTools.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"

ZB_REGISTER_COMPONENT(RagdollManager);
ZB_REGISTER_COMPONENT(RigidbodyParts);
ZB_REGISTER_COMPONENT(CharacterConfigurableJoint);
ZB_REGISTER_COMPONENT(MoveObstacle);
ZB_REGISTER_COMPONENT(TestRagdoll);

using engine::Rigidbody;
using engine::Vector3;

void RagdollManager::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, rb); }

void RagdollManager::SetRagdollEnabled(bool newEnable) {
    for (const auto& ref : rb)
        if (Rigidbody* body = ref.Get()) body->isKinematic = !newEnable;
}

void RigidbodyParts::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, head);
    ZB_FIELD(v, chest);
    ZB_FIELD(v, rightArm);
    ZB_FIELD(v, leftArm);
    ZB_FIELD(v, rightLeg);
    ZB_FIELD(v, leftLeg);
}

template <class F> void RigidbodyParts::ForEach(F&& f) const {
    for (const auto* ref : {&head, &chest, &rightArm, &leftArm, &rightLeg, &leftLeg})
        if (Rigidbody* body = ref->Get()) f(*body);
}

void RigidbodyParts::SetKinematic(bool state) {
    ForEach([state](Rigidbody& body) { body.isKinematic = state; });
}

void RigidbodyParts::ChangeVelocity(const Vector3& velocity) {
    ForEach([&velocity](Rigidbody& body) { body.SetVelocity(velocity); });
}

void RigidbodyParts::AddExplosionForce(float force, const Vector3& position, float radious, float upModifier,
                                       engine::ForceMode mode) {
    // Only the direction uses this lowered point; the fade below measures from position itself.
    // With upModifier 1, a body 1 unit to the side at the same height is pushed along (1, 1), 45
    // degrees upwards.
    const Vector3 blast = position - Vector3(0, upModifier, 0);
    ForEach([&](Rigidbody& body) {
        const Vector3 at = body.position();
        const float distance = (at - position).magnitude();
        float fade = 1.0f;
        if (radious > 0.0f) {
            // This return leaves the lambda, so only this body is skipped. With radious 4, a body
            // at distance 1 gets 0.75 of the force.
            if (distance > radious) return;
            fade = 1.0f - distance / radious;
        }
        const Vector3 away = at - blast;
        // A body right on the blast point has no direction to fly in.
        if (away.sqrMagnitude() <= 1e-12f) return;
        body.AddForceAtPosition(away.normalized() * (force * fade), at, mode);
    });
}

void CharacterConfigurableJoint::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, thisRigidbody);
    ZB_FIELD(v, parentPosLastFrame);
}

void CharacterConfigurableJoint::Awake() {
    thisParent = transform()->parent();
    thisRigidbody = GetComponent<Rigidbody>();
}

void CharacterConfigurableJoint::Step() {
    if (!thisParent) return;
    const Vector3 now = thisParent->position();
    if (Rigidbody* body = thisRigidbody.Get()) body->AddForce((parentPosLastFrame - now) * 100.0f);
    // Stored even when the body is null, so a body linked later gets one step's move, not the
    // whole distance since.
    parentPosLastFrame = now;
}

void MoveObstacle::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, speed); }

// Scaling by deltaTime keeps the pace independent of frame rate: speed 3 over 0.02 seconds moves
// 0.06 units.
void MoveObstacle::Step(float deltaTime) { transform()->Translate(Vector3::forward * (speed * deltaTime), true); }

void MoveObstacle::Update() { Step(engine::Time::DeltaTime()); }
