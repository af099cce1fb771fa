#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Script.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerPairs.h"

namespace engine {

using bullet::Bt;
using bullet::Pose;
using bullet::Quat;
using bullet::Vec;

namespace bullet {

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, std::unique_ptr<btTriangleMesh>& meshOut) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(Bt(s.halfExtents));
            box->setMargin(0.0f);  // keeps the implicit half extents, so faces are exact
            return box;
        }
        // Spheres and capsules carry their radius as the margin: already exact.
        case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(s.radius);
        case ColliderShape::Kind::Capsule: {
            const float height = s.halfSegment * 2.0f;
            if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(s.radius, height);
            if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, height);
            return std::make_unique<btCapsuleShape>(s.radius, height);
        }
        case ColliderShape::Kind::ConvexMesh: {
            if (s.vertices.empty()) return nullptr;
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vector3& v : s.vertices) hull->addPoint(Bt(v), false);
            hull->recalcLocalAabb();
            hull->setMargin(0.0f);
            return hull;
        }
        case ColliderShape::Kind::TriangleMesh: {
            const auto& tris = *s.triangles;
            auto mesh = std::make_unique<btTriangleMesh>();
            const auto n = static_cast<int32_t>(s.vertices.size());
            for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                const int32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
                if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
                mesh->addTriangle(Bt(s.vertices[a]), Bt(s.vertices[b]), Bt(s.vertices[c]), true);
            }
            if (mesh->getNumTriangles() == 0) return nullptr;
            auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            shape->setMargin(0.0f);
            meshOut = std::move(mesh);
            return shape;
        }
    }
    return nullptr;
}

}  // namespace bullet

namespace {

constexpr int kLeavesPerPass = 32;

// What a Bullet object of the dynamics world stands for: the body it belongs to (-1 for
// static) and its colliders (entry indices; for a body, in compound child order).
struct ObjTag {
    int body = -1;
    std::vector<int> entries;
    std::vector<uint32_t> instances;
};

int Depth(const GameObject* go) {
    int d = 0;
    for (; go->parentObject(); go = go->parentObject()) ++d;
    return d;
}

// A collider's transform and its parents' as last synced. While every link is the same
// object with the same local values, the collider's pose, scale and body cannot have
// changed, so a sync skips it without deriving anything from the chain.
struct Stamp {
    const Transform* t;
    Vector3 pos;
    Quaternion rot;
    Vector3 scale;
};

// The chain's transforms side by side in the entry, for the usual short chain: every sync
// reads every collider's links, and so reads no more than the links' own stamps.
constexpr size_t kInlineLinks = 3;
struct Links {
    std::array<const Transform*, kInlineLinks> t{};
    uint32_t count = 0;  // past kInlineLinks, the stamps are read instead
};

void TakeStamps(const Transform* t, std::vector<Stamp>& out, Links& links) {
    out.clear();
    for (; t; t = t->parent()) out.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
    links.count = static_cast<uint32_t>(out.size());
    if (out.size() <= kInlineLinks)
        for (size_t i = 0; i < out.size(); ++i) links.t[i] = out[i].t;
}

// Whether a link of the chain as last synced was written since: cheaper than the chain's stamp,
// as it reads the links' stamps alone, not the objects that lead from one link to the next.
// A chain only changes shape by a move of one of its links, which stamps that link; read from
// the collider's own transform up, that link is met before the links it left, which may be gone.
bool ChainWritten(const Links& links, const std::vector<Stamp>& chain, uint64_t since) {
    if (links.count <= kInlineLinks) {
        for (uint32_t i = 0; i < links.count; ++i)
            if (links.t[i]->changeStamp() > since) return true;
        return false;
    }
    for (const Stamp& s : chain)
        if (s.t->changeStamp() > since) return true;
    return false;
}

bool StampsHold(const Transform* t, const std::vector<Stamp>& chain) {
    size_t k = 0;
    for (; t; t = t->parent(), ++k) {
        if (k == chain.size()) return false;
        const Stamp& s = chain[k];
        if (s.t != t || !(s.pos == t->localPosition()) || !(s.rot == t->localRotation()) ||
            !(s.scale == t->localScale()))
            return false;
    }
    return k == chain.size();
}


}  // namespace

namespace {

// Where a body's build puts it: from its transform as last written.
template <class Body>
btTransform BodyFrame(const Body& b) {
    return Pose(b.writtenPos + b.writtenRot * b.comOffset, b.writtenRot);
}

template <class Body>
btVector3 BodyInertia(const Body& b, float mass) {
    btVector3 inertia(0, 0, 0);
    if (b.rb->isKinematic) return inertia;
    if (b.compound->getNumChildShapes() > 0)
        b.compound->calculateLocalInertia(mass, inertia);
    else
        inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a 0.5 m ball
    return inertia;
}

// Bullet's solver skips a contact when neither body can move along any axis, and counts a body
// pinned in place but free to turn (a seesaw on its fulcrum) as one: it would swing through the
// blocks meant to stop it. Such a body gets its own mass back in the solver; its linear factor
// still keeps every impulse from moving it.
class PinnedBodiesSolver : public btSequentialImpulseConstraintSolver {
protected:
    void convertBodies(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& info) override {
        btSequentialImpulseConstraintSolver::convertBodies(bodies, numBodies, info);
        for (int i = 0; i < m_tmpSolverBodyPool.size(); ++i) {
            btSolverBody& s = m_tmpSolverBodyPool[i];
            const btRigidBody* rb = s.m_originalBody;
            if (rb && rb->getInvMass() > 0.0f && s.m_invMass.fuzzyZero() && !rb->getAngularFactor().fuzzyZero())
                s.m_invMass = btVector3(1, 1, 1) * rb->getInvMass();
        }
    }
};

// A static collider's object is placed only by the sync, which refits it then, so Bullet's own
// refit of every object, twice a step, finds its bounds as they were. For such an object, marked
// refitted, that refit is done as the library would do it for unchanged bounds: no tree or pair
// change, but the proxy goes to the broadphase's current stage list and the update is counted.
// Without it the unmoved proxies would age into the broadphase's fixed set, and the pairs, and
// their order, would come from another tree. Whatever places the object either refits it as
// Bullet would and marks it, or clears the mark, and the next refit is a real one.
constexpr int kRefitted = 1;

void MarkUnrefitted(btCollisionObject& o) { o.setUserIndex2(0); }
void MarkRefitted(btCollisionObject& o) { o.setUserIndex2(kRefitted); }

class StaticRefitWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        auto* bp = static_cast<btDbvtBroadphase*>(getBroadphase());
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
            const bool unchanged = o->getUserIndex2() == kRefitted && o->isStaticObject() &&
                                   o->getInternalType() == btCollisionObject::CO_COLLISION_OBJECT && proxy &&
                                   proxy->stage != btDbvtBroadphase::STAGECOUNT;
            if (!unchanged) {
                updateSingleAabb(o);
                if (o->isStaticObject() && o->getInternalType() == btCollisionObject::CO_COLLISION_OBJECT)
                    MarkRefitted(*o);
                continue;
            }
            ++bp->m_updates_call;
            Relink(*bp, *proxy);
        }
    }

