/*
 * Steers two-bone IK constraints by moving their targets and fading their weights with routines.
 * For the arms, FixedTick sweeps two rays around the body, gives a surface that was hit to the
 * hand on that side, then recasts each held hand's own ray until it misses. For the spine,
 * ReactHit pushes the target along the hit direction before raising the weight. Init has to run
 * before either is used, because it fetches the targets from the constraints.
 */
#include "presentation/pawn_look/ZBBodyIK.h"

#include <cmath>

#include "engine/anim/RigConstraints.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "core/ZBDraw.h"

ZB_REGISTER_COMPONENT(IKBodyPartManager);
ZB_REGISTER_COMPONENT(ArmsIKManager);
ZB_REGISTER_COMPONENT(SpineIKManager);

// ---- IKBone ----

void IKBone::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, _IK);
    ZB_FIELD(v, reactDuration);
    ZB_FIELD(v, releaseDuration);
}

void IKBone::Initialize() {
    if (const engine::TwoBoneIKConstraint* ik = _IK.Get()) _target = ik->target;
}

void IKBone::ResetWeight() { SetWeight(0.0f); }

float IKBone::Weight() const {
    const engine::TwoBoneIKConstraint* ik = _IK.Get();
    return ik ? ik->weight : 0.0f;
}

void IKBone::SetWeight(float weight) {
    if (engine::TwoBoneIKConstraint* ik = _IK.Get()) ik->SetWeight(weight);
}

// Starts from the current weight, so a fade that replaces an unfinished one carries on without a
// jump. Time is added before the weight is set: with a duration of 0.2 and frames of 0.06 s, k
// runs 0.3, 0.6, 0.9 and then 1.2 clamped to 1, which lands on the goal. A zero duration passes
// the loop once and sets the goal immediately; a negative one leaves the weight unchanged.
engine::Routine IKBone::FadeWeight(float goal, float duration) {
    const float from = Weight();
    float t = 0.0f;
    while (t <= duration) {
        t += engine::Time::DeltaTime();
        const float k = duration > 0.0f ? engine::Mathf::Clamp01(t / duration) : 1.0f;
        SetWeight(engine::Mathf::Lerp(from, goal, k));
        co_await engine::NextFrame{};
    }
}

engine::Routine IKBone::UpdateWeightReact() { return FadeWeight(1.0f, reactDuration); }
engine::Routine IKBone::UpdateWeightRelease() { return FadeWeight(0.0f, releaseDuration); }

// ---- IKBodyPartManager ----

void IKBodyPartManager::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, isIKActive); }

void IKBodyPartManager::Init() {
    ResetWeights();
    SetIKActive(false);
}

// Acts only on a change of state. Switching off stops the routines before zeroing the weights, so
// that no running fade can raise them again; switching on leaves the weights as they are.
void IKBodyPartManager::SetIKActive(bool state) {
    if (state == isIKActive) return;
    isIKActive = state;
    if (state) return;
    StopAllRoutines();
    ResetWeights();
}

// ---- ArmsIKManager ----

void ArmsIKManager::Fields(engine::FieldVisitor& v) {
    IKBodyPartManager::Fields(v);
    ZB_FIELD(v, canUseLeftArm);
    ZB_FIELD(v, leftArm);
    ZB_FIELD(v, canUseRightArm);
    ZB_FIELD(v, rightArm);
    ZB_FIELD(v, layerCheckObjects);
    ZB_FIELD(v, offsetSideHandWhenHitSide);
    ZB_FIELD(v, offsetSideHandWhenHitFront);
    ZB_FIELD(v, offsetSideHandWhenHitUp);
    ZB_FIELD(v, offsetFrontHand);
    ZB_FIELD(v, verticalOffsetCenter);
    ZB_FIELD(v, depthOffsetCenter);
    ZB_FIELD(v, deltaAngleAroundAxis);
    ZB_FIELD(v, fromMinAngle);
    ZB_FIELD(v, toMaxAngle);
    ZB_FIELD(v, radiousCheckAroundUpAxis);
    ZB_FIELD(v, radiousCheckAroundForwardAxis);
}

void ArmsIKManager::Init() {
    IKBodyPartManager::Init();
    // Only the x scale is read, so a uniform scale is assumed. At scale 2 the side offset of 0.25
    // becomes 0.5.
    currentScale = transform()->localScale().x;
    leftArm.Initialize();
    rightArm.Initialize();
    verticalOffsetCenter *= currentScale;
    depthOffsetCenter *= currentScale;
    radiousCheckAroundUpAxis *= currentScale;
    radiousCheckAroundForwardAxis *= currentScale;
    offsetSideHandWhenHitSide *= currentScale;
    offsetSideHandWhenHitFront *= currentScale;
    offsetSideHandWhenHitUp *= currentScale;
    offsetFrontHand *= currentScale;
    // The base Init gets an early return from SetIKActive(false) when IK is already off, so the
    // routines are stopped here in either case, and their handles are cleared with them.
    StopAllRoutines();
    leftArmRoutine = {};
    rightArmRoutine = {};
    ResetWeights();
    SetIKActive(true);
    canUseLeftArm = true;
    canUseRightArm = true;
}

