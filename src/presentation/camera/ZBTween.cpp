/*
 * Moves an object, and with it an optional zoom object, out to a target pose, lets it wait there
 * and brings it back to a stored home pose. TravelToPoint, WaitOnFinishPoint and TravelToNormal
 * each advance their own phase by one frame, write currentTweenState themselves and return true
 * once the phase is over; Tick picks the one that matches the state. They share
 * tweenConfigs.timer, so a phase that has used it sets it back to zero as it ends. The start poses
 * must be stored before the first step, because LerpPositionRotation blends from them.
 */
#include "presentation/camera/ZBTween.h"

#include "core/ZBUtils.h"
#include "engine/math/Mathf.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"

ZB_REGISTER_COMPONENT(ZBTween);

void ZBTween::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, useCustomTweenConfig);
    ZB_FIELD(v, selfTrigger);
    ZB_FIELD(v, useInLoop);
    ZB_FIELD(v, objectToMove);
    ZB_FIELD(v, objectToZoom);
    ZB_FIELD(v, tweenConfigs);
}

// The way out starts at currStartPos, the way back ends at originalPos. Passing false starts a new
// trip from a different place while the return still leads to the earlier home; the zoom and
// rotation setters follow the same rule.
void ZBTween::SetStartPosition(const engine::Vector3& objPosition, bool isOriginalPos) {
    currStartPos = objPosition;
    if (isOriginalPos) originalPos = objPosition;
}

void ZBTween::SetStartZoomPosition(const engine::Vector3& objZoomPosition, bool isOriginalZoomPos) {
    currStartZoomPos = objZoomPosition;
    if (isOriginalZoomPos) originalZoomPos = objZoomPosition;
}

void ZBTween::SetStartRotation(const engine::Quaternion& objRotation, bool isOriginalRot) {
    currStartRotation = objRotation;
    if (isOriginalRot) originalRot = objRotation;
}

// The phase timer is part of this struct, so replacing the configuration in the middle of a phase
// replaces the elapsed time too.
void ZBTween::SetTweenConfig(const ZBTweensConfig& tweenConfig) {
    if (!useCustomTweenConfig) tweenConfigs = tweenConfig;
}

void ZBTween::SetObjectToMove(engine::Transform* objectToMoveTransform, engine::Transform* objectToZoomTransform) {
    if (useCustomTweenConfig) return;
    objectToMove = objectToMoveTransform;
    objectToZoom = objectToZoomTransform;
}

float ZBTween::FrameTime() const { return engine::Time::DeltaTime(); }

// For a custom target, targetPos is only the fallback when the event gives no transform;
// LerpPositionRotation instead adds it as an offset to the event's position.
engine::Vector3 ZBTween::TargetPosition() const {
    const ZBTweensConfig& c = tweenConfigs;
    switch (c.targetType) {
        case TweenTargetTypes::CustomTarget:
            if (const engine::Transform* target = ZBEventTargetInfo::GetTarget(c.customTarget, ZBEventContext::Current())) return target->position();
            return c.targetPos;
        case TweenTargetTypes::Values:
        case TweenTargetTypes::Dynamic: return c.targetPos;
        case TweenTargetTypes::Transform:
            if (const engine::Transform* target = c.currTarget.Get()) return target->position();
            break;
    }
    // No target to go to: stay.
    const engine::Transform* moved = objectToMove.Get();
    // Reached when a Transform target is gone; without a moved object either, the result is the
    // zero vector.
    return moved ? moved->position() : engine::Vector3();
}

