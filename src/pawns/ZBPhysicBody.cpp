/*
 * Moves a rigidbody by forces queued between steps. FixedTick sums what ApplyForce collected,
 * pushes the body if the sum is strong enough, otherwise lets the last push fade, and then empties
 * the queue. A body left alone long enough can be drawn back to the pose Init recorded, and one in
 * water gets an uplift worked out for its collider shape. Init must run before Restart, which goes
 * back to the locks and pose saved there. OnValidate measures the size and volume that floating
 * relies on.
 */
#include "pawns/ZBPhysicBody.h"

#include <algorithm>
#include <cmath>

#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugDraw.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "level_objects/ZBWater.h"
#include "pawns/ZBTarget.h"

ZB_REGISTER_COMPONENT(ZBPhysicBody);

using engine::Vector3;

namespace {

// The column is a local axis in world space with its scale still in its length, so local offsets
// multiplied by it become world offsets.
Vector3 Column(const engine::Matrix4x4& m, int i) {
    const engine::Vector4 c = m.GetColumn(i);
    return {c.x, c.y, c.z};
}

// 0.05..10 onto 0.2..1, deliberately not clamped: far bodies come back harder than 1.
float ComeBackRate(float x) { return (x - 0.05f) / (10.0f - 0.05f) * (1.0f - 0.2f) + 0.2f; }

}  // namespace

void ZBPhysicBody::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, targetComp);
    ZB_FIELD(v, rBody);
    ZB_FIELD(v, bodyCollider);
    ZB_FIELD(v, mass);
    ZB_FIELD(v, drag);
    ZB_FIELD(v, angularDrag);
    ZB_FIELD(v, minForceToMove);
    ZB_FIELD(v, moveAtConstantForce);
    ZB_FIELD(v, constantForceToApply);
    ZB_FIELD(v, minForceTreshold);
    ZB_FIELD(v, deaccelForceAfterNoPush);
    ZB_FIELD(v, forcesStorySteps);
    ZB_FIELD(v, changeCenterOfMass);
    ZB_FIELD(v, centerOfMass);
    ZB_FIELD(v, freezePosition);
    ZB_FIELD(v, freezeRotation);
    ZB_FIELD(v, tryToComeBackToOriginalPosition);
    ZB_FIELD(v, comeBackDeadTime);
    ZB_FIELD(v, comeBackToPosition);
    ZB_FIELD(v, comeBackSpeed);
    ZB_FIELD(v, comeBackToRotation);
    ZB_FIELD(v, comeBackRotationSpeed);
    ZB_FIELD(v, autoReset);
    ZB_FIELD(v, maxAcceptanceAngleForPushers);
    ZB_FIELD(v, volume);
    ZB_FIELD(v, fullSize);
    ZB_FIELD(v, calculateDensity);
    ZB_FIELD(v, density);
    ZB_FIELD(v, disableBuoyancy);
    ZB_FIELD(v, buoyancySampleDist);
}

// --- Life cycle ------------------------------------------------------------------------

void ZBPhysicBody::Init() {
    justReceivedForce = false;
    justChangedReceivedForce = false;
    currframeForces.clear();
    lastFrameAppliedForceVector = Vector3::zero;
    appliedForce = Vector3::zero;
    // Saved because the setters overwrite the live locks during play, and Restart needs the
    // starting ones.
    initialFreezePosition = freezePosition;
    initialFreezeRotation = freezeRotation;
    // Without autoReset the rigidbody keeps its own settings and no starting pose is recorded
    // here.
    if (!autoReset) return;
    engine::Transform* t = transform();
    if (engine::Rigidbody* rb = rBody.Get()) {
        rb->mass = mass;
        rb->drag = drag;
        rb->angularDrag = angularDrag;
        if (changeCenterOfMass) {
            engine::Transform* bt = rb->transform();
            // centerOfMass is a world point. The inverse transform divides by the scale and the
            // multiplication puts it back, leaving an offset along the body's axes in world
            // lengths. With scale 2, the body at x = 1 and the point at x = 4, that is 1.5 * 2 =
            // 3.
            rb->centerOfMass = Vector3::Scale(bt->InverseTransformPoint(centerOfMass), bt->localScale());
        }
        t = rb->transform();
    }
    if (t) originalPhysicState = {t->position(), t->rotation()};
}

