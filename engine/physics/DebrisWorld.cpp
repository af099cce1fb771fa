/*
 * Runs a Bullet world for debris beside the simulation's own, in which bodies hit copies of nearby
 * colliders but not one another. Add builds a body around a collider's shape; Advance runs fixed
 * steps and writes the poses back to the transforms. Before each step CopyNearby brings in what
 * lies near the awake bodies, and after the stepping DropStaleCopies lets go of copies long
 * unseen. A single Impl, made on first use, holds the bodies, the copies and the time left over
 * between calls.
 */
#include "engine/physics/DebrisWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::Bt;
using bullet::Vec;

namespace {
constexpr int kMaxStepsPerAdvance = 24;  // a long frame drops time rather than spiralling
constexpr int kForgetAfterSteps = 480;  // a copied collider no body came near for two seconds
// One query copies at most this many colliders for a body.
constexpr int kNearbyCapacity = 64;
constexpr float kReach = 0.5f;          // how far past a body's bounds colliders are copied
// Contacts found this far apart: the simulation's shapes have none, which lets a thin item
// sink into the floor on landing before the solver pushes it out. A box keeps its size.
constexpr float kMargin = 0.01f;

// A shape that is not convex keeps the margin it was made with.
void GiveMargin(btCollisionShape& shape) {
    if (shape.isConvex()) shape.setMargin(kMargin);
}
}  // namespace

struct DebrisWorld::Impl {
    struct Body {
        Ref<Rigidbody> rb;
        uint32_t id = 0;
        int32_t layerMask = -1;
        std::unique_ptr<btTriangleMesh> mesh;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> body;
        btTransform toObject;  // from the body's frame (the shape's pose) to its object's
    };
    // A collider of the simulation's world, copied in as a fixed object where it last stood.
    struct Copy {
        Ref<Collider> collider;
        std::unique_ptr<btTriangleMesh> mesh;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;
        // The value of steps when a query last found the collider.
        uint64_t seen = 0;
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<Body> bodies;          // in join order
    std::map<uint32_t, Copy> copies;   // by collider instance id: steps in a stable order
    float accumulator = 0.0f;
    uint64_t steps = 0;

    Impl() {
        // Gravity is read once: a later change to Physics::gravity reaches this world only when it
        // is made anew after Reset.
        world.setGravity(Bt(Physics::gravity));
        world.getSolverInfo().m_numIterations = Physics::kSolverIterations;
    }
    // bodies and copies are declared after world and so are destroyed before it. They must be
    // taken out first, or the world would be left with dangling pointers.
    ~Impl() {
        for (Body& b : bodies) world.removeRigidBody(b.body.get());
        for (auto& [id, c] : copies) world.removeCollisionObject(c.object.get());
    }

    Body* Find(const Rigidbody& rb) {
        for (Body& b : bodies)
            if (b.id == rb.InstanceId() && b.rb.Get() == &rb) return &b;
        return nullptr;
    }

