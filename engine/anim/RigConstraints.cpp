/*
 * Adjusts a pose that already stands in the transforms. EvaluateAll goes through the live animated
 * components, and each enabled RigBuilder calls Apply on its enabled constraints in the order
 * gathered. Apply reads positions and rotations from the transforms and writes new rotations
 * straight back, so a later constraint works on what the earlier ones left.
 */
#include "engine/anim/RigConstraints.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/anim/AnimatedList.h"
#include "engine/math/Quaternion.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

namespace engine {
namespace {

constexpr float kEpsilon = 1e-5f;
constexpr float kRadToDeg = 57.29577951308232f;

// The angle (radians) opposite the side `opposite` in a triangle with the two other sides.
float InteriorAngle(float opposite, float side1, float side2) {
    // Law of cosines. Sides 3 and 4 with 5 opposite give 0, a right angle; with 8 opposite they
    // give -1.625, which the clamp turns into a straight joint where acos would return NaN.
    // Neither side may be zero.
    const float c = (side1 * side1 + side2 * side2 - opposite * opposite) / (2.0f * side1 * side2);
    return std::acos(std::clamp(c, -1.0f, 1.0f));
}

Vector3 AnyPerpendicular(const Vector3& v) {
    const Vector3 p = Vector3::Cross(v, Vector3::up);
    // A vector along up has a zero cross product with it, so right takes over there.
    return p.sqrMagnitude() > kEpsilon ? p : Vector3::Cross(v, Vector3::right);
}

}  // namespace

ZB_REGISTER_COMPONENT(TwoBoneIKConstraint);
ZB_REGISTER_COMPONENT(MultiAimConstraint);
ZB_REGISTER_COMPONENT(RigBuilder);

void RigConstraint::Fields(FieldVisitor& v) { ZB_FIELD(v, weight); }
void RigConstraint::SetWeight(float w) { weight = std::clamp(w, 0.0f, 1.0f); }
// Clamped again on reading, because weight is public and can be set without SetWeight.
float RigConstraint::clampedWeight() const { return std::clamp(weight, 0.0f, 1.0f); }

void TwoBoneIKConstraint::Fields(FieldVisitor& v) {
    RigConstraint::Fields(v);
    ZB_FIELD(v, root);
    ZB_FIELD(v, mid);
    ZB_FIELD(v, tip);
    ZB_FIELD(v, target);
    ZB_FIELD(v, hint);
    ZB_FIELD(v, targetPositionWeight);
    ZB_FIELD(v, targetRotationWeight);
    ZB_FIELD(v, hintWeight);
}

void TwoBoneIKConstraint::Apply() {
    const float w = clampedWeight();
    Transform* a = root.Get();
    Transform* b = mid.Get();
    Transform* c = tip.Get();
    Transform* goal = target.Get();
    if (w <= 0.0f || !a || !b || !c || !goal) return;
    const Vector3 pa = a->position();
    const Vector3 pb = b->position();
    const Vector3 pc = c->position();
    // The goal slides from the tip's present place toward the target: with both weights at 0.5 it
    // lies a quarter of the way.
    const Vector3 pt = pc + (goal->position() - pc) * (w * std::clamp(targetPositionWeight, 0.0f, 1.0f));
    const Vector3 ab = pb - pa;
    const Vector3 bc = pc - pb;
    const Vector3 at = pt - pa;
    const float abLen = ab.magnitude();
    const float bcLen = bc.magnitude();
    const float atLen = at.magnitude();
    // Zero-length bones would divide by zero in InteriorAngle, and a goal on the root gives no
    // direction to swing to.
    if (abLen < kEpsilon || bcLen < kEpsilon || atLen < kEpsilon) return;

    // Open or close the middle joint so that root to tip spans root to target (straight when the target is out of
    // reach), turning about the chain's bend normal.
    const float before = InteriorAngle((pc - pa).magnitude(), abLen, bcLen);
    const float after = InteriorAngle(atLen, abLen, bcLen);
    Vector3 axis = Vector3::Cross(ab, bc);
    // A straight chain has no bend normal, so the plane comes from the hint, then from the goal's
    // direction, and at last from any perpendicular.
    if (axis.sqrMagnitude() < kEpsilon && hint.Get()) axis = Vector3::Cross(hint->position() - pa, bc);
    if (axis.sqrMagnitude() < kEpsilon) axis = Vector3::Cross(at, bc);
    if (axis.sqrMagnitude() < kEpsilon) axis = AnyPerpendicular(bc);
    // A joint going from 120 to 90 degrees turns by +30 about the normal, which folds it further.
    // The tip must hang below mid, and mid below root, for these turns to carry it; its position
    // is read again afterwards for that reason.
    b->SetRotation(Quaternion::AngleAxis((before - after) * kRadToDeg, axis) * b->rotation());

    // Then swing the whole chain onto the target.
    a->SetRotation(Quaternion::FromToRotation(c->position() - pa, at) * a->rotation());

    // Roll it about root-to-target so that the middle joint goes toward the hint.
    const float hw = w * std::clamp(hintWeight, 0.0f, 1.0f);
    if (Transform* h = hint.Get(); h && hw > 0.0f) {
        const Vector3 ac = c->position() - pa;
        if (ac.sqrMagnitude() > kEpsilon) {
            const Vector3 n = ac.normalized();
            const Vector3 toMid = b->position() - pa;
            const Vector3 toHint = h->position() - pa;
            // Only the parts square to the root-to-tip line are compared, so the roll turns about
            // that line and leaves the tip where it is. With n (0, 1, 0), a toMid of (1, 2, 0)
            // becomes (1, 0, 0).
            const Vector3 midOff = toMid - n * Vector3::Dot(toMid, n);
            const Vector3 hintOff = toHint - n * Vector3::Dot(toHint, n);
            if (midOff.sqrMagnitude() > kEpsilon && hintOff.sqrMagnitude() > kEpsilon)
                a->SetRotation(
                    Quaternion::Slerp(Quaternion::identity, Quaternion::FromToRotation(midOff, hintOff), hw) *
                    a->rotation());
        }
    }
    const float rw = w * std::clamp(targetRotationWeight, 0.0f, 1.0f);
    // Comes last, since the turns of root and mid above also change the tip's rotation.
    if (rw > 0.0f) c->SetRotation(Quaternion::Slerp(c->rotation(), goal->rotation(), rw));
}

void MultiAimConstraint::Source::Fields(FieldVisitor& v) {
    ZB_FIELD(v, transform);
    ZB_FIELD(v, weight);
}

void MultiAimConstraint::Fields(FieldVisitor& v) {
    RigConstraint::Fields(v);
    ZB_FIELD(v, constrainedObject);
    ZB_FIELD(v, aimAxis);
    ZB_FIELD(v, sources);
}

void MultiAimConstraint::Apply() {
    const float w = clampedWeight();
    Transform* self = constrainedObject.Get();
    if (w <= 0.0f || !self || aimAxis.sqrMagnitude() < kEpsilon) return;
    const Vector3 p = self->position();
    const Vector3 axis = self->rotation() * aimAxis.normalized();
    // The sources' turns, blended by their weights.
    Quaternion sum(0, 0, 0, 0);
    float total = 0.0f;
    for (const Source& s : sources) {
        const Transform* t = s.transform.Get();
        if (!t || s.weight <= 0.0f) continue;
        const Vector3 d = t->position() - p;
        if (d.sqrMagnitude() < kEpsilon) continue;
        Quaternion q = Quaternion::FromToRotation(axis, d);
        // q and -q are the same turn; bringing each to w >= 0 keeps nearly equal turns from
        // cancelling in the sum.
        if (q.w < 0.0f) q = Quaternion(-q.x, -q.y, -q.z, -q.w);
        sum =
            Quaternion(sum.x + q.x * s.weight, sum.y + q.y * s.weight, sum.z + q.z * s.weight, sum.w + q.w * s.weight);
        total += s.weight;
    }
    if (total <= 0.0f) return;
    const Quaternion turn = sum.normalized();
    // Weights adding up to less than 1 turn only part of the way: a single source at 0.5 gives
    // half the turn. Above 1 they only set the sources' shares.
    self->SetRotation(Quaternion::Slerp(Quaternion::identity, turn, w * std::min(total, 1.0f)) * self->rotation());
}

void RigBuilder::Evaluate() {
    // The list is gathered again only when the hierarchy version has moved; gathered_ forces the
    // first gathering even if that version is still 0.
    if (!gathered_ || version_ != GameObject::HierarchyVersion()) {
        std::vector<RigConstraint*> found;
        GetComponentsInChildren(found);
        constraints_.assign(found.begin(), found.end());
        version_ = GameObject::HierarchyVersion();
        gathered_ = true;
    }
    // enabled() is asked on each run, so switching a constraint on or off needs no new gathering.
    for (const Ref<RigConstraint>& r : constraints_)
        if (RigConstraint* c = r.Get(); c && c->enabled()) c->Apply();
}

void RigBuilder::EvaluateAll() {
    for (Component* c : LiveAnimatedComponents())
        if (RigBuilder* r = ComponentCast<RigBuilder>(c); r && r->enabled()) r->Evaluate();
}

}  // namespace engine