void ZBPhysicBody::Restart() {
    isReceivingForce = wasReceivingForce = justReceivedForce = justChangedReceivedForce = false;
    currframeForces.clear();
    lastFrameAppliedForceVector = Vector3::zero;
    appliedForce = Vector3::zero;
    freezePosition = initialFreezePosition;
    freezeRotation = initialFreezeRotation;
    // Written at once instead of through needToUpddateFreeze, so the starting locks do not wait
    // for the next tick.
    UpdateFreezeContrains();
    if (!autoReset) return;
    engine::Transform* t = transform();
    if (engine::Rigidbody* rb = rBody.Get()) {
        rb->ResetInertiaTensor();
        // Both velocities are cleared before the body is put back, or it would carry its old
        // motion away from the starting pose.
        rb->SetVelocity(Vector3::zero);
        rb->SetAngularVelocity(Vector3::zero);
        t = rb->transform();
    }
    if (t) t->SetPositionAndRotation(originalPhysicState.position, originalPhysicState.rotation);
    lastFramesForcesFounds.Clear();
}

// --- Step ------------------------------------------------------------------------------

void ZBForceHistory::Push(float length, int32_t limit) {
    // Values go into the inline array until it is full. The next one first copies them all into
    // the spill vector, so the history stays in one block, oldest first. A limit of 0 stores
    // nothing, and lowering the limit later does not shorten a history already filled.
    if (size_ < limit) {
        if (size_ == kInline && !(spill_ && !spill_->empty())) {
            if (!spill_) spill_ = std::make_unique<std::vector<float>>();
            spill_->assign(inline_.begin(), inline_.end());
        }
        if (spill_ && !spill_->empty()) spill_->push_back(length);
        else inline_[static_cast<size_t>(size_)] = length;
        ++size_;
    } else if (size_ > 0) {
        // A full history drops its oldest in place.
        float* d = Data();
        // With a limit of 3, a history of 4, 7, 2 becomes 7, 2, 5 when 5 is pushed.
        std::move(d + 1, d + size_, d);
        d[size_ - 1] = length;
    }
}

// The comparison is strict, and an empty history gives false.
bool ZBForceHistory::AnyAbove(float threshold) const {
    const float* d = Data();
    return std::any_of(d, d + size_, [threshold](float length) { return length > threshold; });
}

void ZBPhysicBody::ApplyForce(const Vector3& newForce, const Vector3& position, engine::ForceMode forceMode) {
    // A zero force would add nothing to the sum but would still pull the mean point towards its
    // own position.
    if (newForce == Vector3::zero) return;
    currframeForces.emplace_back(newForce, position, forceMode);
}

