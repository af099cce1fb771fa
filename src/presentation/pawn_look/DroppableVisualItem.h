#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class Collider;
class MaterialPropertyBlock;
class ParticleSystem;
class Renderer;
class Rigidbody;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine
class DissolveVFX;

// A worn item: follows a body transform while worn; dropped, a physics body thrown off by a
// small blast that dissolves after a wait; restored at the next respawn. Its body is
// presentationOnly: it falls in the engine's DebrisWorld, which the simulation never sees.
class DroppableVisualItem : public engine::Script {
    ZB_TYPE(DroppableVisualItem, engine::Script)
public:
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    bool itemWasDropped = false;
    bool canBeDropped = true;
    bool initialIsKinematicState = true;
    bool initialColliderState = false;
    engine::Ref<ZBLifeController> lifeController;    // shield graphics: the shield's health
    engine::Ref<engine::ParticleSystem> receiveHitFx;  // shield graphics: played when hit
    float timeToDisappearWhenDropped = 2.0f;          // seconds
    float explosionForce = 2.0f;
    float explosionRadious = 2.0f;
    float explosionUpForce = 2.0f;
    engine::Ref<DissolveVFX> _dissolveFX;
    engine::Ref<engine::Transform> attachmentParent;  // followed while worn
    engine::Ref<ZBShieldGraphics> shieldGraphics;
    engine::Ref<engine::Renderer> rendererComp;
    std::vector<engine::Ref<engine::Renderer>> additionalRenderers;

    void Fields(engine::FieldVisitor& v) override;

    virtual void LetDropItem();
    void Restore();
    void SetAttachParent(engine::Transform* parent);
    void LateTick();
    void EnablePhysics(bool on);
    void ResetCollider();
    void DisableCollider();
    void SetPropertyBlock(const engine::MaterialPropertyBlock& block);
    void SetMeshLayer(int layer);

    // Dropped, with its body moving in the debris world (false once it has come to rest).
    bool isFalling() const;

protected:
    void Awake() override;

private:
    engine::Collider* OwnCollider() const;
    bool warnedNoBody_ = false;
};

class WeaponVisualItem : public DroppableVisualItem {
    ZB_TYPE(WeaponVisualItem, DroppableVisualItem)
};

class BackpackVisualItem : public engine::Script {
    ZB_TYPE(BackpackVisualItem, engine::Script)
public:
    std::vector<engine::Ref<engine::Renderer>> meshRenderers;
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    engine::Ref<DissolveVFX> _dissolveFX;

    void Fields(engine::FieldVisitor& v) override;
};
