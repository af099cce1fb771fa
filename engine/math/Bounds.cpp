#include "engine/math/Bounds.h"

namespace engine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    distance = 0.0f;
    const Vector3 lo = min(), hi = max();
    const Vector3& o = ray.origin();
    const Vector3& d = ray.direction();
    float tNear = Mathf::NegativeInfinity;
    float tFar = Mathf::Infinity;
    // Slab test. An axis the ray runs parallel to is handled apart: dividing by a
    // zero component would give inf - inf = NaN for an origin on the face.
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i];
        float t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2) {
            const float swap = t1;
            t1 = t2;
            t2 = swap;
        }
        tNear = Mathf::Max(tNear, t1);
        tFar = Mathf::Min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (tFar < 0.0f) return false;  // the whole box is behind the origin
    distance = Mathf::Max(tNear, 0.0f);
    return true;
}

}  // namespace engine