void ZBPhysicBody::FixedTick(ZBStep& step) {
    // rowEntryForce is still the previous step's sum here.
    lastFramesForcesFounds.Push(rowEntryForce.magnitude(), forcesStorySteps);
    appliedForce = Vector3::zero;
    // Saved before the flag is worked out anew. The fade and justReceivedForce both need the
    // previous step's answer.
    wasReceivingForce = isReceivingForce;
    // Lock changes made since the last tick reach the rigidbody here, before this step's forces.
    if (needToUpddateFreeze) {
        needToUpddateFreeze = false;
        UpdateFreezeContrains();
    }

    rowEntryForce = Vector3::zero;
    Vector3 meanPoint;
    for (const ZBForceInfo& f : currframeForces) {
        rowEntryForce = rowEntryForce + f.force;
        meanPoint = meanPoint + f.position;
    }
    // A plain average of the points, so a strong force counts no more than a weak one.
    if (!currframeForces.empty()) meanPoint = meanPoint / static_cast<float>(currframeForces.size());

    engine::Rigidbody* rb = rBody.Get();
    bool pushed = false;
    // The sum decides, not the single forces. Pushes of 5 to the left and 5 to the right cancel to
    // 0 and do not move a body whose minimum is 1. Forces too weak on this tick are not saved up,
    // because the queue is emptied below.
    if (rowEntryForce.magnitude() >= minForceToMove) {
        pushed = true;
        // With nothing queued (only when minForceToMove <= 0) nothing is applied and the last
        // push is kept, so such a body never fades.
        if (!currframeForces.empty()) {
            if (moveAtConstantForce) {
                // Just the direction of the sum counts. Pushes of 30 and 40 at right angles with a
                // constant of 10 give 6 and 8.
                appliedForce = rowEntryForce.normalized() * constantForceToApply;
                if (rb) rb->AddForceAtPosition(appliedForce, meanPoint, engine::ForceMode::Impulse);
                engine::DebugDraw::Ray(meanPoint, appliedForce, engine::Color::red);
            } else {
                // Each force acts at its own point and in its own mode, so the turning effect of
                // off-centre pushes is kept. appliedForce merely records the sum.
                for (const ZBForceInfo& f : currframeForces) {
                    if (rb) rb->AddForceAtPosition(f.force, f.position, f.forceMode);
                    appliedForce = appliedForce + f.force;
                }
            }
            // A later fade replays this as a single impulse at the mean point, whatever modes the
            // queued forces had.
            lastAppliedForceInfo = ZBForceInfo(appliedForce, meanPoint, engine::ForceMode::Impulse);
        }
    } else if (wasReceivingForce) {
        // The fade lasts while a sum above this threshold is still in the history. With a minimum
        // of 10, a factor of 0.5 and 3 remembered steps, a single push of 20 fades over the next
        // three ticks and has dropped out of the history on the fourth.
        const float threshold = minForceToMove * minForceTreshold;
        if (lastFramesForcesFounds.AnyAbove(threshold)) {
            // A reference, so the loss adds up over the steps: a force of 10 with a loss of 3
            // gives 7, then 4.
            Vector3& force = lastAppliedForceInfo.force;
            force = force - force.normalized() * deaccelForceAfterNoPush;
            appliedForce = force;
            if (rb) rb->AddForceAtPosition(force, lastAppliedForceInfo.position, lastAppliedForceInfo.forceMode);
            isReceivingForce = true;
            pushed = true;
        }
    }

    // The applied force must also be non-zero, so a body whose minimum is 0 does not count as
    // pushed when nothing is queued.
    isReceivingForce = pushed && appliedForce != Vector3::zero;
    justReceivedForce = isReceivingForce && !wasReceivingForce;
    // Also true on the step where the force stops, as it then differs from the previous one.
    justChangedReceivedForce = appliedForce != lastFrameAppliedForceVector;

    if (isReceivingForce) {
        // Any push, fading ones included, restarts the wait before the body comes back.
        comebackDeadTimer = 0.0f;
    } else {
        comebackDeadTimer += step.deltaTime;
        if (comebackDeadTimer > comeBackDeadTime && tryToComeBackToOriginalPosition) TryToComeBack(step.deltaTime);
    }

    lastFrameAppliedForceVector = appliedForce;
    currframeForces.clear();

    // Uplift goes straight to the rigidbody and not into appliedForce, so floating neither counts
    // as a push nor holds off the return.
    if (!disableBuoyancy && currentWater) Float();
}

void ZBPhysicBody::TryToComeBack(float deltaTime) {
    engine::Rigidbody* rb = rBody.Get();
    if (!rb) return;
    engine::Transform* t = rb->transform();
    if (comeBackToPosition) {
        const Vector3 current = rb->position();
        const Vector3 d = originalPhysicState.position - current;
        const float distance = d.magnitude();
        // The pull grows with distance: at 5.025 the rate is 0.6, so a speed of 10 gives a force
        // of 6.
        rb->AddForceAtPosition(d.normalized() * comeBackSpeed * ComeBackRate(distance), current,
                               engine::ForceMode::Force);
        // Close enough to snap. Clearing the velocity keeps the body from swinging past its place.
        if (distance < 0.05f) {
            t->SetPosition(originalPhysicState.position);
            rb->SetVelocity(Vector3::zero);
        }
    }
    if (comeBackToRotation) {
        const engine::Quaternion current = rb->rotation();
        const float angle = engine::Quaternion::Angle(originalPhysicState.rotation, current);
        // The same rate is used on the angle. At an angle of 10 it is 1, so a speed of 90 and a
        // step of 0.02 turn the body by at most 1.8, and RotateTowards stops at the target.
        const float maxStep = comeBackRotationSpeed * ComeBackRate(angle) * deltaTime;
        rb->MoveRotation(engine::Quaternion::RotateTowards(current, originalPhysicState.rotation, maxStep));
    }
}