    // Grows the body's box by kReach plus the distance covered in span, so that a wall is in place
    // before the body gets there. At 10 metres per second and a span of 0.02 the reach is 0.5 +
    // 0.2 = 0.7.
    void CopyNearby(const Body& b, float span) {
        btVector3 lo, hi;
        b.body->getAabb(lo, hi);
        const float reach = kReach + b.body->getLinearVelocity().length() * span;
        const Vector3 centre = Vec((lo + hi) * 0.5f);
        const Vector3 half = Vec((hi - lo) * 0.5f) + Vector3(reach, reach, reach);
        std::array<Collider*, kNearbyCapacity> found{};
        int n = 0;
        {
            // Only reads: pushes no moved transform into the simulation's world.
            ScopedManualSync manual;
            n = Physics::OverlapBoxNonAlloc(centre, half, found.data(), kNearbyCapacity, Quaternion::identity,
                                            b.layerMask, QueryTriggerInteraction::Ignore);
        }
        for (int i = 0; i < n; ++i) {
            Collider* c = found[static_cast<size_t>(i)];
            // A new id gets an empty entry, whose empty Ref differs from c and so leads to the
            // copy being built below.
            Copy& copy = copies[c->InstanceId()];
            const ColliderShape s = c->WorldShape();
            if (copy.collider.Get() != c) {
                // The old object has to leave the world before the assignment frees it.
                if (copy.object) world.removeCollisionObject(copy.object.get());
                copy = Copy{};
                copy.collider = c;
                copy.shape = bullet::MakeShape(s, copy.mesh);
                // The entry stays without an object until DropStaleCopies erases it.
                if (!copy.shape) continue;
                GiveMargin(*copy.shape);
                copy.object = std::make_unique<btCollisionObject>();
                copy.object->setCollisionShape(copy.shape.get());
                copy.object->setFriction(0.7f);
                copy.object->setRestitution(0.2f);
                // Copies are in the static group and masked from it, so they are tested against
                // bodies and not against each other.
                world.addCollisionObject(copy.object.get(), btBroadphaseProxy::StaticFilter,
                                         btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            }
            if (!copy.object) continue;
            // The pose is refreshed at each find, while the shape keeps the size it had when
            // copied.
            copy.object->setWorldTransform(bullet::Pose(s.position, s.rotation));
            copy.seen = steps;
        }
    }

    void DropStaleCopies() {
        for (auto it = copies.begin(); it != copies.end();) {
            Copy& c = it->second;
            // A copy last seen at step 100 goes at the first check with steps at 581 or more.
            if (!c.collider.Get() || !c.object || steps - c.seen > kForgetAfterSteps) {
                if (c.object) world.removeCollisionObject(c.object.get());
                it = copies.erase(it);
            } else {
                ++it;
            }
        }
    }
};

namespace {
std::unique_ptr<DebrisWorld>& Slot() {
    static std::unique_ptr<DebrisWorld> world;
    return world;
}
}  // namespace

DebrisWorld::DebrisWorld() : impl_(std::make_unique<Impl>()) {}
DebrisWorld::~DebrisWorld() = default;

DebrisWorld& DebrisWorld::Instance() {
    if (!Slot()) Slot().reset(new DebrisWorld());
    return *Slot();
}
// Null before the first use and after Reset; asking does not make a world.
DebrisWorld* DebrisWorld::IfMade() { return Slot().get(); }
void DebrisWorld::Reset() { Slot().reset(); }

void DebrisWorld::Add(Rigidbody& rb, Collider& collider, int32_t layerMask) {
    // Adding a body twice keeps the first entry, with its shape and layer mask.
    if (impl_->Find(rb)) return;
    const ColliderShape s = collider.WorldShape();
    Impl::Body b;
    b.shape = bullet::MakeShape(s, b.mesh);
    if (!b.shape) return;
    GiveMargin(*b.shape);
    b.rb = &rb;
    b.id = rb.InstanceId();
    b.layerMask = layerMask;
    // The body's frame is the shape's centre, so it turns about its middle, not its pivot.
    const btTransform frame = bullet::Pose(s.position, s.rotation);
    const Transform* t = rb.transform();
    // The object's pose seen from the shape's frame, which Advance multiplies back on. For an
    // unrotated box centred 0.5 above its pivot this is an offset of -0.5 in y.
    b.toObject = frame.inverse() * bullet::Pose(t->position(), t->rotation());
    b.compound = std::make_unique<btCompoundShape>(false);
    // Bullet keeps bare pointers to both shapes, so Body owns them for as long as the rigid body
    // lives.
    b.compound->addChildShape(btTransform::getIdentity(), b.shape.get());
    // Bullet takes a mass of zero to mean a fixed body.
    const float mass = rb.mass > 0.0f ? rb.mass : 1.0f;
    btVector3 inertia(0, 0, 0);
    // Asked of the shape itself, since a compound only approximates its inertia from its bounding
    // box.
    b.shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
    info.m_startWorldTransform = frame;
    info.m_friction = 0.7f;
    info.m_rollingFriction = 0.02f;
    info.m_restitution = 0.2f;
    info.m_linearDamping = std::clamp(rb.drag * kStep, 0.0f, 1.0f);
    info.m_angularDamping = std::clamp(std::max(rb.angularDrag, 0.3f) * kStep * 10.0f, 0.0f, 1.0f);
    b.body = std::make_unique<btRigidBody>(info);
    // Thin items swept as spheres so a fast one cannot pass through a wall in one step.
    const float smallest = std::max(0.01f, std::min({s.halfExtents.x > 0 ? s.halfExtents.x : s.radius,
                                                     s.halfExtents.y > 0 ? s.halfExtents.y : s.radius,
                                                     s.halfExtents.z > 0 ? s.halfExtents.z : s.radius}));
    // Half extents (0.5, 0.02, 0.3) give a smallest of 0.02: the sweep starts once a step moves
    // the body more than 0.01.
    b.body->setCcdMotionThreshold(smallest * 0.5f);
    b.body->setCcdSweptSphereRadius(smallest);
    b.body->setSleepingThresholds(0.15f, 0.3f);
    // Bodies are masked to the static group alone, so pieces of debris pass through one another.
    impl_->world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::StaticFilter);
    // Has to follow addRigidBody, which gives the body the world's gravity.
    if (!rb.useGravity) b.body->setGravity(btVector3(0, 0, 0));
    // The vector may move its Body entries as it grows, but the Bullet objects stay put on the
    // heap, so the world's pointers hold.
    impl_->bodies.push_back(std::move(b));
    impl_->CopyNearby(impl_->bodies.back(), kStep);
}

void DebrisWorld::Remove(Rigidbody& rb) {
    auto& list = impl_->bodies;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->rb.Get() == &rb) {
            // Out of the world first, since the erase frees the body.
            impl_->world.removeRigidBody(it->body.get());
            list.erase(it);
            return;
        }
}

