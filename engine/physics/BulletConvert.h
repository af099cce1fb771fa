#pragma once

// Engine-internal: conversions between our maths and Bullet's, and shape building.

#include <btBulletCollisionCommon.h>

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine::bullet {

inline btVector3 Bt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion Bt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(Bt(q), Bt(p)); }
inline Vector3 Vec(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion Quat(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }

// The Bullet shape of a collider, local to its pose, with no collision margin so faces
// sit exactly where the collider says. A triangle mesh keeps its triangles in meshOut.
// Null for a mesh without vertices or triangles.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, std::unique_ptr<btTriangleMesh>& meshOut);

}  // namespace engine::bullet