private:
    // The library's own stage list moves: out of the list it is in, to the head of the current one.
    static void Relink(btDbvtBroadphase& bp, btDbvtProxy& proxy) {
        btDbvtProxy*& from = bp.m_stageRoots[proxy.stage];
        if (proxy.links[0]) proxy.links[0]->links[1] = proxy.links[1];
        else from = proxy.links[1];
        if (proxy.links[1]) proxy.links[1]->links[0] = proxy.links[0];
        btDbvtProxy*& to = bp.m_stageRoots[bp.m_stageCurrent];
        proxy.stage = bp.m_stageCurrent;
        proxy.links[0] = nullptr;
        proxy.links[1] = to;
        if (to) to->links[0] = &proxy;
        to = &proxy;
    }
};

}  // namespace

struct PhysicsWorld::Built {
    // A free slot has no collider. What every sync reads comes first; the Bullet objects
    // live on the heap, so entries move freely in their vector.
    struct Entry {
        // What every sync reads first, together.
        Collider* collider = nullptr;
        uint64_t chainStamp = 0;  // the transform's ChainChangeStamp() when chain was taken
        Links links;              // chain's transforms
        bool trigger = false;
        int body = -1;
        ColliderShape::Kind kind = ColliderShape::Kind::Box;
        Vector3 center;  // LocalCenter() as last synced
        std::vector<Stamp> chain;
        Vector3 pos, scale;
        Quaternion rot;
        // Declared before the objects that use them, so they go last.
        std::unique_ptr<btTriangleMesh> mesh;
        std::unique_ptr<btCollisionShape> ownedShape;
        btCollisionShape* shape = nullptr;
        std::unique_ptr<ObjTag> tag;  // what `own` stands for
        std::unique_ptr<btCollisionObject> query;
        std::unique_ptr<btCollisionObject> own;  // static object, or a trigger following its body
        btTransform local = btTransform::getIdentity();  // relative to the body's frame
    };
    struct Body {
        Rigidbody* rb = nullptr;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> body;
        ObjTag tag;
        Vector3 comOffset;  // centre of mass, local to the object with scale, unrotated
        Vector3 writtenPos;
        Quaternion writtenRot;
        // As built; a change asks for a rebuild.
        float mass = 0;
        bool kinematic = false, gravity = true;
        RigidbodyConstraints constraints = RigidbodyConstraints::None;
        Vector3 centerOfMass;
    };

    struct Filter : btOverlapFilterCallback {
        const PhysicsWorld* world = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const auto* t0 = static_cast<const ObjTag*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
            const auto* t1 = static_cast<const ObjTag*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
            if (!t0 || !t1 || t0->entries.empty() || t1->entries.empty()) return false;
            if (t0->body < 0 && t1->body < 0) return false;  // static against static
            if (t0->body == t1->body) return false;          // a body and its own triggers
            for (uint32_t a : t0->instances)
                for (uint32_t b : t1->instances)
                    if (world->IsIgnored(a, b)) return false;
            return true;
        }
    };

    // Kept across rebuilds: making its pools is most of a fresh world's cost, and nothing
    // built depends on which pool slots it is given.
    // The library's pools hold 4,096 contact manifolds and as many pair algorithms, 4.4 MB
    // made up front and written through; a level meets a few dozen pairs. Past the pool a
    // manifold or algorithm comes from the heap, and is the same object either way.
    static btDefaultCollisionConfiguration& SharedConfig() {
        static auto* config = [] {
            btDefaultCollisionConstructionInfo info;
            info.m_defaultMaxPersistentManifoldPoolSize = 64;
            info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
            return new btDefaultCollisionConfiguration(info);  // outlives every world
        }();
        return *config;
    }
    btCollisionConfiguration& config = SharedConfig();

    // Bullet's dispatchers outlive the worlds built on them: making one fills its tables of
    // pair tests, a quarter of a small level's rebuild. One that holds no manifold (every
    // pair and query of the last world gone) is what a fresh one would be; anything else, or
    // another choice of trigger test, gets fresh ones. Only while no world is built.
    struct Dispatchers {
        explicit Dispatchers(bool closedFormTriggers) : closedForm(closedFormTriggers) {
            if (closedForm) triggerPairs.Register(dispatcher);
        }
        bool closedForm;
        btCollisionDispatcher dispatcher{&SharedConfig()};
        bullet::TriggerPairs triggerPairs;
        btCollisionDispatcher queryDispatcher{&SharedConfig()};
    };
    static std::unique_ptr<Dispatchers>& Shared() {
        static auto* shared = new std::unique_ptr<Dispatchers>();  // outlives every world
        return *shared;
    }
    static void PrepareDispatchers(bool closedFormTriggers) {
        std::unique_ptr<Dispatchers>& d = Shared();
        if (!d || d->closedForm != closedFormTriggers || d->dispatcher.getNumManifolds() != 0 ||
            d->queryDispatcher.getNumManifolds() != 0)
            d = std::make_unique<Dispatchers>(closedFormTriggers);
    }
    btCollisionDispatcher& dispatcher = Shared()->dispatcher;
    bullet::TriggerPairs& triggerPairs = Shared()->triggerPairs;
    // On the heap: a refit swaps in a fresh one.
    std::unique_ptr<btDbvtBroadphase> broadphase = std::make_unique<btDbvtBroadphase>();
    PinnedBodiesSolver solver;
    StaticRefitWorld world{&dispatcher, broadphase.get(), &solver, &config};
    // Queries run on their own world: one object per collider, and no pairs at all.
    btCollisionDispatcher& queryDispatcher = Shared()->queryDispatcher;
    btNullPairCache nullPairs;
    btDbvtBroadphase queryBroadphase{&nullPairs};
    btCollisionWorld queryWorld{&queryDispatcher, &queryBroadphase, &config};
    Filter filter;

    // One per collider: in join order as built, then static colliders joining since take free
    // slots or go last.
    std::vector<Entry> entries;
    std::vector<int> freeEntries;  // last freed first
    std::vector<Body> bodies;    // one per body, in join order
    std::vector<int> writeOrder; // bodies, parents before children
    std::vector<int> followers;  // entries of triggers that follow their body
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;

    ~Built() {
        for (auto& c : constraints) world.removeConstraint(c.get());
        for (auto& b : bodies)
            if (b.body) world.removeRigidBody(b.body.get());
        for (auto& e : entries) {
            if (e.own) world.removeCollisionObject(e.own.get());
            if (e.query) queryWorld.removeCollisionObject(e.query.get());
        }
    }

    btTransform Frame(const Body& b) const { return b.body->getWorldTransform(); }
};