void ZBTween::LerpPositionRotation(bool isTweenIn) {
    engine::Transform* moved = objectToMove.Get();
    if (!moved) return;
    ZBTweensConfig& c = tweenConfigs;
    // The way back borrows inTime unless separate times are set. TravelToNormal picks its limit by
    // the same rule, and the two must agree or p would not reach 1 as the phase ends.
    const float total = isTweenIn || !c.separateInOutTimes ? c.inTime : c.outTime;
    // Elapsed share of the phase: 0.5 s of a 2 s trip gives 0.25. A total of zero counts as
    // finished and avoids the division.
    const float p = total > 0.0f ? ZBUtils::Remap(c.timer, 0.0f, total, 0.0f, 1.0f) : 1.0f;
    float b = p;
    float a = p;
    // b drives position and zoom, a drives rotation. Rotation follows the movement curve unless it
    // has curves of its own, and the way back uses the in curves unless separate out curves are
    // set.
    if (c.useCurves) {
        const bool out = !isTweenIn && c.separateInOutCurves;
        b = (out ? c.outTweenMov : c.inTweenMov).Evaluate(p);
        a = c.separateMovAndRotCurves ? (out ? c.outTweenRot : c.inTweenRot).Evaluate(p) : b;
    }
    engine::Vector3 target;
    if (c.targetType == TweenTargetTypes::CustomTarget) {
        const engine::Transform* event = ZBEventTargetInfo::GetTarget(c.customTarget, ZBEventContext::Current());
        const engine::Vector3 base = event ? event->position() : moved->position();
        // The offset runs along the moved object's current axes, so it turns with the object while
        // the rotation is being blended.
        target = base + moved->forward() * c.targetPos.z + moved->right() * c.targetPos.x + moved->up() * c.targetPos.y;
    } else {
        target = TargetPosition();
    }
    const engine::Transform* targetTransform = c.currTarget.Get();
    const engine::Quaternion targetRot = c.targetType == TweenTargetTypes::Transform && targetTransform
                                             ? targetTransform->rotation()
                                             : engine::Quaternion::Euler(c.targetAngles);
    engine::Transform* zoom = objectToZoom.Get();
    // Local to the zoom object's parent: a zoomPosition of 10 puts it at z = -10.
    const engine::Vector3 zoomTarget(0.0f, 0.0f, -c.zoomPosition);
    // A curve may leave the range 0 to 1; a value of 1.2 is held at 1, so the blend can't
    // overshoot its end poses.
    const float bb = engine::Mathf::Clamp01(b);
    const float aa = engine::Mathf::Clamp01(a);
    if (isTweenIn) {
        moved->SetPosition(engine::Vector3::Lerp(currStartPos, target, bb));
        if (c.useZoom && zoom) zoom->SetLocalPosition(engine::Vector3::Lerp(currStartZoomPos, zoomTarget, bb));
        if (c.changeRotationAngles) moved->SetRotation(engine::Quaternion::Lerp(currStartRotation, targetRot, aa));
    } else {
        // On the way back p still climbs from 0 to 1, so the ends are swapped: the target comes
        // first and home last.
        moved->SetPosition(engine::Vector3::Lerp(target, originalPos, bb));
        if (c.useZoom && zoom) zoom->SetLocalPosition(engine::Vector3::Lerp(zoomTarget, originalZoomPos, bb));
        if (c.changeRotationAngles) moved->SetRotation(engine::Quaternion::Lerp(targetRot, originalRot, aa));
    }
    // The offsets are added after the blend has set the position and are read at the plain time
    // share p, not at the curved b.
    if (c.useOffsetCurves) {
        moved->SetPosition(moved->position() + moved->forward() * c.movZOffsetCurve.Evaluate(p));
        moved->SetPosition(moved->position() + moved->right() * c.movXOffsetCurve.Evaluate(p));
        moved->SetPosition(moved->position() + moved->up() * c.movYOffsetCurve.Evaluate(p));
    }
}

bool ZBTween::TravelToPoint(engine::GameObject* tweenTrigger) {
    currentTweenState = TweenState::movingToPoint;
    currCinematicTrigger = tweenTrigger;
    ZBTweensConfig& c = tweenConfigs;
    c.timer += FrameTime();
    if (c.timer < c.inTime) {
        LerpPositionRotation(true);
        return false;
    }
    // Clearing the timer here lets ReturnAfterTime count its stay from zero.
    currentTweenState = TweenState::waitingInPoint;
    c.timer = 0.0f;
    return true;
}

bool ZBTween::WaitOnFinishPoint() {
    currentTweenState = TweenState::waitingInPoint;
    ZBTweensConfig& c = tweenConfigs;
    bool done = false;
    switch (c.stopType) {
        case StopTweenTypes::EndOnArrivedToTargetPos: done = true; break;
        case StopTweenTypes::ReturnAfterCondition:
            // The force flag is tested first, so the conditions aren't evaluated while it is set.
            done = c.forceToReturnToNormalPosition || c.conditionsToStop.Evaluate(ZBEventContext::Current());
            break;
        case StopTweenTypes::ReturnAfterTime:
            c.timer += FrameTime();
            // With a stayTime of 2 and frames of 0.5 s, the fourth call ends the wait.
            done = c.timer >= c.stayTime;
            break;
        case StopTweenTypes::DontEnd: return false;
    }
    if (done) {
        currentTweenState = TweenState::movingToNormal;
        c.timer = 0.0f;
    }
    return done;
}

bool ZBTween::TravelToNormal() {
    currentTweenState = TweenState::movingToNormal;
    ZBTweensConfig& c = tweenConfigs;
    // This stop type has no way back: the object stays at the target and the trigger stays active.
    if (c.stopType == StopTweenTypes::EndOnArrivedToTargetPos) return true;
    c.timer += FrameTime();
    const float back = c.separateInOutTimes ? c.outTime : c.inTime;
    if (c.timer < back) {
        LerpPositionRotation(false);
        return false;
    }
    if (!useInLoop) {
        currentTweenState = TweenState::stop;
        // A finished single run switches off the object that triggered it. For a self-triggered
        // tween that is its own object, as Tick passes gameObject().
        if (engine::GameObject* trigger = currCinematicTrigger.Get()) trigger->SetActive(false);
        currCinematicTrigger = nullptr;
    }
    c.timer = 0.0f;
    return true;
}

void ZBTween::Tick() {
    // The results can be ignored here, since each phase method has already set the state for the
    // next call.
    switch (currentTweenState) {
        case TweenState::movingToPoint: TravelToPoint(gameObject()); break;
        case TweenState::waitingInPoint: WaitOnFinishPoint(); break;
        case TweenState::movingToNormal: TravelToNormal(); break;
        case TweenState::stop: break;
    }
}

void ZBTween::OnEnable() {
    if (!selfTrigger) return;
    currentTweenState = TweenState::movingToPoint;
    if (const engine::Transform* moved = objectToMove.Get()) {
        // The pose at enabling becomes both start and home, so enabling again after the object was
        // moved takes a new home. The zoom object is stored in local space, to match the blend.
        SetStartPosition(moved->position(), true);
        SetStartRotation(moved->rotation(), true);
    }
    if (const engine::Transform* zoom = objectToZoom.Get()) SetStartZoomPosition(zoom->localPosition(), true);
}

void ZBTween::Update() {
    if (selfTrigger) Tick();
}