void ArmsIKManager::ResetWeights() {
    leftArm.ResetWeight();
    rightArm.ResetWeight();
    updateLeftArmWeight = false;
    updateRightArmWeight = false;
}

// Compares how strongly the surface normal lines up with the body's right, up and forward axes,
// ignoring sign, and lets the strongest pick the offsets. Values of 0.8, 0 and 0.6 choose the side
// case; a tie between right and forward goes to the front case.
void ArmsIKManager::PlaceTarget(IKBone& arm, const engine::RaycastHit& hit, bool rightHand) const {
    engine::Transform* target = arm._target.Get();
    if (!target) return;
    const engine::Transform* t = transform();
    const engine::Vector3 right = t->right(), up = t->up(), forward = t->forward(), n = hit.normal;
    const float r = std::fabs(engine::Vector3::Dot(right, n));
    const float u = std::fabs(engine::Vector3::Dot(up, n));
    const float f = std::fabs(engine::Vector3::Dot(forward, n));
    const float side = rightHand ? 1.0f : -1.0f;
    const engine::Quaternion tilt = engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f);
    // A floor or ceiling normal is nearly parallel to the body's up, which would leave
    // LookRotation without a usable up hint, so the sideways axis serves instead, mirrored per
    // hand.
    if (u > r && u > f) {
        target->SetPosition(hit.point - up * offsetFrontHand + right * (offsetSideHandWhenHitUp * side));
        target->SetRotation(engine::Quaternion::LookRotation(n, rightHand ? -right : right) * tilt);
        return;
    }
    // The sign mirrors the hands: at scale 1 with the default 0.25, the right hand's target moves
    // 0.25 to the left of its hit and the left hand's 0.25 to the right, so both back off toward
    // the body.
    if (r > f)
        target->SetPosition(hit.point - right * (offsetSideHandWhenHitSide * side));
    else
        target->SetPosition(hit.point - forward * offsetFrontHand + right * (offsetSideHandWhenHitFront * side));
    target->SetRotation(engine::Quaternion::LookRotation(n, up) * tilt);
}

// Keeps one held hand on its surface. The stored direction stays fixed in world space while the
// ray starts from the current center, so the hand slides along as the body moves and lets go once
// nothing is within length. A hand whose arm is switched off is skipped and keeps its state.
void ArmsIKManager::UpdateHand(bool rightHand) {
    bool& holds = rightHand ? isRightHandWithIK : isLeftHandWithIK;
    if (!holds || !(rightHand ? canUseRightArm : canUseLeftArm)) return;
    const engine::Vector3 dir = rightHand ? currentDirectionRightHand : currentDirectionLeftHand;
    const float length = rightHand ? currentRadiousRightHand : currentRadiousLeftHand;
    engine::RaycastHit& hit = rightHand ? currentHitRightHand : currentHitLeftHand;
    IKBone& arm = rightHand ? rightArm : leftArm;
    bool& mustFade = rightHand ? updateRightArmWeight : updateLeftArmWeight;
    engine::RoutineHandle& routine = rightHand ? rightArmRoutine : leftArmRoutine;
    ZBDraw::Ray(center, dir * length, engine::Color::red);
    if (engine::Physics::Raycast(center, dir, hit, length, layerCheckObjects)) {
        PlaceTarget(arm, hit, rightHand);
        if (mustFade) {
            // The earlier fade is stopped first, since a release still running would write the
            // same weight. Clearing the flag makes the fade-in start once per claimed surface.
            StopRoutine(routine);
            routine = StartRoutine(arm.UpdateWeightReact());
            mustFade = false;
        }
        return;
    }
    holds = false;
    StopRoutine(routine);
    routine = StartRoutine(arm.UpdateWeightRelease());
}