PhysicsWorld& PhysicsWorld::Instance() {
    // Never destroyed: colliders of static scenes may die after it at exit.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    Lifecycle::SetMembershipHook([](GameObject& changed) { Instance().Refresh(changed); });
}
PhysicsWorld::~PhysicsWorld() = default;

// The hook must be installed before any scene goes live.
[[maybe_unused]] static const bool zbPhysicsHookInstalled = (PhysicsWorld::Instance(), true);

bool PhysicsWorld::ShouldJoin(const Collider& c) const {
    if (!c.gameObject() || !c.enabled() || !c.gameObject()->activeInHierarchy()) return false;
    const Rigidbody* rb = c.attachedRigidbody();
    return !rb || !rb->presentationOnly;
}
bool PhysicsWorld::ShouldJoin(const Rigidbody& rb) const {
    return rb.gameObject() && !rb.presentationOnly && rb.gameObject()->activeInHierarchy();
}
bool PhysicsWorld::ShouldJoin(const Joint& j) const {
    return j.gameObject() && j.gameObject()->activeInHierarchy() && j.gameObject()->GetComponent<Rigidbody>();
}

void PhysicsWorld::Join(Collider& c) {
    c.creationId_ = nextColliderId_++;
    c.entry_ = -1;
    colliders_.Add(&c, c.creationId_);
    // Built at the next Prepare, once whoever added it has set its fields.
    pending_.Add(&c, c.creationId_);
}
void PhysicsWorld::Join(Rigidbody& rb) {
    rb.joinId_ = nextBodyId_++;
    rb.entry_ = -1;
    bodies_.Add(&rb, rb.joinId_);
}
void PhysicsWorld::Join(Joint& j) {
    j.joinId_ = nextJointId_++;
    joints_.Add(&j, j.joinId_);
}

void PhysicsWorld::Refresh(GameObject& changed) {
    changed.VisitDepthFirst(true, [&](const GameObject& go) {
        for (const auto& comp : go.components()) {
            if (auto* c = ComponentCast<Collider>(comp.get())) {
                // Static colliders join and leave the built world on their own (Forget and
                // Prepare); anything else marks it for a rebuild.
                const bool should = ShouldJoin(*c), is = c->creationId_ != 0;
                if (should && !is) Join(*c);
                if (!should && is) Forget(*c);
            } else if (auto* rb = ComponentCast<Rigidbody>(comp.get())) {
                const bool should = ShouldJoin(*rb), is = rb->joinId_ != 0;
                if (should && !is) Join(*rb);
                if (!should && is) Forget(*rb);
                if (should != is) dirty_ = true;
            } else if (auto* j = ComponentCast<Joint>(comp.get())) {
                const bool should = ShouldJoin(*j), is = j->joinId_ != 0;
                if (should && !is) Join(*j);
                if (!should && is) Forget(*j);
                if (should != is) dirty_ = true;
            }
        }
        return true;
    });
}

void PhysicsWorld::Forget(Collider& c) {
    if (c.creationId_ == 0) return;
    colliders_.Remove(c.creationId_);
    if (!pending_.Remove(c.creationId_) && !LeaveStatic(c)) dirty_ = true;
    c.creationId_ = 0;
    c.entry_ = -1;
}

void PhysicsWorld::Forget(Rigidbody& rb) {
    if (rb.joinId_ == 0) return;
    if (btRigidBody* body = built_ && rb.entry_ >= 0 ? built_->bodies[rb.entry_].body.get() : nullptr) {
        rb.velocity_ = Vec(body->getLinearVelocity());
        rb.angularVelocity_ = Vec(body->getAngularVelocity());
    }
    bodies_.Remove(rb.joinId_);
    rb.joinId_ = 0;
    rb.entry_ = -1;
    dirty_ = true;
}

void PhysicsWorld::Forget(Joint& j) {
    if (j.joinId_ == 0) return;
    joints_.Remove(j.joinId_);
    j.joinId_ = 0;
    dirty_ = true;
}

void PhysicsWorld::SetIgnored(const Collider& a, const Collider& b, bool ignore) {
    const uint32_t ia = a.InstanceId(), ib = b.InstanceId();
    const std::pair<uint32_t, uint32_t> key(std::min(ia, ib), std::max(ia, ib));
    const bool changed = ignore ? ignored_.insert(key).second : ignored_.erase(key) > 0;
    if (changed) dirty_ = true;  // pairs already in the broadphase must go
}

bool PhysicsWorld::IsIgnored(uint32_t a, uint32_t b) const {
    return !ignored_.empty() && ignored_.count({std::min(a, b), std::max(a, b)}) > 0;
}

void PhysicsWorld::Prepare() {
    if (!dirty_ && !pending_.Empty()) JoinPending();
    if (dirty_) Rebuild();
}

void PhysicsWorld::Rebuild() {
    ++rebuilds_;
    SaveBodies();
    built_.reset();
    Build();
}

