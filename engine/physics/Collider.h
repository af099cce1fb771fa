#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Slab.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

// A collider's shape in world space, the transform's lossy scale applied. Mesh vertices
// are relative to position and rotation.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, ConvexMesh, TriangleMesh };
    Kind kind = Kind::Box;
    Vector3 position;
    Quaternion rotation;
    Vector3 halfExtents;    // box
    float radius = 0.0f;    // sphere, capsule
    float halfSegment = 0;  // capsule: half the distance between the two sphere centres
    int direction = 1;      // capsule axis: 0 x, 1 y, 2 z
    std::vector<Vector3> vertices;
    const std::vector<int32_t>* triangles = nullptr;

    // The capsule's axis in world space (unit).
    Vector3 Axis() const;
};

// A collider field whose writes the physics world hears of: a sync finding no transform and no
// such field written since the last one has nothing to compare. Reads as the value.
struct ColliderFieldWrites {
    inline static uint64_t count = 0;
};
template <class T>
class ColliderField {
public:
    ColliderField() = default;
    ColliderField(const T& v) : v_(v) {}
    ColliderField(const ColliderField& o) : v_(o.v_) {}
    ColliderField& operator=(const T& v) {
        v_ = v;
        ++ColliderFieldWrites::count;
        return *this;
    }
    ColliderField& operator=(const ColliderField& o) { return *this = o.v_; }
    operator const T&() const { return v_; }
    const T& get() const { return v_; }
    // For a field visitor, which may write through it.
    T& Edit() {
        ++ColliderFieldWrites::count;
        return v_;
    }

private:
    T v_{};
};

// A shape on its object's layer that queries see and bodies collide with. It joins the
// physics world while enabled on an active object of a live scene. Without a Rigidbody on
// itself or a parent it is static; otherwise it is part of the nearest such body.
class Collider : public Behaviour {
    ZB_TYPE(Collider, Behaviour)
public:
    ColliderField<bool> isTrigger = false;

    ~Collider() override;

    // World-space axis-aligned bounds, computed from the shape (also while disabled).
    Bounds bounds() const;
    // The point of the collider nearest to world; world itself when inside. Triangle
    // meshes have no inside and answer with the nearest point of their bounds.
    Vector3 ClosestPoint(const Vector3& world) const;
    Rigidbody* attachedRigidbody() const;

    virtual ColliderShape WorldShape() const = 0;
    // WorldShape's kind and sizes at a lossy scale the caller already read, left unplaced:
    // for callers that place the shape at a pose of their own. Meshes give WorldShape whole.
    virtual ColliderShape SizedShape(const Vector3& /*lossyScale*/) const { return WorldShape(); }

    // Join order in the physics world (0 while not in it); ties between equal distances
    // are broken by it.
    uint32_t CreationOrder() const { return creationId_; }

    // The shape's centre relative to the object, before scale.
    virtual Vector3 LocalCenter() const { return Vector3::zero; }

protected:
    Collider() = default;
    void FieldsBase(FieldVisitor& v);

private:
    friend class PhysicsWorld;
    uint32_t creationId_ = 0;
    int entry_ = -1;  // index in the built world, -1 when not built
    mutable Rigidbody* body_ = nullptr;  // attachedRigidbody's answer while the hierarchy is unchanged
    mutable uint32_t bodyVersion_ = 0;
};

class BoxCollider final : public Collider {
    ZB_TYPE(BoxCollider, Collider)
public:
    ZB_SLAB_ALLOCATED(BoxCollider)
    ColliderField<Vector3> center;
    Vector3 LocalCenter() const override { return center; }
    Vector3 size = Vector3(1, 1, 1);
    void Fields(FieldVisitor& v) override;
    void Validate(ValidationContext& ctx) override;
    ColliderShape WorldShape() const override;
    ColliderShape SizedShape(const Vector3& lossyScale) const override;
};

class SphereCollider final : public Collider {
    ZB_TYPE(SphereCollider, Collider)
public:
    ZB_SLAB_ALLOCATED(SphereCollider)
    ColliderField<Vector3> center;
    Vector3 LocalCenter() const override { return center; }
    float radius = 0.5f;
    void Fields(FieldVisitor& v) override;
    void Validate(ValidationContext& ctx) override;
    ColliderShape WorldShape() const override;
    ColliderShape SizedShape(const Vector3& lossyScale) const override;
};

class CapsuleCollider final : public Collider {
    ZB_TYPE(CapsuleCollider, Collider)
public:
    ZB_SLAB_ALLOCATED(CapsuleCollider)
    ColliderField<Vector3> center;
    Vector3 LocalCenter() const override { return center; }
    float radius = 0.5f;
    float height = 2.0f;  // end to end, at least twice the radius
    int direction = 1;    // 0 x, 1 y, 2 z
    void Fields(FieldVisitor& v) override;
    void Validate(ValidationContext& ctx) override;
    ColliderShape WorldShape() const override;
    ColliderShape SizedShape(const Vector3& lossyScale) const override;
};

// A static triangle mesh (ramps, walls), or its convex hull when convex. A non-convex
// mesh under a non-kinematic Rigidbody cannot be simulated and is left out of the body.
class MeshCollider final : public Collider {
    ZB_TYPE(MeshCollider, Collider)
public:
    bool convex = false;
    std::vector<Vector3> vertices;
    std::vector<int32_t> triangles;  // three vertex indices per triangle
    void Fields(FieldVisitor& v) override;
    ColliderShape WorldShape() const override;
};

}  // namespace engine
