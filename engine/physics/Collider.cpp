/*
 * Turns a collider's fields and transform into a ColliderShape in world space and answers bounds
 * and nearest-point questions from it. For boxes, spheres and capsules SizedShape applies the
 * scale and WorldShape adds the pose; a mesh does both in WorldShape. The two queries switch on
 * the shape's kind and work it out afresh on each call, while the attached body is cached against
 * the hierarchy version.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Validation.h"

namespace engine {
namespace {

Vector3 Abs(const Vector3& s) { return {Mathf::Abs(s.x), Mathf::Abs(s.y), Mathf::Abs(s.z)}; }

// Projects p onto the line and clamps to the ends. From (0, 0, 0) to (0, 2, 0), the point (1, 3,
// 0) gives t = 6 / 4 = 1.5, clamped to 1, so the answer is b.
Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    // Equal ends would divide by zero below; a capsule whose halfSegment is 0 comes through here.
    if (len2 <= 0.0f) return a;
    const float t = Mathf::Clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// The nearest point of a solid sphere around c; p itself when inside.
Vector3 ClosestOnBall(const Vector3& c, float r, const Vector3& p) {
    const Vector3 d = p - c;
    const float m = d.magnitude();
    // Past this line m is greater than r, so for a radius of zero or more the division has a
    // nonzero divisor.
    if (m <= r) return p;
    return c + d * (r / m);
}

}  // namespace

// A direction other than 0 or 2 falls to up.
Vector3 ColliderShape::Axis() const {
    const Vector3 local = direction == 0 ? Vector3::right : direction == 2 ? Vector3::forward : Vector3::up;
    return rotation * local;
}

Collider::~Collider() { PhysicsWorld::Instance().Forget(*this); }

// Edit raises the write count even when the visitor changes nothing.
void Collider::FieldsBase(FieldVisitor& v) { v.Field("isTrigger", isTrigger.Edit()); }

Rigidbody* Collider::attachedRigidbody() const {
    // Asked for every moved collider every step: the parents are walked again only once the
    // hierarchy has changed somewhere.
    if (bodyVersion_ != GameObject::HierarchyVersion()) {
        // A null answer is cached too, so a static collider does not search its parents again
        // until the version moves on.
        body_ = gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
        bodyVersion_ = GameObject::HierarchyVersion();
    }
    return body_;
}

Bounds Collider::bounds() const {
    const ColliderShape s = WorldShape();
    Bounds b;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // Each rotated half edge adds its absolute share to every world axis. Half extents (1,
            // 1, 1) turned 45 degrees about y give extents of about 1.414 in x and z and 1 in y.
            const Vector3 ax = s.rotation * Vector3(s.halfExtents.x, 0, 0);
            const Vector3 ay = s.rotation * Vector3(0, s.halfExtents.y, 0);
            const Vector3 az = s.rotation * Vector3(0, 0, s.halfExtents.z);
            b.center = s.position;
            b.extents = {Mathf::Abs(ax.x) + Mathf::Abs(ay.x) + Mathf::Abs(az.x),
                         Mathf::Abs(ax.y) + Mathf::Abs(ay.y) + Mathf::Abs(az.y),
                         Mathf::Abs(ax.z) + Mathf::Abs(ay.z) + Mathf::Abs(az.z)};
            break;
        }
        case ColliderShape::Kind::Sphere:
            b.center = s.position;
            b.extents = {s.radius, s.radius, s.radius};
            break;
        case ColliderShape::Kind::Capsule: {
            // The box around the two end spheres: how far the centres reach along each world axis,
            // plus the radius.
            const Vector3 h = s.Axis() * s.halfSegment;
            b.center = s.position;
            b.extents = {Mathf::Abs(h.x) + s.radius, Mathf::Abs(h.y) + s.radius, Mathf::Abs(h.z) + s.radius};
            break;
        }
        case ColliderShape::Kind::ConvexMesh:
        case ColliderShape::Kind::TriangleMesh: {
            if (s.vertices.empty()) {
                b.center = s.position;
                break;
            }
            // Starts from the first vertex, not from zero, which would stretch the bounds of a
            // distant mesh to the origin. The empty case has to be gone by now.
            Vector3 lo = s.position + s.rotation * s.vertices[0], hi = lo;
            for (const Vector3& v : s.vertices) {
                const Vector3 w = s.position + s.rotation * v;
                lo = Vector3::Min(lo, w);
                hi = Vector3::Max(hi, w);
            }
            b.SetMinMax(lo, hi);
            break;
        }
    }
    return b;
}

Vector3 Collider::ClosestPoint(const Vector3& world) const {
    const ColliderShape s = WorldShape();
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // In the box's own frame the faces line up with the axes, so clamping each coordinate
            // gives the nearest point.
            const Quaternion inv = Quaternion::Inverse(s.rotation);
            const Vector3 local = inv * (world - s.position);
            const Vector3& e = s.halfExtents;
            // An inside point is returned as given, without the rounding of a trip through two
            // rotations.
            if (Mathf::Abs(local.x) <= e.x && Mathf::Abs(local.y) <= e.y && Mathf::Abs(local.z) <= e.z) return world;
            const Vector3 c(Mathf::Clamp(local.x, -e.x, e.x), Mathf::Clamp(local.y, -e.y, e.y),
                            Mathf::Clamp(local.z, -e.z, e.z));
            return s.position + s.rotation * c;
        }
        case ColliderShape::Kind::Sphere: return ClosestOnBall(s.position, s.radius, world);
        case ColliderShape::Kind::Capsule: {
            const Vector3 h = s.Axis() * s.halfSegment;
            // A capsule is all points within radius of its segment, so the nearest segment point
            // serves as the centre of a ball.
            const Vector3 c = ClosestOnSegment(s.position - h, s.position + h, world);
            return ClosestOnBall(c, s.radius, world);
        }
        case ColliderShape::Kind::ConvexMesh:
        // Both mesh kinds answer from their world-aligned bounds, not from their faces.
        case ColliderShape::Kind::TriangleMesh: return bounds().ClosestPoint(world);
    }
    return world;
}

void BoxCollider::Fields(FieldVisitor& v) {
    FieldsBase(v);
    v.Field("center", center.Edit());
    ZB_FIELD(v, size);
}

namespace {

// A negative length is refused and the value from before the read kept.
void RefuseNegative(ValidationContext& ctx, const char* field, float& value) {
    // NaN fails this comparison, so it is refused as well.
    if (value >= 0.0f) return;
    ctx.Reject(field, "must not be negative, got " + FieldNumber(value));
    ctx.Restore(field, value);
}

}  // namespace

void BoxCollider::Validate(ValidationContext& ctx) {
    if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
        ctx.Reject("size", "must not be negative");
        ctx.Restore("size", size);
    }
}

// The scale's sign is dropped: a size of 2 at scale -3 gives a half extent of 3.
ColliderShape BoxCollider::SizedShape(const Vector3& lossyScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    const Vector3 h = Vector3::Scale(size, Abs(lossyScale)) * 0.5f;
    s.halfExtents = {Mathf::Abs(h.x), Mathf::Abs(h.y), Mathf::Abs(h.z)};
    return s;
}

ColliderShape BoxCollider::WorldShape() const {
    ColliderShape s = SizedShape(transform()->lossyScale());
    s.position = transform()->TransformPoint(center);
    s.rotation = transform()->rotation();
    return s;
}

void SphereCollider::Fields(FieldVisitor& v) {
    FieldsBase(v);
    v.Field("center", center.Edit());
    ZB_FIELD(v, radius);
}

void SphereCollider::Validate(ValidationContext& ctx) {
    RefuseNegative(ctx, "radius", radius);
}

ColliderShape SphereCollider::SizedShape(const Vector3& lossyScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    const Vector3 k = Abs(lossyScale);
    // The shape stays round under uneven scale by taking the largest axis: radius 0.5 at scale (1,
    // 2, 3) gives 1.5.
    s.radius = Mathf::Abs(radius) * std::max({k.x, k.y, k.z});
    return s;
}

ColliderShape SphereCollider::WorldShape() const {
    ColliderShape s = SizedShape(transform()->lossyScale());
    s.position = transform()->TransformPoint(center);
    s.rotation = transform()->rotation();
    return s;
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    FieldsBase(v);
    v.Field("center", center.Edit());
    ZB_FIELD(v, radius);
    ZB_FIELD(v, height);
    ZB_FIELD(v, direction);
}

void CapsuleCollider::Validate(ValidationContext& ctx) {
    RefuseNegative(ctx, "radius", radius);
    RefuseNegative(ctx, "height", height);
}

ColliderShape CapsuleCollider::SizedShape(const Vector3& lossyScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    // Clamped because it is used as an index into k below.
    s.direction = std::clamp(direction, 0, 2);
    const Vector3 k = Abs(lossyScale);
    const float along = k[s.direction];
    // The two axes other than the capsule's own, wrapped by % 3: for direction 1 they are 2 and 0.
    const float across = std::max(k[(s.direction + 1) % 3], k[(s.direction + 2) % 3]);
    s.radius = Mathf::Abs(radius) * across;
    // The default height 2 and radius 0.5 at scale 1 give 1 - 0.5 = 0.5. A height below the
    // diameter gives 0, which leaves a sphere.
    s.halfSegment = std::max(0.0f, Mathf::Abs(height) * along * 0.5f - s.radius);
    return s;
}

ColliderShape CapsuleCollider::WorldShape() const {
    ColliderShape s = SizedShape(transform()->lossyScale());
    s.position = transform()->TransformPoint(center);
    s.rotation = transform()->rotation();
    return s;
}

void MeshCollider::Fields(FieldVisitor& v) {
    FieldsBase(v);
    ZB_FIELD(v, convex);
    ZB_FIELD(v, vertices);
    ZB_FIELD(v, triangles);
}

ColliderShape MeshCollider::WorldShape() const {
    ColliderShape s;
    s.kind = convex ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::TriangleMesh;
    s.position = transform()->position();
    s.rotation = transform()->rotation();
    const Vector3 k = transform()->lossyScale();
    s.vertices.reserve(vertices.size());
    // The scale keeps its sign here, unlike in the other shapes, so a negative axis mirrors the
    // mesh.
    for (const Vector3& v : vertices) s.vertices.push_back(Vector3::Scale(v, k));
    // Points at this collider's own list, so the shape must not be used after the collider is
    // gone.
    s.triangles = &triangles;
    return s;
}

ZB_REGISTER_COMPONENT(BoxCollider);
ZB_REGISTER_COMPONENT(SphereCollider);
ZB_REGISTER_COMPONENT(CapsuleCollider);
ZB_REGISTER_COMPONENT(MeshCollider);

}  // namespace engine