void PhysicsWorld::SaveBodies() {
    if (!built_) return;
    for (Rigidbody* rb : bodies_.Items()) {
        if (rb->entry_ < 0) continue;
        const btRigidBody* body = built_->bodies[rb->entry_].body.get();
        rb->velocity_ = Vec(body->getLinearVelocity());
        rb->angularVelocity_ = Vec(body->getAngularVelocity());
        rb->sleeping_ = body->getActivationState() == ISLAND_SLEEPING;
        rb->entry_ = -1;
    }
}

btCollisionWorld* PhysicsWorld::QueryWorld() { return built_ ? &built_->queryWorld : nullptr; }

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* queryObject) const {
    return shapes_[static_cast<size_t>(queryObject->getUserIndex())].collider;
}

int PhysicsWorld::EntryOf(const btCollisionObject* queryObject) const { return queryObject->getUserIndex(); }

const btCollisionShape* PhysicsWorld::BuiltShape(const Collider& c) const {
    if (!built_ || c.entry_ < 0) return nullptr;
    const Built::Entry& e = built_->entries[c.entry_];
    return e.collider == &c ? e.shape : nullptr;
}

void PhysicsWorld::FillShape(int i) {
    const Built::Entry& e = built_->entries[i];
    QueryShape& q = shapes_[static_cast<size_t>(i)];
    q = QueryShape{};
    static uint64_t serials = 0;
    q.serial = ++serials;
    q.collider = e.collider;
    q.owner = e.collider ? e.collider->gameObject() : nullptr;
    q.object = e.query.get();
    if (!e.shape || !e.query) {
        grid_.Remove(i);
        return;
    }
    const btBroadphaseProxy* proxy = e.query->getBroadphaseHandle();
    q.lo = Vec(proxy->m_aabbMin);
    q.hi = Vec(proxy->m_aabbMax);
    grid_.Place(i, q.lo, q.hi);
    switch (e.shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            q.kind = QueryShape::Kind::Round;
            q.round = {e.pos, e.pos, static_cast<const btSphereShape*>(e.shape)->getRadius()};
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* c = static_cast<const btCapsuleShape*>(e.shape);
            const int up = c->getUpAxis();
            const Vector3 local = up == 0 ? Vector3::right : up == 2 ? Vector3::forward : Vector3::up;
            const Vector3 h = (e.rot * local) * c->getHalfHeight();
            q.kind = QueryShape::Kind::Round;
            q.round = {e.pos - h, e.pos + h, c->getRadius()};
            break;
        }
        case BOX_SHAPE_PROXYTYPE:
            q.kind = QueryShape::Kind::Box;
            q.box.center = e.pos;
            q.box.axis[0] = e.rot * Vector3::right;
            q.box.axis[1] = e.rot * Vector3::up;
            q.box.axis[2] = e.rot * Vector3::forward;
            q.box.half = Vec(static_cast<const btBoxShape*>(e.shape)->getHalfExtentsWithMargin());
            break;
        default: q.kind = QueryShape::Kind::Bullet; break;
    }
}

btRigidBody* PhysicsWorld::Body(const Rigidbody& rb) {
    Prepare();
    return rb.entry_ >= 0 ? built_->bodies[rb.entry_].body.get() : nullptr;
}

void PhysicsWorld::FillEntry(int i, Collider& c) {
    Built& w = *built_;
    Built::Entry& e = w.entries[i];
    c.entry_ = i;
    e.collider = &c;
    LayerTouched(c);
    e.trigger = c.isTrigger;
    const ColliderShape s = c.WorldShape();
    e.kind = s.kind;
    e.pos = s.position;
    e.rot = s.rotation;
    e.scale = c.transform()->lossyScale();
    TakeStamps(c.transform(), e.chain, e.links);
    e.chainStamp = c.transform()->ChainChangeStamp();
    e.center = c.LocalCenter();
    Rigidbody* rb = c.attachedRigidbody();
    e.body = rb && rb->entry_ >= 0 ? rb->entry_ : -1;
    e.ownedShape = bullet::MakeShape(s, e.mesh);
    e.shape = e.ownedShape.get();
    if (!e.shape) return;

    const btTransform pose = Pose(s.position, s.rotation);
    e.query = std::make_unique<btCollisionObject>();
    e.query->setCollisionShape(e.shape);
    e.query->setWorldTransform(pose);
    e.query->setUserIndex(i);
    w.queryWorld.addCollisionObject(e.query.get());
    FillShape(i);
    e.tag = std::make_unique<ObjTag>();
    e.tag->entries.push_back(i);
    e.tag->instances.push_back(c.InstanceId());
    if (e.body >= 0) return;  // the body's build places it
    e.own = std::make_unique<btCollisionObject>();
    e.own->setCollisionShape(e.shape);
    e.own->setWorldTransform(pose);
    e.own->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    e.own->setUserPointer(e.tag.get());
    w.world.addCollisionObject(e.own.get());
}

void PhysicsWorld::JoinPending() {
    for (Collider* c : pending_.Items()) {
        if (!built_ || c->attachedRigidbody()) {
            dirty_ = true;  // part of a body: the body is rebuilt with it
            return;
        }
    }
    Built& w = *built_;
    for (Collider* c : pending_.Items()) {
        int i;
        if (!w.freeEntries.empty()) {
            i = w.freeEntries.back();
            w.freeEntries.pop_back();
        } else {
            i = static_cast<int>(w.entries.size());
            w.entries.emplace_back();
            shapes_.emplace_back();
        }
        FillEntry(i, *c);
    }
    pending_.Clear();
    ++version_;
}

bool PhysicsWorld::LeaveStatic(Collider& c) {
    if (!built_ || dirty_ || c.entry_ < 0) return false;
    Built& w = *built_;
    Built::Entry& e = w.entries[c.entry_];
    if (e.collider != &c || e.body >= 0) return false;
    LayerTouched(c);
    if (e.own) w.world.removeCollisionObject(e.own.get());
    if (e.query) w.queryWorld.removeCollisionObject(e.query.get());
    e.own.reset();
    e.query.reset();
    e.ownedShape.reset();
    e.mesh.reset();
    e = Built::Entry{};
    shapes_[static_cast<size_t>(c.entry_)] = QueryShape{};
    grid_.Remove(c.entry_);
    w.freeEntries.push_back(c.entry_);
    ++version_;
    return true;
}

