#include "engine/core/WorldPose.h"

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Deeper chains than any rig go the plain way.
constexpr int kMaxDepth = 32;

// The parents, nearest first; -1 when the chain is deeper than kMaxDepth.
int ParentsOf(const Transform& t, const Transform* (&chain)[kMaxDepth]) {
    int n = 0;
    for (const Transform* a = t.parent(); a; a = a->parent()) {
        if (n == kMaxDepth) return -1;
        chain[n++] = a;
    }
    return n;
}

}  // namespace

// The same products in the same order as Transform's own walks: points go up from the
// nearest parent, rotations compose down from the root.
WorldPose WorldPoseOf(const Transform& t) {
    const Transform* chain[kMaxDepth];
    const int n = ParentsOf(t, chain);
    if (n < 0) return {t.position(), t.rotation()};
    Vector3 p = t.localPosition();
    for (int i = 0; i < n; ++i)
        p = chain[i]->localRotation() * Vector3::Scale(chain[i]->localScale(), p) + chain[i]->localPosition();
    if (n == 0) return {p, t.localRotation()};
    Quaternion q = chain[n - 1]->localRotation();
    for (int i = n - 2; i >= 0; --i) q = q * chain[i]->localRotation();
    return {p, q * t.localRotation()};
}

void SetWorldPose(Transform& t, const Vector3& position, const Quaternion& rotation) {
    const Transform* chain[kMaxDepth];
    const int n = ParentsOf(t, chain);
    if (n < 0) return t.SetPositionAndRotation(position, rotation);
    if (n == 0) {
        t.SetLocalPosition(position);
        t.SetLocalRotation(rotation);
        return;
    }
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    Vector3 x = position;
    Quaternion q = chain[n - 1]->localRotation();
    for (int i = n - 1; i >= 0; --i) {
        const Transform& a = *chain[i];
        const Vector3 v = Quaternion::Inverse(a.localRotation()) * (x - a.localPosition());
        const Vector3 s = a.localScale();
        x = Vector3(safeDiv(v.x, s.x), safeDiv(v.y, s.y), safeDiv(v.z, s.z));
        if (i < n - 1) q = q * a.localRotation();
    }
    t.SetLocalPosition(x);
    t.SetLocalRotation(Quaternion::Inverse(q) * rotation);
}

}  // namespace engine