bool DebrisWorld::Contains(const Rigidbody& rb) const { return impl_->Find(rb) != nullptr; }
int DebrisWorld::BodyCount() const { return static_cast<int>(impl_->bodies.size()); }
uint64_t DebrisWorld::Steps() const { return impl_->steps; }

void DebrisWorld::AddExplosionImpulse(Rigidbody& rb, float force, const Vector3& centre, float radius,
                                      float upwardsModifier) {
    Impl::Body* b = impl_->Find(rb);
    if (!b) return;
    const btVector3 mid = b->body->getWorldTransform().getOrigin();
    const Vector3 middle = Vec(mid);
    const float distance = (middle - centre).magnitude();
    if (radius > 0.0f && distance > radius) return;
    // Falls off in a straight line: 2 metres away with a radius of 5 keeps 0.6 of the force. A
    // radius of zero or less means no limit and no falloff.
    const float scale = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Measured from a point upwardsModifier below the centre, which tilts the push upwards.
    Vector3 away = middle - (centre - Vector3::up * upwardsModifier);
    // A body sitting on that very point has no direction to be pushed in, so it goes up.
    away = away.sqrMagnitude() > 1e-8f ? away.normalized() : Vector3::up;
    // Struck where it faces the blast, so an off-centre blast also sets it turning.
    btVector3 lo, hi;
    b->body->getAabb(lo, hi);
    btVector3 at = Bt(centre);
    // The two calls clamp the blast's centre into the body's box, giving the box point nearest to
    // it; a centre already inside stays where it is.
    at.setMax(lo);
    at.setMin(hi);
    b->body->applyImpulse(Bt(away * (force * scale)), at - mid);
    // Bullet does not move a sleeping body, so it is woken to act on the impulse.
    b->body->activate(true);
}

void DebrisWorld::SetVelocity(Rigidbody& rb, const Vector3& velocity) {
    if (Impl::Body* b = impl_->Find(rb)) {
        b->body->setLinearVelocity(Bt(velocity));
        b->body->activate(true);
    }
}

Vector3 DebrisWorld::Velocity(const Rigidbody& rb) const {
    const Impl::Body* b = impl_->Find(rb);
    return b ? Vec(b->body->getLinearVelocity()) : Vector3::zero;
}

// False also for a body that is not in this world.
bool DebrisWorld::IsResting(const Rigidbody& rb) const {
    const Impl::Body* b = impl_->Find(rb);
    return b && !b->body->isActive();
}

void DebrisWorld::Advance(float dt) {
    Impl& w = *impl_;
    // A body whose object died or left goes with it.
    for (auto it = w.bodies.begin(); it != w.bodies.end();) {
        Rigidbody* rb = it->rb.Get();
        // Deactivating the object ends its debris for good: activating it again needs a new Add.
        if (!rb || !rb->gameObject() || !rb->gameObject()->activeInHierarchy()) {
            w.world.removeRigidBody(it->body.get());
            it = w.bodies.erase(it);
        } else {
            ++it;
        }
    }
    // Written as a negated comparison so that NaN is turned away along with zero and negatives.
    // The clearing above has run by then, even on a paused frame.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    w.accumulator = std::min(w.accumulator + dt, kStep * kMaxStepsPerAdvance);
    bool stepped = false;
    // Time short of a whole step stays in the accumulator for the next call.
    while (w.accumulator >= kStep) {
        w.accumulator -= kStep;
        // Sleeping bodies ask for no copies; one woken between calls has its surroundings copied
        // before it next moves.
        for (const Impl::Body& b : w.bodies)
            if (b.body->isActive()) w.CopyNearby(b, kStep);
        // With 0 substeps Bullet takes a single step of the time given and keeps no leftover time
        // of its own.
        w.world.stepSimulation(kStep, 0, kStep);
        ++w.steps;
        stepped = true;
    }
    if (!stepped) return;
    w.DropStaleCopies();
    for (const Impl::Body& b : w.bodies) {
        const btTransform pose = b.body->getWorldTransform() * b.toObject;
        // Sleeping bodies are written too, so a transform moved from outside is put back after the
        // next step. The clearing at the top has dropped entries whose Rigidbody is gone.
        b.rb->transform()->SetPositionAndRotation(Vec(pose.getOrigin()), bullet::Quat(pose.getRotation()));
    }
}

}  // namespace engine