// --- Locks -----------------------------------------------------------------------------

void ZBPhysicBody::SetFreezeAllPositionAxis(bool freeze) {
    // Like the other setters below, this just notes the wanted lock. Several calls between two
    // ticks lead to one update of the rigidbody, and Init's saved copy stays as it was.
    freezePosition = {freeze, freeze, freeze};
    needToUpddateFreeze = true;
}
void ZBPhysicBody::SetFreezeXPosition(bool freeze) {
    freezePosition[0] = freeze;
    needToUpddateFreeze = true;
}
void ZBPhysicBody::SetFreezeYPosition(bool freeze) {
    freezePosition[1] = freeze;
    needToUpddateFreeze = true;
}
void ZBPhysicBody::SetFreezeZPosition(bool freeze) {
    freezePosition[2] = freeze;
    needToUpddateFreeze = true;
}
void ZBPhysicBody::SetFreezeAllRotationAxis(bool freeze) {
    freezeRotation = {freeze, freeze, freeze};
    needToUpddateFreeze = true;
}
void ZBPhysicBody::SetFreezeXRotation(bool freeze) {
    freezeRotation[0] = freeze;
    needToUpddateFreeze = true;
}
void ZBPhysicBody::SetFreezeYRotation(bool freeze) {
    freezeRotation[1] = freeze;
    needToUpddateFreeze = true;
}
void ZBPhysicBody::SetFreezeZRotation(bool freeze) {
    freezeRotation[2] = freeze;
    needToUpddateFreeze = true;
}

// Builds the whole mask from the two arrays and replaces the old one, so a constraint set directly
// on the rigidbody is lost here.
void ZBPhysicBody::UpdateFreezeContrains() {
    engine::Rigidbody* rb = rBody.Get();
    if (!rb) return;
    int flags = engine::RigidbodyConstraints::None;
    for (int axis = 0; axis < 3; ++axis) {
        // The shift relies on the X, Y and Z flags being neighbouring bits in that order.
        if (freezePosition[axis]) flags |= engine::RigidbodyConstraints::FreezePositionX << axis;
        if (freezeRotation[axis]) flags |= engine::RigidbodyConstraints::FreezeRotationX << axis;
    }
    rb->constraints = static_cast<engine::RigidbodyConstraints>(flags);
}

void ZBPhysicBody::ResetCenterOfMass() {
    // Stored as a world position, the form Init converts from.
    if (engine::Transform* t = rBody ? rBody->transform() : transform()) centerOfMass = t->position();
}

void ZBPhysicBody::OnValidate() {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    // References already set are kept, and just the empty ones are looked up on this object.
    if (!targetComp) targetComp = GetComponent<ZBTarget>();
    if (!rBody) rBody = GetComponent<engine::Rigidbody>();
    if (!bodyCollider) bodyCollider = GetComponent<engine::Collider>();

    if (engine::Collider* collider = bodyCollider.Get()) {
        const Vector3 scale = collider->transform()->localScale();
        if (auto* box = engine::ComponentCast<engine::BoxCollider>(collider)) {
            fullSize = Vector3::Scale(scale, box->size);
            // A box of 1 x 2 x 1 with scale 2, 1, 1 has a full size of 2 x 2 x 1 and a volume of
            // 4.
            volume = fullSize.x * fullSize.y * fullSize.z;
        } else if (auto* capsule = engine::ComponentCast<engine::CapsuleCollider>(collider)) {
            const int a = capsule->direction;
            // The two axes across the capsule follow from its direction: for 1 they are 2 and 0.
            // Their scales are averaged, so a radius of 0.5 with scales 1 and 3 gives 1. The
            // volume below is that of a cylinder of the full height.
            const float r = capsule->radius * (scale[(a + 1) % 3] + scale[(a + 2) % 3]) / 2.0f;
            fullSize = scale;
            volume = capsule->height * scale[a] * engine::Mathf::PI * r * r;
        } else if (auto* sphere = engine::ComponentCast<engine::SphereCollider>(collider)) {
            // For a sphere fullSize holds the scale and not the diameter. FloatSphere multiplies
            // it by the radius.
            fullSize = scale;
            volume = 4.1887903f * (sphere->radius * scale.x) * (sphere->radius * scale.y) * (sphere->radius * scale.z);
        }
    }
    // Works as a one-time request that clears itself, so a density set by hand afterwards stays.
    // It has to follow the measuring above, which sets the volume.
    if (calculateDensity) {
        density = mass / volume;
        calculateDensity = false;
    }
    // FloatBox divides by this distance, so it must stay above 0.
    buoyancySampleDist = std::max(buoyancySampleDist, 0.2f);
    if (engine::Rigidbody* rb = rBody.Get()) {
        rb->mass = mass;
        rb->drag = drag;
        rb->angularDrag = angularDrag;
        UpdateFreezeContrains();
    }
    if (!changeCenterOfMass) ResetCenterOfMass();
}