void ArmsIKManager::FixedTick() {
    if (!(canUseLeftArm || canUseRightArm) || !isIKActive) return;
    // The sweep goes from 0 to one side, then jumps back to 0 and goes to the other. With the
    // defaults it tests 0, 10 and so on up to 90, becomes 100, resets because 100 exceeds 95, and
    // continues from 0 through -10 down to -90.
    if (currentAngleAroundAxis > toMaxAngle) {
        currentAngleAroundAxis = 0.0f;
        rotatingClockwiseAroundAxis = false;
    } else if (currentAngleAroundAxis < fromMinAngle) {
        currentAngleAroundAxis = 0.0f;
        rotatingClockwiseAroundAxis = true;
    }
    const engine::Transform* t = transform();
    center = t->position() + t->up() * verticalOffsetCenter + t->forward() * depthOffsetCenter;
    if (!(isRightHandWithIK && isLeftHandWithIK)) {
        dirAroundUpAxis = engine::Quaternion::AngleAxis(currentAngleAroundAxis, t->up()) * t->forward();
        // The extra 90 degrees makes this probe begin straight up at sweep angle 0 and swing down
        // to either side.
        dirAroundForwardAxis = engine::Quaternion::AngleAxis(currentAngleAroundAxis + 90.0f, t->forward()) * t->right();
        const std::pair<engine::Vector3, float> probes[] = {{dirAroundUpAxis, radiousCheckAroundUpAxis},
                                                           {dirAroundForwardAxis, radiousCheckAroundForwardAxis}};
        engine::RaycastHit* hits[] = {&hitAroundUpAxis, &hitAroundForwardAxis};
        for (int i = 0; i < 2; ++i) {
            const auto& [dir, length] = probes[i];
            if (!engine::Physics::Raycast(center, dir, *hits[i], length, layerCheckObjects)) continue;
            // The hand is chosen by where the hit lies in local space, not by the sweep direction;
            // an x of exactly 0 counts as left.
            const bool right = t->InverseTransformPoint(hits[i]->point).x > 0.0f;
            const bool canUse = right ? canUseRightArm : canUseLeftArm;
            bool& holds = right ? isRightHandWithIK : isLeftHandWithIK;
            if (!canUse || holds) continue;
            (right ? currentDirectionRightHand : currentDirectionLeftHand) = dir;
            (right ? currentRadiousRightHand : currentRadiousLeftHand) = length;
            (right ? currentHitRightHand : currentHitLeftHand) = *hits[i];
            PlaceTarget(right ? rightArm : leftArm, *hits[i], right);
            holds = true;
            (right ? updateRightArmWeight : updateLeftArmWeight) = true;
        }
    }
    UpdateHand(true);
    UpdateHand(false);
    currentAngleAroundAxis += rotatingClockwiseAroundAxis ? deltaAngleAroundAxis : -deltaAngleAroundAxis;
}

void ArmsIKManager::DrawDebugSelected() {
    ZBDraw::Ray(center, dirAroundUpAxis * radiousCheckAroundUpAxis, engine::Color::black);
    ZBDraw::Ray(center, dirAroundForwardAxis * radiousCheckAroundForwardAxis, engine::Color::white);
}

// ---- SpineIKManager ----

void SpineIKManager::Fields(engine::FieldVisitor& v) {
    IKBodyPartManager::Fields(v);
    ZB_FIELD(v, spine);
    ZB_FIELD(v, rootTransform);
    ZB_FIELD(v, durationKeepHitPosition);
    ZB_FIELD(v, hitBaseMagnitude);
    ZB_FIELD(v, tresholdToConsiderBackward);
}

void SpineIKManager::Init() {
    IKBodyPartManager::Init();
    spine.Initialize();
    if (const engine::TwoBoneIKConstraint* ik = spine._IK.Get()) resetTransform = ik->tip;
}

void SpineIKManager::ResetWeights() { spine.ResetWeight(); }

void SpineIKManager::SetRootTransform(engine::Transform* root) {
    if (!rootTransform) rootTransform = root;
}

void SpineIKManager::ResetTarget() {
    engine::Transform* target = spine._target.Get();
    const engine::Transform* rest = resetTransform.Get();
    if (target && rest) target->SetPositionAndRotation(rest->position(), rest->rotation());
}

engine::Routine SpineIKManager::ReactHit(engine::Vector3 hitDirection) {
    hitDirection = engine::NormalizedOrZero(hitDirection);
    if (hitDirection.sqrMagnitude() < EPSILON) co_return;
    engine::Transform* target = spine._target.Get();
    const engine::Transform* rest = resetTransform.Get();
    if (target && rest) {
        // Going back to the rest pose first keeps the push of one hit from adding to that of the
        // last.
        ResetTarget();
        target->SetPosition(target->position() + hitDirection * hitBaseMagnitude);
        target->SetRotation(engine::Quaternion::LookRotation(hitDirection, target->up()));
        const engine::Transform* root = rootTransform.Get();
        const engine::Vector3 forward = root ? root->forward() : transform()->forward();
        const engine::Vector3 moved = (target->position() - rest->position()).normalized();
        // With the default 0.3 the limit is -0.7, so a push counts as backward only when it points
        // more than about 134 degrees away from forward. A sideways push gives 0 and takes the
        // other tilt.
        const bool backward = engine::Vector3::Dot(moved, forward) < tresholdToConsiderBackward - 1.0f;
        target->SetRotation(target->rotation() * (backward ? engine::Quaternion::Euler(-67.0f, 180.0f, 0.0f)
                                                           : engine::Quaternion::Euler(45.0f, 0.0f, 0.0f)));
    }
    SetIKActive(true);
    co_await spine.UpdateWeightReact();
    co_await engine::WaitForSeconds{durationKeepHitPosition};
    SetIKActive(false);
    co_await spine.UpdateWeightRelease();
}
