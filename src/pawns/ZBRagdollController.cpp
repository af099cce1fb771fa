/*
 * Hands a pawn's skeleton over from animation to physics and back. Init stores the puppet and its
 * bones, then runs GetUp so that the pawn starts out animated. RagdollIn stills the bodies, turns
 * the animator off and releases them; GetUp records the fallen pose, starts the get-up animation
 * and makes them kinematic again. Pushes through ApplyForce and ChangeRbsVelocity belong after
 * RagdollIn, which zeroes velocities. For a hook, StartHook comes first and UpdateHook then keeps
 * the spine on the owner.
 */
#include "pawns/ZBRagdollController.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "pawns/ZBPawn.h"

ZB_REGISTER_COMPONENT(ZBRagdollController);

using engine::Rigidbody;
using engine::Vector3;

namespace {

// Uniform direction from the pawn's own generator, so a knocked pawn's spin replays.
Vector3 RandomAxis(SeededRandom& rng) {
    for (;;) {
        const Vector3 p(rng.NextFloat() * 2.0f - 1.0f, rng.NextFloat() * 2.0f - 1.0f, rng.NextFloat() * 2.0f - 1.0f);
        const float sqr = p.sqrMagnitude();
        // Points outside the unit sphere are drawn again, since keeping them would favour the
        // cube's corners: (0.9, 0.9, 0.9) has a squared length of 2.43 and is refused, while (0.5,
        // 0.5, 0) has 0.5 and is accepted. Points almost at zero are refused because they give no
        // dependable direction.
        if (sqr > 1e-6f && sqr <= 1.0f) return p.normalized();
    }
}

// Stops the two motions ApplyForce feeds: the root's spin and the spine's travel.
void ZeroRootAndSpine(const engine::Ref<Rigidbody>& root, const engine::Ref<Rigidbody>& spine) {
    if (Rigidbody* r = root.Get()) r->SetAngularVelocity(Vector3::zero);
    if (Rigidbody* s = spine.Get()) s->SetVelocity(Vector3::zero);
}

}  // namespace

void ZBRagdollController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, animationDuration);
    ZB_FIELD(v, rootBody);
    ZB_FIELD(v, spine);
    ZB_FIELD(v, RagdollToAnimatedBlendTime);
    ZB_FIELD(v, isFacingUp);
    ZB_FIELD(v, bonesToBlend);
    ZB_FIELD(v, targetRootRotation);
    ZB_FIELD(v, rb);
    ZB_FIELD(v, joints);
}

void ZBRagdollController::OnValidate() {
    std::vector<engine::Joint*> found;
    gameObject()->GetComponentsInChildren(found, true);
    joints.assign(found.begin(), found.end());
}

// The puppet is held as a plain pointer and not owned, so it must stay alive as long as this
// controller uses it.
void ZBRagdollController::Init(iZBRagdollPuppet* puppet) {
    _puppet = puppet;
    if (_puppet) {
        _bones = _puppet->Bones();
        _rootTransform = _bones.root;
        if (const ZBPawn* owner = _puppet->OwnerPawn(); owner && _rootTransform)
            _rootTransform->SetPosition(owner->physicPosition());
    }
    targetRootRotation = engine::Quaternion::Euler(_bones.resetRootRotation);
    ZeroRootAndSpine(rootBody, spine);
    _state = RagdollState::Animated;
    // Built once, so a repeated Init does not add the bones twice. Null bones keep their entry,
    // which leaves the indices matching bonesToBlend; GetUp skips them.
    if (_transforms.empty()) {
        for (const auto& bone : bonesToBlend) {
            TransformComponent record;
            record.Transform = bone.Get();
            _transforms.push_back(record);
        }
    }
    // Comes last because GetUp reads both _rootTransform and the bone records filled above.
    GetUp();
}

void ZBRagdollController::RagdollIn() {
    if (_puppet) {
        // The puppet's origin goes half a pawn height below the physics position: at height 5 with
        // halfHeightPawn 0.9 it is placed at 4.1.
        if (const ZBPawn* owner = _puppet->OwnerPawn(); owner && _puppet->PuppetTransform())
            _puppet->PuppetTransform()->SetPosition(owner->physicPosition() - Vector3(0, owner->halfHeightPawn, 0));
    }
    // The engine holds inertia in the body's own axes: there is no separate tensor rotation to reset.
    for (const auto& ref : rb) {
        if (Rigidbody* body = ref.Get()) {
            body->SetVelocity(Vector3::zero);
            body->SetAngularVelocity(Vector3::zero);
            body->ResetInertiaTensor();
        }
    }
    if (_puppet) {
        // The animator goes off before the pose is set, so it cannot write over that pose. The
        // bodies are released last and start from it.
        _puppet->SetAnimatorEnabled(false);
        _puppet->SetPoseForRagdoll();
        if (_puppet->HasClothesController()) _puppet->DisableAllClothColliders();
    }
    _state = RagdollState::WaitingStablePosition;
    SetRagdollEnabled(true);
}

