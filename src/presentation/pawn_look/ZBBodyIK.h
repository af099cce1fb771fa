/*
 * Declares the IK switch shared by arms and spine, and the state each manager keeps between steps.
 * Init binds the constraint targets and zeroes the weights, so it comes before other use. The arm
 * state is kept per hand: a claimed surface is remembered as a ray direction, a length and a hit,
 * and FixedTick tests that ray again until it misses.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class Transform;
class TwoBoneIKConstraint;
}  // namespace engine

// One two-bone IK constraint whose weight fades in and out over fixed times.
struct IKBone {
    engine::Ref<engine::TwoBoneIKConstraint> _IK;
    engine::Ref<engine::Transform> _target;  // taken from the constraint
    float reactDuration = 0.2f;              // seconds, fading to 1
    float releaseDuration = 0.4f;            // seconds, fading to 0

    void Fields(engine::FieldVisitor& v);
    void Initialize();
    void ResetWeight();
    float Weight() const;
    void SetWeight(float weight);
    engine::Routine UpdateWeightReact();
    engine::Routine UpdateWeightRelease();

private:
    engine::Routine FadeWeight(float goal, float duration);
};

// The switch and weights the puppet turns; the managers below add what they probe.
class IKBodyPartManager : public engine::Script {
    ZB_TYPE(IKBodyPartManager, engine::Script)
public:
    // Change it through SetIKActive, which also stops the routines and zeroes the weights when
    // turning off.
    bool isIKActive = false;

    void Fields(engine::FieldVisitor& v) override;
    virtual void Init();
    virtual void SetIKActive(bool state);
    // Runs inside the base Init, before a derived Init has fetched its targets, so an override
    // can't rely on those.
    virtual void ResetWeights() {}
};

// Hands that reach for nearby surfaces found by swept ray probes.
class ArmsIKManager : public IKBodyPartManager {
    ZB_TYPE(ArmsIKManager, IKBodyPartManager)
public:
    bool canUseLeftArm = false;
    IKBone leftArm;
    // Set when the left hand claims a surface and cleared once its fade-in starts, so later hits
    // on the same surface don't restart the fade.
    bool updateLeftArmWeight = false;
    engine::RoutineHandle leftArmRoutine;
    bool canUseRightArm = false;
    IKBone rightArm;
    bool updateRightArmWeight = false;
    engine::RoutineHandle rightArmRoutine;
    engine::LayerMask layerCheckObjects;
    float offsetSideHandWhenHitSide = 0.25f;
    float offsetSideHandWhenHitFront = 0.3f;
    float offsetSideHandWhenHitUp = 0.4f;
    float offsetFrontHand = 0.0f;
    float verticalOffsetCenter = 0.84f;
    float depthOffsetCenter = 0.0f;
    float deltaAngleAroundAxis = 10.0f;  // degrees per fixed step
    float fromMinAngle = -95.0f;
    float toMaxAngle = 95.0f;
    float currentAngleAroundAxis = 0.0f;
    bool rotatingClockwiseAroundAxis = true;
    float radiousCheckAroundUpAxis = 1.0f;
    engine::RaycastHit hitAroundUpAxis;
    float radiousCheckAroundForwardAxis = 1.0f;
    engine::RaycastHit hitAroundForwardAxis;
    // True from the moment a probe claims a surface for the right hand until the hand's own ray
    // misses. While both hands hold, probing pauses but the sweep angle keeps advancing.
    bool isRightHandWithIK = false;
    // A world-space direction that stays fixed while the hand holds, so turning the body doesn't
    // turn the ray.
    engine::Vector3 currentDirectionRightHand;
    float currentRadiousRightHand = 0.0f;
    engine::RaycastHit currentHitRightHand;
    bool isLeftHandWithIK = false;
    engine::Vector3 currentDirectionLeftHand;
    float currentRadiousLeftHand = 0.0f;
    engine::RaycastHit currentHitLeftHand;
    engine::Vector3 center;
    float currentScale = 1.0f;
    engine::Vector3 dirAroundUpAxis;
    engine::Vector3 dirAroundForwardAxis;

    void Fields(engine::FieldVisitor& v) override;
    void Init() override;
    void ResetWeights() override;
    void FixedTick();
    void DrawDebugSelected();

private:
    void PlaceTarget(IKBone& arm, const engine::RaycastHit& hit, bool rightHand) const;
    void UpdateHand(bool rightHand);
};

// Bends the back away from a hit.
class SpineIKManager : public IKBodyPartManager {
    ZB_TYPE(SpineIKManager, IKBodyPartManager)
public:
    IKBone spine;
    engine::Ref<engine::Transform> resetTransform;  // the constraint's tip: the target's rest pose
    engine::Ref<engine::Transform> rootTransform;
    float durationKeepHitPosition = 0.13f;
    float hitBaseMagnitude = 1.0f;
    // One is subtracted before this is compared with a dot product between -1 and 1, so lower
    // values demand a straighter backward push.
    float tresholdToConsiderBackward = 0.3f;
    // Compared with the squared length of a normalized direction, which is about 1 or 0, so it
    // merely separates a hit with a direction from one without.
    static constexpr float EPSILON = 0.05f;

    void Fields(engine::FieldVisitor& v) override;
    void Init() override;
    void ResetWeights() override;
    void SetRootTransform(engine::Transform* root);
    void ResetTarget();
    engine::Routine ReactHit(engine::Vector3 hitDirection);
};
