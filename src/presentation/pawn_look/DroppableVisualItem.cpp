#include "presentation/pawn_look/DroppableVisualItem.h"

#include "core/ZBLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldPose.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DebrisWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Register.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBShieldGraphics.h"
#include "presentation/effects/DissolveVFX.h"

ZB_REGISTER_COMPONENT(DroppableVisualItem);
ZB_REGISTER_COMPONENT(WeaponVisualItem);
ZB_REGISTER_COMPONENT(BackpackVisualItem);

namespace {
constexpr float kBlastScatter = 0.15f;  // units
// Dropped items scatter by their own fixed-seed draws, never by a generator the game reads.
engine::RandomStream& DropRandom() {
    static engine::RandomStream random(0x64726f70u);
    return random;
}
}  // namespace

void DroppableVisualItem::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, _rigidbody);
    ZB_FIELD(v, _collider);
    ZB_FIELD(v, canBeDropped);
    ZB_FIELD(v, initialIsKinematicState);
    ZB_FIELD(v, initialColliderState);
    ZB_FIELD(v, lifeController);
    ZB_FIELD(v, receiveHitFx);
    ZB_FIELD(v, timeToDisappearWhenDropped);
    ZB_FIELD(v, explosionForce);
    ZB_FIELD(v, explosionRadious);
    ZB_FIELD(v, explosionUpForce);
    ZB_FIELD(v, _dissolveFX);
    ZB_FIELD(v, attachmentParent);
    ZB_FIELD(v, shieldGraphics);
    ZB_FIELD(v, rendererComp);
    ZB_FIELD(v, additionalRenderers);
}

void DroppableVisualItem::Awake() {
    if (!_dissolveFX) _dissolveFX = gameObject()->GetComponent<DissolveVFX>();
    if (!rendererComp) rendererComp = gameObject()->GetComponent<engine::Renderer>();
}

void DroppableVisualItem::LetDropItem() {
    if (itemWasDropped) return;
    itemWasDropped = true;
    if (canBeDropped) {
        SetAttachParent(nullptr);
        EnablePhysics(true);
        if (engine::Rigidbody* rb = _rigidbody.Get(); rb && isFalling()) {
            // The blast is at the item itself; a little scatter of its centre sends items of
            // one body different ways instead of all straight up.
            const engine::Vector2 side = DropRandom().InsideUnitCircle() * kBlastScatter;
            const engine::Vector3 centre = transform()->position() + engine::Vector3(side.x, 0.0f, side.y);
            engine::DebrisWorld::Instance().AddExplosionImpulse(*rb, explosionForce, centre, explosionRadious,
                                                                explosionUpForce);
        }
    }
    if (gameObject()->activeInHierarchy()) {
        if (DissolveVFX* fx = _dissolveFX.Get()) fx->DissolveAfter(timeToDisappearWhenDropped);
    } else {
        gameObject()->SetActive(false);
    }
}

void DroppableVisualItem::Restore() {
    if (DissolveVFX* fx = _dissolveFX.Get()) {
        fx->SetMaterialsDissolveValue(0.0f);
        fx->dissolving = false;
    }
    itemWasDropped = false;
    EnablePhysics(false);
    if (engine::Rigidbody* rb = _rigidbody.Get()) rb->isKinematic = initialIsKinematicState;
    if (engine::Collider* c = OwnCollider()) {
        c->SetEnabled(initialColliderState);
        c->isTrigger = true;
    }
    gameObject()->SetActive(true);
    engine::Transform* t = transform();
    t->SetLocalPosition(engine::Vector3::zero);
    t->SetLocalRotation(engine::Quaternion::identity);
    t->SetLocalScale(engine::Vector3::one);
}

void DroppableVisualItem::SetAttachParent(engine::Transform* parent) {
    attachmentParent = parent;
    if (parent && parent == transform()->parent()) {
        transform()->SetLocalPosition(engine::Vector3::zero);
        transform()->SetLocalRotation(engine::Quaternion::identity);
        attachmentParent = nullptr;
    }
}

void DroppableVisualItem::LateTick() {
    if (const engine::Transform* parent = attachmentParent.Get()) {
        const engine::WorldPose at = engine::WorldPoseOf(*parent);
        engine::SetWorldPose(*transform(), at.position, at.rotation);
    }
}

// A dropped item's body goes to the debris world, never to the one the simulation steps: it
// is a presentationOnly body, so neither it nor its collider ever joins that world, worn or
// dropped. A run that draws nothing has no clothes, so it never makes the debris world.
void DroppableVisualItem::EnablePhysics(bool on) {
    engine::Rigidbody* rb = _rigidbody.Get();
    if (rb) {
        rb->isKinematic = !on;
        rb->useGravity = on;
    }
    engine::Collider* c = OwnCollider();
    if (c) {
        c->SetEnabled(on);
        c->isTrigger = !on;
    }
    if (!on) {
        if (engine::DebrisWorld* world = engine::DebrisWorld::IfMade(); world && rb) world->Remove(*rb);
        return;
    }
    if (!c) {
        if ((rb || _collider) && !warnedNoBody_)
            engine::Log::Warning("a dropped item needs a presentationOnly body and a collider: it stays where it "
                                 "was dropped",
                                 gameObject());
        warnedNoBody_ = true;
        return;
    }
    // It lands on the board and what stands on it, not on the pawns' own shapes: a hat would
    // rest on its dead wearer's capsule, in the air over the dissolving body.
    constexpr int32_t kLandsOn =
        ZBLayer::Everything & ~LayerMaskOf({ZBLayer::Pawn, ZBLayer::PawnPuppet, ZBLayer::Enemy});
    if (gameObject()->activeInHierarchy()) engine::DebrisWorld::Instance().Add(*rb, *c, kLandsOn);
}

// The collider only with a presentationOnly body: enabled on its own it would join the
// simulation's world as a wall.
engine::Collider* DroppableVisualItem::OwnCollider() const {
    const engine::Rigidbody* rb = _rigidbody.Get();
    return rb && rb->presentationOnly ? _collider.Get() : nullptr;
}

bool DroppableVisualItem::isFalling() const {
    const engine::Rigidbody* rb = _rigidbody.Get();
    const engine::DebrisWorld* world = engine::DebrisWorld::IfMade();
    return rb && world && world->Contains(*rb) && !world->IsResting(*rb);
}

void DroppableVisualItem::ResetCollider() {
    if (engine::Collider* c = OwnCollider()) c->SetEnabled(initialColliderState);
}
void DroppableVisualItem::DisableCollider() {
    if (engine::Collider* c = OwnCollider()) c->SetEnabled(false);
}

void DroppableVisualItem::SetPropertyBlock(const engine::MaterialPropertyBlock& block) {
    if (engine::Renderer* r = rendererComp.Get()) r->SetPropertyBlock(block);
    for (const engine::Ref<engine::Renderer>& ref : additionalRenderers)
        if (engine::Renderer* r = ref.Get()) r->SetPropertyBlock(block);
}

void DroppableVisualItem::SetMeshLayer(int layer) {
    if (engine::Renderer* r = rendererComp.Get()) r->gameObject()->layer = layer;
    for (const engine::Ref<engine::Renderer>& ref : additionalRenderers)
        if (engine::Renderer* r = ref.Get()) r->gameObject()->layer = layer;
}

void BackpackVisualItem::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, meshRenderers);
    ZB_FIELD(v, skinnedMeshRenderer);
    ZB_FIELD(v, _dissolveFX);
}