// --- Floating --------------------------------------------------------------------------

void ZBPhysicBody::Float() {
    const ZBWater* water = currentWater.Get();
    const engine::Transform* top = water ? water->GetTopWaterTransform() : nullptr;
    if (!top || !rBody) return;
    const float waterY = top->position().y;
    const Vector3 gravity = engine::Physics::gravity;
    engine::Collider* collider = bodyCollider.Get();
    // The shape test is what allows the static casts in the three methods. Other collider types
    // get no uplift.
    if (engine::ComponentCast<engine::SphereCollider>(collider)) FloatSphere(waterY, gravity);
    else if (engine::ComponentCast<engine::BoxCollider>(collider)) FloatBox(waterY, gravity);
    else if (engine::ComponentCast<engine::CapsuleCollider>(collider)) FloatCapsule(waterY, gravity);
}

void ZBPhysicBody::FloatSphere(float waterY, const Vector3& gravity) {
    auto* sphere = static_cast<engine::SphereCollider*>(bodyCollider.Get());
    engine::Rigidbody* rb = rBody.Get();
    const float r = sphere->radius * ((fullSize.x + fullSize.y + fullSize.z) / 3.0f);
    const float p = sphere->transform()->position().y;
    // Depth of the sphere's lowest point under the surface, from 0 when dry to 2r when covered.
    const float h = engine::Mathf::Clamp(waterY + r - p, 0.0f, 2.0f * r);
    // Volume of the cap under water. With r = 1 and the centre at the surface, h is 1 and the
    // result about 2.09, half of the sphere's 4.19.
    const float submerged = engine::Mathf::PI * h * h * (3.0f * r - h) / 3.0f;
    if (submerged <= 0.0f) return;  // resting on the surface: nothing under water
    // Pushing through the centre of mass lifts the sphere without turning it.
    const Vector3 com = rb->position() + rb->rotation() * rb->centerOfMass;
    rb->AddForceAtPosition(-density * submerged * gravity, com, engine::ForceMode::Force);
}