// A body as the build makes it, from its compound and its Rigidbody's saved state, added to
// the world.
void PhysicsWorld::MakeBody(int i) {
    Built& w = *built_;
    Built::Body& b = w.bodies[static_cast<size_t>(i)];
    Rigidbody* rb = b.rb;
    const float mass = rb->isKinematic ? 0.0f : std::max(rb->mass, 1e-7f);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), BodyInertia(b, mass));
    info.m_startWorldTransform = BodyFrame(b);
    b.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *b.body;
    body.setUserPointer(&b.tag);
    body.setDamping(0.0f, 0.0f);  // drag is ours, applied before each step
    const int c = rb->constraints;
    body.setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    if (!rb->useGravity) {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    if (rb->isKinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setLinearVelocity(Bt(rb->velocity_));
        body.setAngularVelocity(Bt(rb->angularVelocity_));
    }
    w.world.addRigidBody(&body);
    if (!rb->isKinematic && rb->sleeping_) body.setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::Build() {
    pending_.Clear();
    const std::vector<Collider*>& colliders = colliders_.Items();
    const std::vector<Rigidbody*>& bodies = bodies_.Items();
    Built::PrepareDispatchers(closedFormTriggers_);
    built_ = std::make_unique<Built>();
    Built& w = *built_;
    w.filter.world = this;
    w.world.getPairCache()->setOverlapFilterCallback(&w.filter);
    w.world.getSolverInfo().m_numIterations = Physics::kSolverIterations;
    w.world.setGravity(Bt(Physics::gravity));
    // Nothing pairs in the query world: leaf moves skip the search for new pairs.
    w.queryBroadphase.m_deferedcollide = true;
    ++version_;
    ++builds_;
    shapes_.assign(colliders.size(), QueryShape{});
    grid_.Clear();
    w.entries.resize(colliders.size());
    w.bodies.resize(bodies.size());

    for (size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody* rb = bodies[i];
        Built::Body& b = w.bodies[i];
        rb->entry_ = static_cast<int>(i);
        b.rb = rb;
        b.compound = std::make_unique<btCompoundShape>(false);
        b.tag.body = static_cast<int>(i);
        b.mass = rb->mass;
        b.kinematic = rb->isKinematic;
        b.gravity = rb->useGravity;
        b.constraints = rb->constraints;
        b.centerOfMass = rb->centerOfMass;
        Transform* t = rb->transform();
        b.comOffset = Vector3::Scale(rb->centerOfMass, t->lossyScale());
        b.writtenPos = t->position();
        b.writtenRot = t->rotation();
    }

    auto frameOf = [](const Built::Body& b) { return BodyFrame(b); };

    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider* c = colliders[i];
        Built::Entry& e = w.entries[i];
        FillEntry(static_cast<int>(i), *c);
        if (!e.shape || e.body < 0) continue;
        const btTransform pose = Pose(e.pos, e.rot);
        Built::Body& b = w.bodies[e.body];
        e.local = frameOf(b).inverse() * pose;
        e.tag->body = e.body;
        if (e.trigger) {
            // A trigger cannot be a compound child (no per-child response): it follows its body.
            e.own = std::make_unique<btCollisionObject>();
            e.own->setCollisionShape(e.shape);
            e.own->setWorldTransform(pose);
            e.own->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            e.own->setActivationState(DISABLE_DEACTIVATION);
            e.own->setUserPointer(e.tag.get());
            w.world.addCollisionObject(e.own.get());
            w.followers.push_back(static_cast<int>(i));
        } else if (e.kind == ColliderShape::Kind::TriangleMesh && !b.rb->isKinematic) {
            Log::Error("MeshCollider: a non-convex mesh cannot move with a dynamic Rigidbody; left out of it",
                       c->gameObject());
        } else {
            b.compound->addChildShape(e.local, e.shape);
            b.tag.entries.push_back(static_cast<int>(i));
            b.tag.instances.push_back(c->InstanceId());
        }
    }

    for (size_t i = 0; i < w.bodies.size(); ++i) MakeBody(static_cast<int>(i));

    w.writeOrder.resize(w.bodies.size());
    for (size_t i = 0; i < w.bodies.size(); ++i) w.writeOrder[i] = static_cast<int>(i);
    std::stable_sort(w.writeOrder.begin(), w.writeOrder.end(), [&](int a, int b) {
        return Depth(w.bodies[a].rb->gameObject()) < Depth(w.bodies[b].rb->gameObject());
    });

    for (Joint* j : joints_.Items()) {
        Rigidbody* rbA = j->gameObject()->GetComponent<Rigidbody>();
        Rigidbody* rbB = j->connectedBody.Get();
        if (!rbA || rbA->entry_ < 0 || (rbB && rbB->entry_ < 0) || rbA == rbB) continue;
        btRigidBody& a = *w.bodies[rbA->entry_].body;
        Transform* t = j->transform();
        Quaternion basis = Quaternion::identity;
        float twistSpan = 0, swing1 = 0, swing2 = 0;
        auto* cj = dynamic_cast<CharacterJoint*>(j);
        if (cj) {
            const Vector3 x = cj->axis.normalized();
            Vector3 z = Vector3::Cross(x, cj->swingAxis).normalized();
            if (z.sqrMagnitude() == 0.0f) z = Vector3::Cross(x, Vector3::up).normalized();
            const Vector3 y = Vector3::Cross(z, x);
            const float mid = (cj->lowTwistLimit + cj->highTwistLimit) * 0.5f;
            basis = Quaternion::FromBasis(x, y, z) * Quaternion::AngleAxis(mid, Vector3::right);
            twistSpan = Mathf::Abs(cj->highTwistLimit - cj->lowTwistLimit) * 0.5f * Mathf::Deg2Rad;
            swing1 = cj->swing1Limit * Mathf::Deg2Rad;
            swing2 = cj->swing2Limit * Mathf::Deg2Rad;
        }
        const btTransform world = Pose(t->TransformPoint(j->anchor), t->rotation() * basis);
        const btTransform inA = a.getWorldTransform().inverse() * world;
        btRigidBody& b = rbB ? *w.bodies[rbB->entry_].body : btTypedConstraint::getFixedBody();
        const btTransform inB = b.getWorldTransform().inverse() * world;
        std::unique_ptr<btTypedConstraint> constraint;
        if (cj) {
            auto cone = std::make_unique<btConeTwistConstraint>(a, b, inA, inB);
            // Bullet swings span1 about the frame's z and span2 about its y (our swing axis).
            cone->setLimit(swing2, swing1, twistSpan);
            constraint = std::move(cone);
        } else {
            constraint = std::make_unique<btFixedConstraint>(a, b, inA, inB);
        }
        w.world.addConstraint(constraint.get(), true);
        w.constraints.push_back(std::move(constraint));
    }
    w.queryBroadphase.optimize();  // inserted one by one in join order: balance it once
    dirty_ = false;
}

