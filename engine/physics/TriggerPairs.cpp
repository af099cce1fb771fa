/*
 * Registers closed-form overlap tests with Bullet for seven ordered pairs of shape types. Register
 * keeps the configuration's own create function in each slot, and that slot later decides, pair by
 * pair, between it and TriggerAlgorithm. The algorithm turns both shapes into rounds or boxes at
 * their current poses and reports one contact point if they touch. The flag behind SetWanted is
 * shared by reference, so a change reaches pairs that already exist.
 */
#include "engine/physics/TriggerPairs.h"

#include <new>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeQueries.h"

namespace engine::bullet {

namespace {

// One such object in a pair is enough for CreateCollisionAlgorithm to pick the trigger test.
bool IsTrigger(const btCollisionObjectWrapper& w) {
    return (w.getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Leaves out untouched when it returns false. A sphere becomes a segment whose two ends coincide.
bool ToRound(const btCollisionObjectWrapper& w, shapes::Round& out) {
    const btCollisionShape* shape = w.getCollisionShape();
    const btTransform& t = w.getWorldTransform();
    const Vector3 o = Vec(t.getOrigin());
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            out = {o, o, static_cast<const btSphereShape*>(shape)->getRadius()};
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* c = static_cast<const btCapsuleShape*>(shape);
            // The basis column is the capsule's axis in world space. Unrotated at the origin with
            // up axis 1, half height 0.5 and radius 0.3, the ends are (0, -0.5, 0) and (0, 0.5,
            // 0), and the caps reach 0.8.
            const Vector3 h = Vec(t.getBasis().getColumn(c->getUpAxis())) * c->getHalfHeight();
            out = {o - h, o + h, c->getRadius()};
            return true;
        }
        default: return false;
    }
}

bool ToBox(const btCollisionObjectWrapper& w, shapes::Box& out) {
    const btCollisionShape* shape = w.getCollisionShape();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btTransform& t = w.getWorldTransform();
    out.center = Vec(t.getOrigin());
    for (int i = 0; i < 3; ++i) out.axis[i] = Vec(t.getBasis().getColumn(i));
    // Bullet stores box extents shrunk by the collision margin; adding it back gives the full
    // size.
    out.half = Vec(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
    return true;
}

// Touching counts, as for Bullet's contact at distance 0.
bool Touching(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b) {
    shapes::Round ra, rb;
    shapes::Box box, other;
    // ra and rb are filled only where their flag is true, so each branch below reads just what was
    // converted.
    const bool roundA = ToRound(a, ra), roundB = ToRound(b, rb);
    if (roundA && roundB) return shapes::Overlap(ra, rb);
    if (roundA && ToBox(b, box)) return shapes::Overlap(ra, box);
    if (roundB && ToBox(a, box)) return shapes::Overlap(rb, box);
    if (ToBox(a, box) && ToBox(b, other)) return shapes::Overlap(box, other);
    return false;  // not registered for any other type pair
}

class TriggerAlgorithm : public btCollisionAlgorithm {
public:
    // takeNow: Bullet's box pair takes its manifold as it is made, when the pair may collide;
    // its convex test takes it at the first test.
    TriggerAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const bool& wanted, bool takeNow,
                     const btCollisionObjectWrapper& body0, const btCollisionObjectWrapper& body1)
        : btCollisionAlgorithm(ci), wanted_(wanted), takeLater_(!takeNow) {
        // If the pair may not collide at this moment, a takeNow algorithm stays without a manifold
        // for good, since takeLater_ is false too.
        if (takeNow && m_dispatcher->needsCollision(body0.getCollisionObject(), body1.getCollisionObject()))
            manifold_ = m_dispatcher->getNewManifold(body0.getCollisionObject(), body1.getCollisionObject());
    }
    ~TriggerAlgorithm() override {
        // The manifold is always this algorithm's own, because pairs handed a shared one go to the
        // general test.
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo&, btManifoldResult* out) override {
        if (!manifold_ && takeLater_)
            manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
        if (!manifold_) return;
        out->setPersistentManifold(manifold_);
        // No history: the answer is this pass's poses alone.
        manifold_->clearManifold();
        // This comes after the clear, so an unwanted pass leaves the pair empty rather than with
        // old points, and skips the shape test.
        if (!wanted_ || !Touching(*body0, *body1)) return;
        // Where and how deep is never read for a trigger; the point is only "in". It sits a
        // unit deep so no refresh at these poses takes it for apart.
        const btVector3 up(0, 1, 0);
        out->addContactPoint(up, body1->getWorldTransform().getOrigin(), -1.0f);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // A fraction of 1 means no hit before the end of the step.
        return 1.0f;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

private:
    const bool& wanted_;
    const bool takeLater_;
    btPersistentManifold* manifold_ = nullptr;
};

}  // namespace

// The trigger flags are read only here, so a pair already made keeps its algorithm if an object's
// flag changes later.
btCollisionAlgorithm* TriggerPairs::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                         const btCollisionObjectWrapper* body0,
                                                                         const btCollisionObjectWrapper* body1) {
    // A pair handed a manifold to share is left to the general test, as is any pair that
    // responds.
    if (ci.m_manifold || (!IsTrigger(*body0) && !IsTrigger(*body1)))
        return general->CreateCollisionAlgorithm(ci, body0, body1);
    // Bullet runs the destructor itself and hands the memory back to the dispatcher, so it must
    // come from there and not from plain new.
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerAlgorithm));
    return new (mem) TriggerAlgorithm(ci, *wanted, takeNow, *body0, *body1);
}

void TriggerPairs::Register(btCollisionDispatcher& dispatcher) {
    // Bullet looks a pair up by ordered types, so mixed pairs appear both ways round. Sphere with
    // sphere and capsule with capsule are not listed and keep Bullet's test.
    static constexpr int kTypes[kTypePairs][2] = {
        {SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE},     {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE},
        {CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE},    {BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE},
        {SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}, {CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE},
        {BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE},
    };
    btCollisionConfiguration& config = *dispatcher.getCollisionConfiguration();
    for (int i = 0; i < kTypePairs; ++i) {
        CreateFunc& f = funcs_[i];
        // Read from the configuration, not the dispatcher's table, so a second Register would not
        // pick up this object's own function as the general one.
        f.general = config.getCollisionAlgorithmCreateFunc(kTypes[i][0], kTypes[i][1]);
        f.wanted = &wanted_;
        f.takeNow = kTypes[i][0] == BOX_SHAPE_PROXYTYPE && kTypes[i][1] == BOX_SHAPE_PROXYTYPE;
        dispatcher.registerCollisionCreateFunc(kTypes[i][0], kTypes[i][1], &f);
    }
}

}  // namespace engine::bullet
