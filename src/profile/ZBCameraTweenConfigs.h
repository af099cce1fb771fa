#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "profile/ZBConditionsGroup.h"
#include "profile/ZBEventTargetInfo.h"

// The cameras' own move records, handed over by triggers and scripted camera steps.

enum class TweenState : int32_t { stop = 0, movingToPoint = 1, waitingInPoint = 2, movingToNormal = 3 };
enum class StopTweenTypes : int32_t { ReturnAfterTime = 0, ReturnAfterCondition = 1, EndOnArrivedToTargetPos = 2, DontEnd = 3 };
enum class TweenTargetTypes : int32_t { Transform = 0, Values = 1, CustomTarget = 2, Dynamic = 3 };

// A turn of a camera rig to a yaw, pitch and distance over a time.
struct ZBInGameCamTweenConfig {
    float targetYaw = 0.0f;    // degrees
    float targetPitch = 0.0f;  // degrees
    float targetDist = 0.0f;
    float timer = 0.0f;
    float time = 1.0f;  // seconds
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void Fields(engine::FieldVisitor& v);
};

// A cinematic: a move to a target pose, a hold and a way back.
struct ZBTweensConfig {
    bool forceToReturnToNormalPosition = false;
    TweenTargetTypes targetType = TweenTargetTypes::Transform;
    ZBEventTargetInfo customTarget;
    engine::Ref<engine::Transform> currTarget;
    engine::Vector3 targetId;  // not read
    // Values and Dynamic: the target position; CustomTarget: an offset along the moved object's
    // own axes (x right, y up, z forward).
    engine::Vector3 targetPos;
    bool useZoom = false;
    float zoomPosition = 90.0f;
    bool changeRotationAngles = false;
    engine::Vector3 targetAngles;  // degrees: x pitch, y yaw
    StopTweenTypes stopType = StopTweenTypes::ReturnAfterTime;
    bool stopSimulating = false;
    bool refreshPathToGoalOnEnd = false;
    bool hideUI = true;
    float timer = 0.0f;
    bool separateInOutTimes = false;
    float inTime = 1.0f;   // seconds
    float outTime = 1.0f;  // seconds, when separate
    ZBConditionsGroup conditionsToStop;
    float stayTime = 1.0f;
    bool useCurves = false;
    bool separateInOutCurves = false;
    bool separateMovAndRotCurves = false;
    engine::AnimationCurve inTweenMov = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve inTweenRot = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve outTweenMov = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve outTweenRot = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    bool useOffsetCurves = false;
    engine::AnimationCurve movYOffsetCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    engine::AnimationCurve movXOffsetCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    engine::AnimationCurve movZOffsetCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);

    void Fields(engine::FieldVisitor& v);
};
