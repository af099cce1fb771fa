#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryGrid.h"
#include "engine/physics/ShapeQueries.h"

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
class btRigidBody;

namespace engine {

class Collider;
class GameObject;
class Joint;
class Rigidbody;

// Engine-internal: the members of the one physics world in join order, and the Bullet
// worlds built from them. A static collider (no body) joins and leaves the built world on
// its own; a resized collider is refitted at the next sync (see Refit); any other change of
// membership or structure marks the world dirty, and the next query, step or body call
// rebuilds all of it in join order. Either way the world is a
// function of the changes made and their order, so runs that make the same changes stay
// bit-identical. A sync returns at once when no transform anywhere and no collider field
// (ColliderField) was written and no body field changed since the last one; otherwise it visits
// every collider but derives poses only for those whose transform chain changed.
// What the queries read of one built collider, kept flat by entry so that a query's narrow
// phase touches one small record per candidate. Poses are those of the query world.
struct QueryShape {
    enum class Kind : uint8_t { None, Round, Box, Bullet };
    Kind kind = Kind::None;
    Collider* collider = nullptr;
    GameObject* owner = nullptr;          // the collider's object, one read nearer its layer
    btCollisionObject* object = nullptr;  // in the query world
    Vector3 lo, hi;                       // bounds, grown as the broadphase grows them
    uint64_t serial = 0;                  // new for every shape or pose the object takes
    shapes::Round round;
    shapes::Box box;
};

// Members in join order. Join ids only rise, so a member is found by a binary search; one
// that leaves is blanked, and the blanks are dropped at the next read or once they are half
// the list: members leaving in any order (a scene torn down) cost linear time, not quadratic.
template <class T>
class JoinList {
public:
    void Add(T* item, uint32_t id) {
        items_.push_back(item);
        ids_.push_back(id);
    }
    bool Remove(uint32_t id) {
        const auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
        if (it == ids_.end() || *it != id) return false;
        T*& item = items_[static_cast<size_t>(it - ids_.begin())];
        if (!item) return false;
        item = nullptr;
        if (++blanks_ * 2 > items_.size()) Compact();
        return true;
    }
    const std::vector<T*>& Items() const {
        Compact();
        return items_;
    }
    bool Empty() const { return items_.size() == blanks_; }
    void Clear() {
        items_.clear();
        ids_.clear();
        blanks_ = 0;
    }

private:
    void Compact() const {
        if (blanks_ == 0) return;
        size_t kept = 0;
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i]) {
                items_[kept] = items_[i];
                ids_[kept++] = ids_[i];
            }
        items_.resize(kept);
        ids_.resize(kept);
        blanks_ = 0;
    }

    mutable std::vector<T*> items_;
    mutable std::vector<uint32_t> ids_;
    mutable size_t blanks_ = 0;
};

class PhysicsWorld {
public:
    static PhysicsWorld& Instance();

    // Called from the lifecycle hook: re-checks every collider, body and joint in the subtree.
    void Refresh(GameObject& changed);
    void Forget(Collider& c);
    void Forget(Rigidbody& rb);
    void Forget(Joint& j);

    // Rebuilds when dirty. Every entry point calls it first.
    void Prepare();
    void MarkDirty() { dirty_ = true; }
    // A trigger against a sphere, capsule or box is tested in closed form (TriggerPairs.h);
    // off, from the next rebuild, every pair has Bullet's general test (to compare the two).
    void SetClosedFormTriggers(bool on) {
        closedFormTriggers_ = on;
        dirty_ = true;
    }
    void Rebuild();
    void Sync();
    void Step(float dt);