void PhysicsWorld::LayerTouched(const Collider& c) {
    if (const GameObject* go = c.gameObject()) {
        ++layerVersions_[static_cast<size_t>(go->layer & 31)];
        ++allLayersVersion_;
    }
}

void PhysicsWorld::SyncStatic(int i) {
    Built::Entry& e = built_->entries[i];
    const Transform* t = e.collider->transform();
    const Vector3 pos = t->TransformPoint(e.collider->LocalCenter());
    const Quaternion rot = t->rotation();
    if (pos == e.pos && rot == e.rot) return;
    e.pos = pos;
    e.rot = rot;
    const btTransform pose = Pose(pos, rot);
    if (e.query) {
        e.query->setWorldTransform(pose);
        built_->queryWorld.updateSingleAabb(e.query.get());
        FillShape(i);
        ++version_;
        LayerTouched(*e.collider);
    }
    if (e.own && e.body < 0) {
        e.own->setWorldTransform(pose);
        // Without a body, no pair forms and the world is not stepped: the bounds are left for the
        // next build or refit, which take them from the pose (a body joining rebuilds).
        if (built_->bodies.empty()) return;
        built_->world.updateSingleAabb(e.own.get());
        MarkRefitted(*e.own);  // Bullet's refits before the next move would find these bounds
    }
}

bool PhysicsWorld::Unchanged() const {
    if (Transform::LatestChangeStamp() != syncedClock_ || ColliderFieldWrites::count != syncedFieldWrites_)
        return false;
    for (const Built::Body& b : built_->bodies) {
        const Rigidbody& rb = *b.rb;
        if (rb.mass != b.mass || rb.isKinematic != b.kinematic || rb.useGravity != b.gravity ||
            rb.constraints != b.constraints || !(rb.centerOfMass == b.centerOfMass))
            return false;
    }
    return true;
}

void PhysicsWorld::SyncFollowers() {
    Built& w = *built_;
    for (int i : w.followers) {
        Built::Entry& e = w.entries[i];
        e.own->setWorldTransform(w.Frame(w.bodies[e.body]) * e.local);
        w.world.updateSingleAabb(e.own.get());
    }
}

void PhysicsWorld::Sync() {
    Prepare();
    Built& w = *built_;
    // No transform written and no collider or body field changed since the last sync: the walk
    // below would find nothing, and of all it does only the followers' refit is left to do.
    if (Unchanged()) {
        SyncFollowers();
        return;
    }
    // Taken before anything is read: a write from here on shows at the next sync.
    syncedClock_ = Transform::LatestChangeStamp();
    syncedFieldWrites_ = ColliderFieldWrites::count;
    // Structure first: anything that changes how the world is made up rebuilds it. Only the
    // colliders whose transform chain changed can have a new scale or body.
    changed_.clear();
    rescaled_.clear();
    for (size_t i = 0; i < w.entries.size(); ++i) {
        Built::Entry& e = w.entries[i];
        if (!e.collider) continue;
        if (e.trigger != e.collider->isTrigger) dirty_ = true;
        // Untouched since the last sync: nothing of the chain is read. Written with the same
        // values: the chain is compared, and holds.
        const bool written = ChainWritten(e.links, e.chain, e.chainStamp);
        const bool held = !written || StampsHold(e.collider->transform(), e.chain);
        if (held && e.collider->LocalCenter() == e.center) {
            if (written) e.chainStamp = e.collider->transform()->ChainChangeStamp();
            continue;
        }
        Rigidbody* rb = e.collider->attachedRigidbody();
        const int body = rb && rb->entry_ >= 0 ? rb->entry_ : -1;
        if (body != e.body) dirty_ = true;
        else if (!(e.collider->transform()->lossyScale() == e.scale)) rescaled_.push_back(static_cast<int>(i));
        changed_.push_back(static_cast<int>(i));
    }
    for (const Built::Body& b : w.bodies) {
        const Rigidbody& rb = *b.rb;
        if (rb.mass != b.mass || rb.isKinematic != b.kinematic || rb.useGravity != b.gravity ||
            rb.constraints != b.constraints || !(rb.centerOfMass == b.centerOfMass))
            dirty_ = true;
    }
    if (!dirty_ && !rescaled_.empty() && !Refit()) dirty_ = true;
    if (dirty_) {
        Rebuild();
        return;
    }
    if (!rescaled_.empty()) {
        OptimizeQueryTree();
        return;
    }
    for (Built::Body& b : w.bodies) {
        const Transform* t = b.rb->transform();
        const Vector3 pos = t->position();
        const Quaternion rot = t->rotation();
        if (pos == b.writtenPos && rot == b.writtenRot) continue;
        // Moved by hand: a teleport that keeps the velocity.
        b.writtenPos = pos;
        b.writtenRot = rot;
        const btTransform frame = Pose(pos + rot * b.comOffset, rot);
        b.body->setWorldTransform(frame);
        b.body->setInterpolationWorldTransform(frame);
        b.body->activate();
        w.world.updateSingleAabb(b.body.get());
    }
    SyncFollowers();
    for (int i : changed_) {
        SyncStatic(i);
        Built::Entry& e = w.entries[i];
        TakeStamps(e.collider->transform(), e.chain, e.links);
        e.chainStamp = e.collider->transform()->ChainChangeStamp();
        e.center = e.collider->LocalCenter();
    }
    if (!changed_.empty()) OptimizeQueryTree();
}

// Nothing ever collides the query world's tree, so Bullet never rebalances it: moved leaves
// are reinserted one by one, and a few rebalancing passes in proportion to the tree keep
// queries from slowing as it skews. The query answers never depend on the tree's shape.
void PhysicsWorld::OptimizeQueryTree() {
    btDbvt& tree = built_->queryBroadphase.m_sets[0];
    tree.optimizeIncremental(1 + tree.m_leaves / kLeavesPerPass);
}

