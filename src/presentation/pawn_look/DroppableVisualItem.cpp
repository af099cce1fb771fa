#include "presentation/pawn_look/DroppableVisualItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBShieldGraphics.h"
#include "presentation/effects/DissolveVFX.h"

ZB_REGISTER_COMPONENT(DroppableVisualItem);
ZB_REGISTER_COMPONENT(WeaponVisualItem);
ZB_REGISTER_COMPONENT(BackpackVisualItem);

namespace {
constexpr float kGravity = -9.81f;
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
        // The blast's centre is the item itself, so it pops up with a little scatter.
        const engine::Vector2 side = DropRandom().InsideUnitCircle();
        const float reach = explosionRadious > 0.0f ? explosionForce / explosionRadious : explosionForce;
        velocity_ = engine::Vector3(side.x * reach, explosionUpForce + explosionForce * 0.5f, side.y * reach);
        spin_ = DropRandom().OnUnitSphere() * 360.0f;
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
    engine::Transform* t = transform();
    if (const engine::Transform* parent = attachmentParent.Get()) {
        t->SetPositionAndRotation(parent->position(), parent->rotation());
        return;
    }
    if (!falling_) return;
    const float dt = engine::Time::DeltaTime();
    velocity_.y += kGravity * dt;
    engine::Vector3 p = t->position() + velocity_ * dt;
    if (p.y <= floorY_) {
        p.y = floorY_;
        velocity_ = engine::Vector3::zero;
        spin_ = engine::Vector3::zero;
    }
    t->SetPositionAndRotation(p, engine::Quaternion::Euler(spin_ * dt) * t->rotation());
}

// The item never enters the physics world the simulation steps: a dropped item falls on its
// own to the height it was worn above the feet. The body and collider fields stay as data.
void DroppableVisualItem::EnablePhysics(bool on) {
    falling_ = on;
    velocity_ = engine::Vector3::zero;
    spin_ = engine::Vector3::zero;
    if (on) floorY_ = FloorBelow();
}

float DroppableVisualItem::FloorBelow() const {
    // The puppet's root stands on the floor; the item's top-level parent is the puppet.
    const engine::Transform* t = transform();
    const engine::Transform* top = t;
    while (top->parent()) top = top->parent();
    return top == t ? t->position().y - 1.0f : top->position().y;
}

void DroppableVisualItem::ResetCollider() {}
void DroppableVisualItem::DisableCollider() {}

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
