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
// small blast that dissolves after a wait; restored at the next respawn. Its body and collider
// live on the presentation's own layers: nothing of the simulation queries them.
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

    bool isFalling() const { return falling_; }

protected:
    void Awake() override;

private:
    float FloorBelow() const;
    bool falling_ = false;
    float floorY_ = 0.0f;
    engine::Vector3 velocity_;
    engine::Vector3 spin_;  // degrees per second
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