// A rescaled collider without a rebuild. The replays were made with rebuilds, so this leaves
// the dynamics world as a fresh build would: every body made anew from its transform, a
// fresh broadphase filled in join order, so no contact cache or warm start survives and the
// pairs come in the same order. What it keeps are the costly parts that no step reads the
// history of: the other colliders' shapes and objects, the query world and its grid. False
// when it cannot (joints keep warm starts of their own): the caller rebuilds.
bool PhysicsWorld::Refit() {
    Built& w = *built_;
    if (!w.constraints.empty()) return false;
    for (int i : rescaled_) {
        const Built::Entry& e = w.entries[i];
        if (!e.shape || (e.body >= 0 && e.kind == ColliderShape::Kind::TriangleMesh)) return false;
    }
    // The old shapes outlive the pairs and bodies that point at them.
    std::vector<std::unique_ptr<btCollisionShape>> oldShapes;
    std::vector<std::unique_ptr<btTriangleMesh>> oldMeshes;
    std::vector<std::unique_ptr<btCompoundShape>> oldCompounds;
    for (int i : rescaled_) {
        Built::Entry& e = w.entries[i];
        const ColliderShape s = e.collider->WorldShape();
        std::unique_ptr<btTriangleMesh> mesh;
        std::unique_ptr<btCollisionShape> shape = bullet::MakeShape(s, mesh);
        if (!shape) return false;  // a rebuild drops everything done here
        oldShapes.push_back(std::move(e.ownedShape));
        oldMeshes.push_back(std::move(e.mesh));
        e.ownedShape = std::move(shape);
        e.mesh = std::move(mesh);
        e.shape = e.ownedShape.get();
        e.kind = s.kind;
        e.scale = e.collider->transform()->lossyScale();
        e.pos = s.position;
        e.rot = s.rotation;
        const btTransform pose = Pose(e.pos, e.rot);
        e.query->setCollisionShape(e.shape);
        e.query->setWorldTransform(pose);
        w.queryWorld.updateSingleAabb(e.query.get());
        LayerTouched(*e.collider);
        FillShape(i);
        if (e.own) {
            e.own->setCollisionShape(e.shape);
            e.own->setWorldTransform(pose);
            w.world.updateSingleAabb(e.own.get());
            MarkUnrefitted(*e.own);
        }
    }
    ++version_;
    for (int i : changed_) {
        SyncStatic(i);
        Built::Entry& e = w.entries[i];
        TakeStamps(e.collider->transform(), e.chain, e.links);
        e.chainStamp = e.collider->transform()->ChainChangeStamp();
        e.center = e.collider->LocalCenter();
    }
    // Out of the world, bodies saved as a rebuild saves them; their pairs and contacts go
    // with them. Then a fresh broadphase: the pairs a rebuild finds, and their order, come
    // from a tree built anew in join order.
    for (Built::Body& b : w.bodies) {
        Rigidbody& rb = *b.rb;
        rb.velocity_ = Vec(b.body->getLinearVelocity());
        rb.angularVelocity_ = Vec(b.body->getAngularVelocity());
        rb.sleeping_ = b.body->getActivationState() == ISLAND_SLEEPING;
        w.world.removeRigidBody(b.body.get());
    }
    for (Built::Entry& e : w.entries)
        if (e.own) w.world.removeCollisionObject(e.own.get());
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&w.filter);
    w.world.setBroadphase(broadphase.get());
    w.broadphase = std::move(broadphase);

    for (Built::Body& b : w.bodies) {
        Transform* t = b.rb->transform();
        b.comOffset = Vector3::Scale(b.rb->centerOfMass, t->lossyScale());
        b.writtenPos = t->position();
        b.writtenRot = t->rotation();
        oldCompounds.push_back(std::move(b.compound));
        b.compound = std::make_unique<btCompoundShape>(false);
    }
    for (Collider* c : colliders_.Items()) {
        if (c->entry_ < 0) continue;
        Built::Entry& e = w.entries[static_cast<size_t>(c->entry_)];
        if (!e.shape) continue;
        if (e.body >= 0) {
            Built::Body& b = w.bodies[static_cast<size_t>(e.body)];
            const btTransform pose = Pose(e.pos, e.rot);
            e.local = BodyFrame(b).inverse() * pose;
            if (e.trigger)
                e.own->setWorldTransform(pose);
            else if (e.kind != ColliderShape::Kind::TriangleMesh || b.rb->isKinematic)
                b.compound->addChildShape(e.local, e.shape);
        }
        if (e.own) {
            MarkUnrefitted(*e.own);
            w.world.addCollisionObject(e.own.get());
        }
    }
    for (size_t i = 0; i < w.bodies.size(); ++i) {
        std::unique_ptr<btRigidBody> old = std::move(w.bodies[i].body);
        MakeBody(static_cast<int>(i));
    }
    return true;
}

void PhysicsWorld::WriteBack(Rigidbody& rb) {
    Built::Body& b = built_->bodies[rb.entry_];
    const btTransform frame = b.body->getWorldTransform();
    const Quaternion rot = Quat(frame.getRotation());
    const Vector3 pos = Vec(frame.getOrigin()) - rot * b.comOffset;
    Transform* t = rb.transform();
    t->SetPositionAndRotation(pos, rot);
    b.writtenPos = t->position();
    b.writtenRot = t->rotation();
}

