#pragma once

#include <cstdint>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class Joint;
class Transform;
}  // namespace engine

enum class RagdollState : int32_t { Animated = 0, WaitingStablePosition = 1, Ragdolled = 2, BlendingToAnimated = 3 };

// The puppet's bone set as the ragdoll sees it.
struct ZBRagdollBones {
    engine::Transform* root = nullptr;
    engine::Transform* backBone = nullptr;
    engine::Vector3 resetRootRotation;  // Euler degrees
};

// What the ragdoll asks of the pawn's puppet (animation, clothes, owner). The puppet itself
// lives with the animation; this keeps the ragdoll testable without it.
class iZBRagdollPuppet {
public:
    virtual ~iZBRagdollPuppet() = default;
    virtual ZBPawn* OwnerPawn() const = 0;  // null for a puppet without a pawn
    virtual engine::Transform* PuppetTransform() const = 0;
    virtual const ZBRagdollBones& Bones() const = 0;
    virtual void SetAnimatorEnabled(bool enabled) = 0;
    virtual void SetPoseForRagdoll() = 0;
    virtual void InitiateGetUpAnimation(bool facingUp) = 0;
    // False when the puppet wears no clothes controller; the two calls below are then skipped.
    virtual bool HasClothesController() const = 0;
    virtual void DisableAllClothColliders() = 0;
    virtual void ResetAllClothColliders() = 0;
};

// The rigid bodies and joints of a pawn's skeleton that take over from the animation while the
// pawn is knocked, sliding, falling or hooked. Locomotion decides when; this only switches the
// bodies and pushes them.
class ZBRagdollController : public engine::Script {
    ZB_TYPE(ZBRagdollController, engine::Script)
public:
    // Local poses of one bone that blends back to the animation.
    struct TransformComponent {
        engine::Transform* Transform = nullptr;
        engine::Vector3 PreviousPosition;
        engine::Quaternion PreviousRotation;
        engine::Vector3 RagdolledPosition;
        engine::Quaternion RagdolledRotation;
    };

    // ChangeRbsVelocity scales the velocity per body in rb order: limbs lag the trunk.
    static constexpr float kBodyVelocityFactors[9] = {0.7f, 0.7f, 0.8f, 0.9f, 1.0f, 0.9f, 1.0f, 0.4f, 0.4f};

    float animationDuration = 0.4f;  // kept for the data; nothing reads it
    engine::Ref<engine::Rigidbody> rootBody;
    engine::Ref<engine::Rigidbody> spine;  // pushes go here
    float RagdollToAnimatedBlendTime = 0.3f;  // seconds
    bool isFacingUp = false;
    std::vector<engine::Ref<engine::Transform>> bonesToBlend;
    engine::Quaternion targetRootRotation;
    std::vector<engine::Ref<engine::Rigidbody>> rb;  // fixed order; ChangeRbsVelocity needs nine
    std::vector<engine::Ref<engine::Joint>> joints;

    void Fields(engine::FieldVisitor& v) override;
    // Editor validation: every joint below the controller, inactive ones included.
    void OnValidate();

    void Init(iZBRagdollPuppet* puppet);
    void RagdollIn();
    void GetUp();
    void SetRagdollEnabled(bool newEnable);
    // Pushes the spine; with spin, also spins the root about an axis drawn from it (the knocked
    // pawn's generator, so the spin replays). Null: no spin.
    void ApplyForce(const engine::Vector3& force, engine::ForceMode typeForce, SeededRandom* spin);
    void ChangeRbsVelocity(const engine::Vector3& newVelocity);
    void StartHook(const engine::Transform& owner);
    void UpdateHook(const engine::Transform& owner);

    // The spin ApplyForce adds: axis (unit) scaled by the squared push.
    static engine::Vector3 SpinTorque(const engine::Vector3& force, const engine::Vector3& axis);

    RagdollState state() const { return _state; }
    float ragdollingEndTime() const { return _ragdollingEndTime; }
    engine::Transform* rootTransform() const { return _rootTransform; }
    const std::vector<TransformComponent>& transforms() const { return _transforms; }

private:
    iZBRagdollPuppet* _puppet = nullptr;
    ZBRagdollBones _bones;
    RagdollState _state = RagdollState::Animated;
    float _ragdollingEndTime = 0.0f;  // engine seconds of the last get-up
    engine::Transform* _rootTransform = nullptr;
    std::vector<TransformComponent> _transforms;
};