void ZBRagdollController::GetUp() {
    _ragdollingEndTime = engine::Time::TimeSinceStart();
    if (_puppet) _puppet->SetAnimatorEnabled(true);
    if (_rootTransform) {
        // True when the root bone's up axis points more than about 6 degrees below the horizon. A
        // root lying level gives 0 and counts as false.
        isFacingUp = Vector3::Dot(_rootTransform->up(), Vector3::up) < -0.1f;
        // The controller catches up with the fallen body; the root is then put back where it lay.
        const Vector3 rootPosition = _rootTransform->position();
        transform()->SetPosition(rootPosition);
        _rootTransform->SetPosition(rootPosition);
    }
    ZeroRootAndSpine(rootBody, spine);
    // The pose is taken before the get-up animation is started, with both the previous and the
    // ragdolled values starting from the same fallen pose.
    for (TransformComponent& record : _transforms) {
        if (!record.Transform) continue;
        record.RagdolledPosition = record.PreviousPosition = record.Transform->localPosition();
        record.RagdolledRotation = record.PreviousRotation = record.Transform->localRotation();
    }
    if (_puppet) _puppet->InitiateGetUpAnimation(isFacingUp);
    SetRagdollEnabled(false);
    if (_puppet && _puppet->HasClothesController()) _puppet->ResetAllClothColliders();
    for (const auto& ref : rb)
        if (Rigidbody* body = ref.Get()) body->Sleep();
}

void ZBRagdollController::SetRagdollEnabled(bool newEnable) {
    if (_rootTransform) _rootTransform->gameObject()->SetActive(newEnable);
    for (const auto& ref : rb)
        if (Rigidbody* body = ref.Get()) body->isKinematic = !newEnable;
}

Vector3 ZBRagdollController::SpinTorque(const Vector3& force, const Vector3& axis) {
    // Grows with the square of the push: a force of (30, 0, 40) gives 2500 * 0.001 = 2.5, and
    // twice that force gives 10.
    return axis * force.sqrMagnitude() * 0.001f;
}

// The generator is drawn from only when there is a root body to spin, so without one its sequence
// does not advance.
void ZBRagdollController::ApplyForce(const Vector3& force, engine::ForceMode typeForce, SeededRandom* spin) {
    // The engine never caps angular velocity, so the "no limit" of a knocked root holds already.
    if (spin)
        if (Rigidbody* root = rootBody.Get()) root->AddTorque(SpinTorque(force, RandomAxis(*spin)), typeForce);
    if (Rigidbody* s = spine.Get()) s->AddForce(force, typeForce);
}

void ZBRagdollController::ChangeRbsVelocity(const Vector3& newVelocity) {
    // Bodies beyond the ninth keep their velocity, and a shorter list is fine. For a speed of 10,
    // the first body gets 7, the fifth 10 and the eighth 4.
    const size_t count = std::min(rb.size(), std::size(kBodyVelocityFactors));
    for (size_t i = 0; i < count; ++i)
        if (Rigidbody* body = rb[i].Get()) body->SetVelocity(newVelocity * kBodyVelocityFactors[i]);
}

// Holds the whole skeleton kinematic while it is moved to the owner. UpdateHook relies on this,
// since it never makes the spine kinematic itself.
void ZBRagdollController::StartHook(const engine::Transform& owner) {
    const Vector3 at = owner.position();
    transform()->SetPosition(at);
    if (Rigidbody* s = spine.Get()) s->transform()->SetPosition(at);
    for (const auto& ref : rb)
        if (Rigidbody* body = ref.Get()) body->isKinematic = true;
}

void ZBRagdollController::UpdateHook(const engine::Transform& owner) {
    const Vector3 at = owner.position();
    transform()->SetPosition(at);
    Rigidbody* s = spine.Get();
    // Set after the controller, so the spine ends exactly on the owner even if moving the
    // controller carried it along.
    if (s) s->transform()->SetPosition(at);
    // Everything but the spine hangs from it by its joints.
    for (const auto& ref : rb)
        if (Rigidbody* body = ref.Get(); body && body != s) body->isKinematic = false;
}
