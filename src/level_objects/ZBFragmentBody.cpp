/*
 * Shatters a body when a physics hazard touches it, and puts it together again for the next round.
 * FixedTick reads new contacts from the target's collisions controller and kills the hazard behind
 * each, then ReactionFragments swaps the meshes and sets some held pieces flying. Init must run
 * before ReStart, because it records the rest places that ReStart goes back to.
 */
#include "level_objects/ZBFragmentBody.h"

#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Register.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBTargetsCollisionsController.h"

ZB_REGISTER_COMPONENT(ZBFragmentChield);

namespace {

constexpr int kMinPiecesDrawn = 2;
constexpr int kMaxPiecesDrawn = 8;   // excluded
constexpr float kThrowSpeed = 3.0f;  // times the piece's offset from the body

void SetObjectActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// Picks from minInclusive up to but not including maxExclusive: for 2 and 8, a draw of 0.5 gives 2
// + 3 = 5. An empty range gives its lower end without using a draw.
int RangeOf(SeededRandom& rng, int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<float>(maxExclusive - minInclusive);
    const int pick = minInclusive + static_cast<int>(rng.NextFloat() * span);
    // Guards against rounding up to the excluded end, which would index past the pieces.
    return pick < maxExclusive ? pick : maxExclusive - 1;
}

}  // namespace

void ZBFragmentChield::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, rbChield);
    ZB_FIELD(v, startPos);
}

void ZBFragmentChield::Awake() {
    if (!rbChield) rbChield = GetComponent<engine::Rigidbody>();
}

void ZBFragmentChield::Hold() {
    engine::Rigidbody* rb = rbChield.Get();
    if (!rb) return;
    rb->isKinematic = true;
    rb->SetVelocity(engine::Vector3::zero);
    rb->SetAngularVelocity(engine::Vector3::zero);
}

void ZBFragmentChield::Init() {
    startPos = transform()->localPosition();
    Hold();
}

void ZBFragmentChield::ReStart() {
    transform()->SetLocalPosition(startPos);
    Hold();
}

void ZBFragmentBody::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, target);
    ZB_FIELD(v, simpleMesh);
    ZB_FIELD(v, mainFragmentMesh);
    ZB_FIELD(v, chieldFragments);
}

void ZBFragmentBody::Awake() {
    if (!target) target = GetComponent<ZBTarget>();
    currCollidedTargets_.reserve(8);
}

void ZBFragmentBody::ShowWhole() {
    SetObjectActive(simpleMesh.Get(), true);
    SetObjectActive(mainFragmentMesh.Get(), false);
    const ZBTarget* t = target.Get();
    // The seed depends on targetId alone, so the same body draws the same sequence each round;
    // without a target it is 0.
    rng_ = SeededRandom::CreateFromIndex(t ? static_cast<uint32_t>(t->targetId) : 0u);
}

void ZBFragmentBody::Init() {
    ShowWhole();
    for (const auto& ref : chieldFragments)
        if (ZBFragmentChield* piece = ref.Get()) piece->Init();
}

void ZBFragmentBody::ReStart() {
    ShowWhole();
    // ReStart and not Init, since Init would take the place where a thrown piece landed as its
    // rest place.
    for (const auto& ref : chieldFragments)
        if (ZBFragmentChield* piece = ref.Get()) piece->ReStart();
}

void ZBFragmentBody::FixedTick(ZBStep& step) {
    ZBTarget* t = target.Get();
    if (!t) return;
    t->FixedTick(step);
    const ZBTargetsCollisionsController* finder = t->collisionsController.Get();
    if (!finder) return;
    finder->GetOnEnterCollisions(currCollidedTargets_);
    for (ZBTarget* other : currCollidedTargets_) {
        const ZBPhysicsHazard* hazard = other ? other->gameObject()->GetComponent<ZBPhysicsHazard>() : nullptr;
        if (!hazard) continue;
        ZBLifeController* life = hazard->hazzardLifeController.Get();
        // A hazard without a life controller neither dies nor shatters the body.
        if (!life) continue;
        life->KillEntity(ZBDamageFrom::Undefined, nullptr, false, ZBDamageType::Normal);
        ReactionFragments();
    }
}

void ZBFragmentBody::ReactionFragments() {
    SetObjectActive(simpleMesh.Get(), false);
    SetObjectActive(mainFragmentMesh.Get(), true);
    const int count = static_cast<int>(chieldFragments.size());
    if (count == 0) return;
    const int drawn = RangeOf(rng_, kMinPiecesDrawn, kMaxPiecesDrawn);
    const engine::Vector3 centre = transform()->position();
    // A piece drawn twice flies once, so fewer than drawn may go.
    for (int i = 0; i < drawn; ++i) {
        ZBFragmentChield* piece = chieldFragments[static_cast<size_t>(RangeOf(rng_, 0, count))].Get();
        engine::Rigidbody* rb = piece ? piece->rbChield.Get() : nullptr;
        // isKinematic doubles as the mark of a piece still at rest, so one in flight keeps its
        // velocity.
        if (!rb || !rb->isKinematic) continue;
        rb->isKinematic = false;
        // Pieces fly straight out from the centre, farther ones faster: 0.5 units away gives a
        // speed of 1.5.
        rb->SetVelocity(kThrowSpeed * (rb->position() - centre));
    }
}