    // Built state, valid after Prepare().
    btCollisionWorld* QueryWorld();
    Collider* ColliderOf(const btCollisionObject* queryObject) const;
    int EntryOf(const btCollisionObject* queryObject) const;
    const QueryShape& Shape(int entry) const { return shapes_[static_cast<size_t>(entry)]; }
    // The entries with a query object, by their bounds as in shapes (the box gathers' broadphase).
    QueryGrid& Grid() { return grid_; }
    // The collider's own built shape (its current scale), or null when it is not built.
    const btCollisionShape* BuiltShape(const Collider& c) const;
    // Changes whenever what the query world holds or where changes: joins, leaves, moves, rebuilds.
    uint64_t Version() const { return version_; }
    // Like Version, for what the query world holds on the layers of a mask: it changes whenever
    // a collider on one of them joins, leaves or moves, and with every build. A layer changed in
    // place is not seen (nothing changes one after load).
    uint64_t LayersVersion(int32_t mask) const {
        auto bits = static_cast<uint32_t>(mask);
        uint64_t sum = builds_;
        // A wide mask (most callers take every layer but a few) sums the layers it leaves out.
        if (std::popcount(bits) > 16) {
            sum += allLayersVersion_;
            for (uint32_t out = ~bits; out != 0; out &= out - 1) sum -= layerVersions_[std::countr_zero(out)];
            return sum;
        }
        for (; bits != 0; bits &= bits - 1) sum += layerVersions_[std::countr_zero(bits)];
        return sum;
    }
    // Whole rebuilds so far (for benchmarks: a level should rarely need one).
    uint64_t Rebuilds() const { return rebuilds_; }
    btRigidBody* Body(const Rigidbody& rb);
    const std::vector<Collider*>& colliders() const { return colliders_.Items(); }
    const std::vector<Rigidbody*>& bodies() const { return bodies_.Items(); }

    void SetIgnored(const Collider& a, const Collider& b, bool ignore);
    bool IsIgnored(uint32_t instanceA, uint32_t instanceB) const;

    // Writes a body's pose to its transform and remembers it, so the next sync does not
    // take it for a teleport.
    void WriteBack(Rigidbody& rb);

private:
    struct Built;
    struct Pair {
        Ref<Collider> a, b;  // a joined first
        bool trigger = false;
        // Collisions only; normals point from b towards a.
        std::vector<Vector3> points, normals;
        std::vector<float> separations;
    };
    using PairKey = std::pair<uint32_t, uint32_t>;

    PhysicsWorld();
    ~PhysicsWorld();
    bool ShouldJoin(const Collider& c) const;
    bool ShouldJoin(const Rigidbody& rb) const;
    bool ShouldJoin(const Joint& j) const;
    void Join(Collider& c);
    void Join(Rigidbody& rb);
    void Join(Joint& j);
    void SaveBodies();
    void Build();
    void FillEntry(int entry, Collider& c);
    void JoinPending();
    bool LeaveStatic(Collider& c);
    void SyncStatic(int entry);
    // Whether a sync now would find nothing moved or changed since the last one.
    bool Unchanged() const;
    void SyncFollowers();
    // The resized colliders of rescaled_ in place; false when the world must be rebuilt.
    bool Refit();
    void OptimizeQueryTree();
    void MakeBody(int body);
    void FillShape(int entry);
    void RaiseEvents(const std::map<PairKey, Pair>& current, const std::vector<Vector3>& preVelocities);

    JoinList<Collider> colliders_;
    JoinList<Collider> pending_;  // joined since the world was built, not in it yet
    JoinList<Rigidbody> bodies_;
    JoinList<Joint> joints_;
    uint32_t nextColliderId_ = 1;
    uint32_t nextBodyId_ = 1;
    uint32_t nextJointId_ = 1;
    bool dirty_ = true;
    bool closedFormTriggers_ = true;
    std::unique_ptr<Built> built_;
    std::set<std::pair<uint32_t, uint32_t>> ignored_;  // instance ids, smaller first
    std::map<PairKey, Pair> lastPairs_;
    std::vector<int> changed_;  // Sync's scratch: entries whose transform chain moved
    std::vector<int> rescaled_; // Sync's scratch: entries whose scale changed
    std::vector<QueryShape> shapes_;  // by entry, as built
    QueryGrid grid_;                  // over shapes_' bounds
    uint64_t version_ = 1;
    uint64_t builds_ = 0;
    uint64_t layerVersions_[32] = {};
    uint64_t allLayersVersion_ = 0;  // the sum of layerVersions_
    void LayerTouched(const Collider& c);
    uint64_t rebuilds_ = 0;
    uint64_t syncedClock_ = 0;  // the transforms' change clock as the last full sync began
    uint64_t syncedFieldWrites_ = 0;  // ColliderFieldWrites::count then
};

}  // namespace engine
