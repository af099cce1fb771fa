#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Slab.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class Collider;
}

// One queued force: a world point, the force and how the engine takes it.
struct ZBForceInfo {
    engine::Vector3 position;
    engine::Vector3 force;
    engine::ForceMode forceMode = engine::ForceMode::Force;

    ZBForceInfo() = default;
    ZBForceInfo(const engine::Vector3& inForce, const engine::Vector3& inPosition, engine::ForceMode mode)
        : position(inPosition), force(inForce), forceMode(mode) {}
};

// The lengths of the recent steps' summed forces, oldest first, up to a limit that a full
// history keeps by dropping its oldest. The usual few fit in the body itself, so a crowd's
// step does not reach into a block of its own for each body; a longer one moves to the heap.
class ZBForceHistory {
public:
    static constexpr int32_t kInline = 4;

    void Push(float length, int32_t limit);
    bool AnyAbove(float threshold) const;
    void Clear() {
        size_ = 0;
        if (spill_) spill_->clear();
    }
    int32_t Size() const { return size_; }
    float At(int32_t i) const { return Data()[i]; }

private:
    const float* Data() const { return spill_ && !spill_->empty() ? spill_->data() : inline_.data(); }
    float* Data() { return spill_ && !spill_->empty() ? spill_->data() : inline_.data(); }

    std::array<float, kInline> inline_{};
    int32_t size_ = 0;
    std::unique_ptr<std::vector<float>> spill_;  // holds the lengths once they outgrow inline_
};

// The rest pose a body returns to.
struct ZBPhysicBodySnapshotState {
    engine::Vector3 position;
    engine::Quaternion rotation;
};

// The wrapper of a pushable rigid body. Nobody pushes the body directly: forces are queued with
// ApplyForce and applied once per fixed step, which also tracks whether the body is being pushed,
// fades a push out, returns an idle body to rest and floats it in water.
class ZBPhysicBody : public engine::Script {
public:
    ZB_SLAB_ALLOCATED(ZBPhysicBody)
    ZB_TYPE(ZBPhysicBody, engine::Script)
public:
    // What every step reads first, together: a crowd walks these for every pawn.
    engine::Ref<engine::Rigidbody> rBody;
    float minForceToMove = 0.0f;  // a step's summed force must reach it to count as a push
    bool moveAtConstantForce = false;
    ZBForceHistory lastFramesForcesFounds;
    int32_t forcesStorySteps = 3;
    engine::Vector3 rowEntryForce;
    engine::Vector3 appliedForce;
    engine::Vector3 lastFrameAppliedForceVector;
    bool needToUpddateFreeze = false;
    bool tryToComeBackToOriginalPosition = false;
    float comeBackDeadTime = 0.5f;  // seconds idle before returning
    float comebackDeadTimer = 0.0f;
    bool isReceivingForce = false;
    bool wasReceivingForce = false;
    bool justReceivedForce = false;
    bool justChangedReceivedForce = false;
    std::vector<ZBForceInfo> currframeForces;
    bool disableBuoyancy = false;
    engine::Ref<ZBWater> currentWater;  // set and cleared by the water's trigger

    engine::Ref<ZBTarget> targetComp;
    engine::Ref<engine::Collider> bodyCollider;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float constantForceToApply = 50.0f;
    float minForceTreshold = 0.3f;  // factor of minForceToMove a recent sum must exceed to keep fading
    float deaccelForceAfterNoPush = 0.3f;  // lost per step while fading
    ZBForceInfo lastAppliedForceInfo;
    bool changeCenterOfMass = false;
    engine::Vector3 centerOfMass;  // world position
    std::array<bool, 3> freezePosition{};  // x y z
    std::array<bool, 3> freezeRotation{};  // x y z
    std::array<bool, 3> initialFreezePosition{};  // x y z
    std::array<bool, 3> initialFreezeRotation{};  // x y z
    bool comeBackToPosition = false;
    float comeBackSpeed = 10.0f;
    bool comeBackToRotation = false;
    float comeBackRotationSpeed = 10.0f;  // degrees per second
    bool autoReset = true;
    float maxAcceptanceAngleForPushers = 45.0f;  // degrees
    float volume = 0.0f;  // cubic world units
    engine::Vector3 fullSize;
    bool calculateDensity = false;
    float density = 1.0f;
    ZBPhysicBodySnapshotState originalPhysicState;
    float buoyancySampleDist = 2.0f;  // world units, at least 0.2

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    void Restart();
    void FixedTick(ZBStep& step);
    // A zero force is dropped.
    void ApplyForce(const engine::Vector3& newForce, const engine::Vector3& position,
                    engine::ForceMode forceMode = engine::ForceMode::Force);
    void TryToComeBack(float deltaTime);
    bool CheckIfJustReceivedForce() const { return justReceivedForce; }
    bool CheckIfReceivedForceChanged() const { return justChangedReceivedForce; }

    // Locks take effect at the next FixedTick.
    void SetFreezeAllPositionAxis(bool freeze);
    void SetFreezeXPosition(bool freeze);
    void SetFreezeYPosition(bool freeze);
    void SetFreezeZPosition(bool freeze);
    void SetFreezeAllRotationAxis(bool freeze);
    void SetFreezeXRotation(bool freeze);
    void SetFreezeYRotation(bool freeze);
    void SetFreezeZRotation(bool freeze);
    void UpdateFreezeContrains();
    void ResetCenterOfMass();

    // Editor-time: links, size and volume from the collider, density, body settings.
    void OnValidate();

private:
    void Float();
    void FloatSphere(float waterY, const engine::Vector3& gravity);
    void FloatBox(float waterY, const engine::Vector3& gravity);
    void FloatCapsule(float waterY, const engine::Vector3& gravity);

    // Scratch of the capsule floating, shared by every body (main thread only).
    static inline engine::Vector3 points[2];
};