void PhysicsWorld::Step(float dt) {
    Sync();
    if (!(dt > 0.0f)) return;
    Built& w = *built_;
    // Static colliders pair only with bodies: without one the step finds no contact, and what it
    // would leave in the library's world is dropped by the rebuild a body's joining makes.
    if (w.bodies.empty()) {
        RaiseEvents({}, {});
        return;
    }
    std::vector<Vector3> pre(w.bodies.size());
    for (size_t i = 0; i < w.bodies.size(); ++i) {
        Built::Body& b = w.bodies[i];
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        if (rb.isKinematic) {
            if (rb.hasMoveTarget_) {
                // Bullet derives the kinematic velocity from this pose change over the step.
                body.setWorldTransform(Pose(rb.movePosition_ + rb.moveRotation_ * b.comOffset, rb.moveRotation_));
            }
        } else if (body.isActive()) {
            body.setLinearVelocity(body.getLinearVelocity() * std::max(0.0f, 1.0f - rb.drag * dt));
            body.setAngularVelocity(body.getAngularVelocity() * std::max(0.0f, 1.0f - rb.angularDrag * dt));
        }
        pre[i] = Vec(body.getLinearVelocity());
    }
    w.world.setGravity(Bt(Physics::gravity));
    w.world.stepSimulation(dt, 0, dt);
    for (int i : w.followers) {
        Built::Entry& e = w.entries[i];
        e.own->setWorldTransform(w.Frame(w.bodies[e.body]) * e.local);
    }
    // Contacts at the poses the step ended with, so triggers do not lag a step behind.
    w.triggerPairs.SetWanted(true);
    w.world.performDiscreteCollisionDetection();
    w.triggerPairs.SetWanted(false);

    for (int i : w.writeOrder) {
        Rigidbody& rb = *w.bodies[i].rb;
        if (!rb.isKinematic || rb.hasMoveTarget_) WriteBack(rb);
        rb.hasMoveTarget_ = false;
    }

    std::map<PairKey, Pair> current;
    const int manifolds = w.dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* man = w.dispatcher.getManifoldByIndexInternal(m);
        const auto* t0 = static_cast<const ObjTag*>(man->getBody0()->getUserPointer());
        const auto* t1 = static_cast<const ObjTag*>(man->getBody1()->getUserPointer());
        if (!t0 || !t1 || t0->entries.empty() || t1->entries.empty()) continue;
        auto resolve = [](const ObjTag* t, int index) {
            return t->entries.size() > 1 && index >= 0 && index < static_cast<int>(t->entries.size()) ? t->entries[index]
                                                                                                     : t->entries[0];
        };
        for (int k = 0; k < man->getNumContacts(); ++k) {
            const btManifoldPoint& pt = man->getContactPoint(k);
            Collider* c0 = w.entries[resolve(t0, pt.m_index0)].collider;
            Collider* c1 = w.entries[resolve(t1, pt.m_index1)].collider;
            const bool trigger = c0->isTrigger || c1->isTrigger;
            if (trigger && pt.getDistance() > 0.0f) continue;
            const bool firstIs0 = c0->creationId_ < c1->creationId_;
            Pair& p = current[firstIs0 ? PairKey{c0->creationId_, c1->creationId_} : PairKey{c1->creationId_, c0->creationId_}];
            p.a = firstIs0 ? c0 : c1;
            p.b = firstIs0 ? c1 : c0;
            p.trigger = trigger;
            if (!trigger) {
                const Vector3 n = Vec(pt.m_normalWorldOnB);  // from body1 towards body0
                p.points.push_back(Vec(pt.getPositionWorldOnB()));
                p.normals.push_back(firstIs0 ? n : -n);
                p.separations.push_back(pt.getDistance());
            }
        }
    }
    RaiseEvents(current, pre);
}

namespace {

// The scripts a collider's events go to: its object's, then its body's object's.
void CollectReceivers(Collider& c, std::vector<Ref<Script>>& out) {
    out.clear();
    auto add = [&](const GameObject* go) {
        for (const auto& comp : go->components())
            if (auto* s = ComponentCast<Script>(comp.get())) out.emplace_back(s);
    };
    add(c.gameObject());
    if (Rigidbody* rb = c.attachedRigidbody(); rb && rb->gameObject() != c.gameObject()) add(rb->gameObject());
}

}  // namespace

void PhysicsWorld::RaiseEvents(const std::map<PairKey, Pair>& currentIn, const std::vector<Vector3>& pre) {
    std::map<PairKey, Pair> previous = std::move(lastPairs_);
    lastPairs_ = currentIn;
    const std::map<PairKey, Pair>& current = lastPairs_;
    std::vector<Ref<Script>> receivers;
    // Both still in the world: a collider that left (disabled, destroyed) sends no exit.
    auto live = [](const Pair& p) {
        return p.a && p.b && p.a->creationId_ != 0 && p.b->creationId_ != 0;
    };
    auto sendBoth = [&](const Pair& p, auto&& call) {
        for (int side = 0; side < 2; ++side) {
            if (!live(p)) return;
            Collider& self = side == 0 ? *p.a : *p.b;
            Ref<Collider> other = side == 0 ? p.b : p.a;
            CollectReceivers(self, receivers);
            for (const Ref<Script>& r : receivers)
                if (Script* s = r.Get(); s && other) call(*s, *other.Get(), side);
        }
    };
    for (const auto& [key, p] : previous) {
        if (!p.trigger || current.count(key)) continue;
        sendBoth(p, [](Script& s, Collider& other, int) { s.OnTriggerExit(other); });
    }
    auto velocityOf = [&](Collider& c) {
        Rigidbody* rb = c.attachedRigidbody();
        return rb && rb->entry_ >= 0 && rb->entry_ < static_cast<int>(pre.size()) ? pre[rb->entry_] : Vector3::zero;
    };
    for (const auto& [key, p] : current) {
        const bool stays = previous.count(key) > 0;
        if (p.trigger) {
            if (stays)
                sendBoth(p, [](Script& s, Collider& other, int) { s.OnTriggerStay(other); });
            else
                sendBoth(p, [](Script& s, Collider& other, int) { s.OnTriggerEnter(other); });
            continue;
        }
        if (stays) continue;
        Collision collision[2];
        for (int side = 0; side < 2 && live(p); ++side) {
            Collider* self = side == 0 ? p.a.Get() : p.b.Get();
            Collider* other = side == 0 ? p.b.Get() : p.a.Get();
            Collision& c = collision[side];
            c.collider = other;
            c.rigidbody = other->attachedRigidbody();
            c.relativeVelocity = velocityOf(*other) - velocityOf(*self);
            for (size_t i = 0; i < p.points.size(); ++i)
                c.contacts.push_back({p.points[i], side == 0 ? p.normals[i] : -p.normals[i], self, other, p.separations[i]});
        }
        sendBoth(p, [&](Script& s, Collider&, int side) { s.OnCollisionEnter(collision[side]); });
    }
}

}  // namespace engine