void ZBPhysicBody::FloatBox(float waterY, const Vector3& gravity) {
    auto* box = static_cast<engine::BoxCollider*>(bodyCollider.Get());
    engine::Rigidbody* rb = rBody.Get();
    int n[3];
    Vector3 step;
    for (int axis = 0; axis < 3; ++axis) {
        // A side of 3 with a distance of 0.5 takes 6 samples. The minimum of 5 also keeps the
        // divisor below from reaching 0, and the maximum of 20 limits the work to 8000 samples.
        n[axis] = engine::Mathf::Clamp(engine::Mathf::CeilToInt(fullSize[axis] / buoyancySampleDist), 5, 20);
        // Spacing in the box's local units. The scale comes back through the matrix columns, and n
        // - 1 gaps put the first and last samples on opposite faces.
        step[axis] = box->size[axis] / static_cast<float>(n[axis] - 1);
    }
    const float d = (step.x + step.y + step.z) / 3.0f;
    const engine::Matrix4x4 m = box->transform()->localToWorldMatrix();
    const Vector3 ax = Column(m, 0), ay = Column(m, 1), az = Column(m, 2);
    // The box's centre offset is not used: samples start from the body's own position.
    const Vector3 origin = rb->transform()->position();
    const Vector3 half = box->size / 2.0f;
    float total = 0.0f;
    Vector3 weighted;
    for (int i = 0; i < n[0]; ++i)
        for (int j = 0; j < n[1]; ++j)
            for (int k = 0; k < n[2]; ++k) {
                const Vector3 sample = origin + ax * (-half.x + static_cast<float>(i) * step.x) +
                                       ay * (-half.y + static_cast<float>(j) * step.y) +
                                       az * (-half.z + static_cast<float>(k) * step.z);
                // Fades over one spacing on either side of the surface: 0 at d above it, 0.5 at
                // the surface, 1 at d below. Samples therefore do not switch abruptly as the box
                // bobs.
                const float f = engine::Mathf::Clamp01(((waterY - sample.y) / d + 1.0f) * 0.5f);
                engine::DebugDraw::Line(sample, sample + Vector3(0.0f, 0.1f, 0.0f),
                                        engine::Color(f, 1.0f - f, 0.0f));
                if (f <= 0.0f) continue;
                total += f;
                weighted = weighted + sample * f;
            }
    if (total <= 0.0f) return;
    // Divided by all samples, the dry ones included, to get the share under water.
    const float wet = total / static_cast<float>(n[0] * n[1] * n[2]);
    // Acts at the weighted centre of the wet samples, so a tilted box is also turned. With mass 2,
    // volume 4 and density 0.5 the uplift equals the weight when fully covered; with density 1 it
    // does so at half.
    rb->AddForceAtPosition(-density * volume * wet * gravity, weighted / total, engine::ForceMode::Force);
}

void ZBPhysicBody::FloatCapsule(float waterY, const Vector3& gravity) {
    auto* capsule = static_cast<engine::CapsuleCollider*>(bodyCollider.Get());
    engine::Rigidbody* rb = rBody.Get();
    const int a = capsule->direction;
    const engine::Matrix4x4 m = capsule->transform()->localToWorldMatrix();
    // The column order matches OnValidate: the long axis first, then the two across it.
    const Vector3 axis = Column(m, a), b = Column(m, (a + 1) % 3), c = Column(m, (a + 2) % 3);
    const float r = capsule->radius;
    const float height = capsule->height;
    // The capsule's centre offset is not used: the axis is laid through the body's position.
    const Vector3 bottom = rb->transform()->position() - axis * height / 2.0f;
    int wetCount = 0;
    Vector3 sum;
    for (int k = 0; k < 12; ++k) {
        const float theta = static_cast<float>(k) * 2.39996f;  // golden angle: an even spread
        // The square root spreads the samples evenly over the disc's area: k = 3 lies at half the
        // radius, not at a quarter.
        const float spread = std::sqrt(static_cast<float>(k) / 12.0f);
        const Vector3 offset = (b * r * std::cos(theta) + c * r * std::sin(theta)) * spread;
        // Two opposite points, used in turn along the axis: even heights take the first, odd ones
        // the second.
        points[0] = bottom + offset;
        points[1] = bottom - offset;
        for (int j = 0; j < 8; ++j) {
            // Eight heights from one end to the other, with j = 0 at the bottom and j = 7 a full
            // height above it.
            const Vector3 sample = points[j % 2] + axis * height * static_cast<float>(j) / 7.0f;
            // Unlike in the box, a sample counts fully or not at all, and one exactly at the
            // surface is dry.
            if (waterY <= sample.y) continue;
            ++wetCount;
            sum = sum + sample;
        }
    }
    if (wetCount == 0) return;
    // 96 is 12 spread points times 8 heights, so 24 wet samples give a quarter of the full uplift.
    const float wet = static_cast<float>(wetCount) / 96.0f;
    rb->AddForceAtPosition(-density * volume * wet * gravity, sum / static_cast<float>(wetCount),
                           engine::ForceMode::Force);
}
