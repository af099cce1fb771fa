/*
 * Passes a component's velocities, forces, torques, sleep and inertia on to the Bullet body that
 * PhysicsWorld holds for it, looked up afresh on each call. Without a body, velocity and sleep
 * requests are kept in members and read back from there, while forces and torques are dropped. A
 * kinematic body is given none of these; it moves through a stored target pose instead. Position
 * and rotation come from the object's transform, not from Bullet.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/serialize/FieldVisitor.h"

namespace engine {

using bullet::Bt;
using bullet::Vec;

Rigidbody::~Rigidbody() { PhysicsWorld::Instance().Forget(*this); }

// Settings only: velocities, sleep state and a pending move target are not visited.
void Rigidbody::Fields(FieldVisitor& v) {
    ZB_FIELD(v, mass);
    ZB_FIELD(v, drag);
    ZB_FIELD(v, angularDrag);
    ZB_FIELD(v, centerOfMass);
    ZB_FIELD(v, isKinematic);
    ZB_FIELD(v, useGravity);
    ZB_FIELD(v, constraints);
    ZB_FIELD(v, presentationOnly);
}

// While a body exists its own velocity is the answer; velocity_ holds just the last value set,
// which gravity and contacts do not update.
Vector3 Rigidbody::velocity() const {
    const btRigidBody* b = PhysicsWorld::Instance().Body(*this);
    return b ? Vec(b->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    velocity_ = v;
    if (btRigidBody* b = PhysicsWorld::Instance().Body(*this); b && !isKinematic) {
        b->setLinearVelocity(Bt(v));
        // Setting a velocity does not wake a Bullet body, and one asleep is not integrated.
        b->activate();
    }
}

Vector3 Rigidbody::angularVelocity() const {
    const btRigidBody* b = PhysicsWorld::Instance().Body(*this);
    return b ? Vec(b->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    if (btRigidBody* b = PhysicsWorld::Instance().Body(*this); b && !isKinematic) {
        b->setAngularVelocity(Bt(w));
        b->activate();
    }
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* b = PhysicsWorld::Instance().Body(*this);
    if (!b || isKinematic) return;
    const btVector3 f = Bt(force);
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(f); break;
        // Bullet divides by mass again when it steps: mass 2 and acceleration 3 make force 6,
        // which yields 3.
        case ForceMode::Acceleration: b->applyCentralForce(f * mass); break;
        case ForceMode::Impulse: b->applyCentralImpulse(f); break;
        // Bullet's force and impulse calls apply the linear factor themselves but
        // setLinearVelocity does not, so it is multiplied in here: an axis with factor 0 gains no
        // speed.
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor()); break;
    }
    b->activate();
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    btRigidBody* b = PhysicsWorld::Instance().Body(*this);
    if (!b || isKinematic) return;
    // The lever arm runs from the centre of mass, not from position(): an arm of (1, 0, 0) and a
    // force of (0, 10, 0) give the torque (0, 0, 10).
    const btVector3 rel = Bt(position) - b->getCenterOfMassPosition();
    const btVector3 f = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? Bt(force) * mass : Bt(force);
    // Bullet's own off-centre calls scale the turn by the linear factor, so a body held in place
    // (a seesaw on its fulcrum) would never turn: the push and the turn go in apart.
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        b->applyCentralForce(f);
        b->applyTorque(rel.cross(f));
    } else {
        b->applyCentralImpulse(f);
        b->applyTorqueImpulse(rel.cross(f));
    }
    b->activate();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* b = PhysicsWorld::Instance().Body(*this);
    if (!b || isKinematic) return;
    const btVector3 t = Bt(torque);
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration: the world inertia times it.
            const btMatrix3x3& inv = b->getInvInertiaTensorWorld();
            // A zero determinant means some axis has no inverse inertia, so the matrix cannot be
            // inverted and mass stands in for the inertia.
            b->applyTorque(inv.determinant() != 0.0f ? inv.inverse() * t : t * mass);
            break;
        }
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor()); break;
    }
    b->activate();
}

void Rigidbody::Sleep() {
    sleeping_ = true;
    velocity_ = angularVelocity_ = Vector3::zero;
    if (btRigidBody* b = PhysicsWorld::Instance().Body(*this); b && !isKinematic) {
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    sleeping_ = false;
    if (btRigidBody* b = PhysicsWorld::Instance().Body(*this); b && !isKinematic) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* b = PhysicsWorld::Instance().Body(*this);
    if (!b) return sleeping_;
    // A body Bullet has merely marked as wanting deactivation still counts as awake.
    return !isKinematic && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::ResetInertiaTensor() {
    btRigidBody* b = PhysicsWorld::Instance().Body(*this);
    if (!b || isKinematic) return;
    auto* shape = static_cast<btCompoundShape*>(b->getCollisionShape());
    // Takes the mass Bullet holds, not the field: an inverse mass of 0.5 gives 2.
    const float m = 1.0f / b->getInvMass();
    // Kept when the compound has no child to derive an inertia from; mass 2 gives 0.2 on each
    // axis.
    btVector3 inertia = btVector3(1, 1, 1) * (0.1f * m);
    if (shape->getNumChildShapes() > 0) shape->calculateLocalInertia(m, inertia);
    b->setMassProps(m, inertia);
    // setMassProps changes the local inertia; this refreshes the world one, which AddTorque reads.
    b->updateInertiaTensor();
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!isKinematic) {
        transform()->SetPosition(p);  // the next sync teleports the body, keeping its velocity
        return;
    }
    // The first move call fills the other half of the target with the current pose. A later one
    // leaves it alone, so MovePosition and MoveRotation combine in either order.
    if (!hasMoveTarget_) moveRotation_ = rotation();
    hasMoveTarget_ = true;
    movePosition_ = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!isKinematic) {
        transform()->SetRotation(q);
        return;
    }
    if (!hasMoveTarget_) movePosition_ = position();
    hasMoveTarget_ = true;
    moveRotation_ = q;
}

ZB_REGISTER_COMPONENT(Rigidbody);

}  // namespace engine
