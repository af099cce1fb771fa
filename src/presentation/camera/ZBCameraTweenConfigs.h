#pragma once

#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "events/ZBEventTargetInfo.h"

// The cameras' own records that the scripted camera step hands over.

// A turn of the level or map camera to a yaw, pitch and distance over a time.
struct ZBInGameCamTweenConfig {
    float yaw = 0.0f;    // degrees
    float pitch = 0.0f;  // degrees
    float distance = 0.0f;
    float time = 1.0f;  // seconds

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, yaw);
        ZB_FIELD(v, pitch);
        ZB_FIELD(v, distance);
        ZB_FIELD(v, time);
    }
};

// A cinematic shot: where the camera looks, how long it travels and stays, and what it holds.
struct ZBTweensConfig {
    // With useEventTarget the shot looks at the target's live object, else at targetPosition.
    bool useEventTarget = false;
    ZBEventTargetInfo targetInfo;
    engine::Vector3 targetPosition;
    float zoom = 0.0f;
    float pitch = 0.0f;       // degrees
    float yaw = 0.0f;         // degrees
    float travelTime = 1.0f;  // seconds, each way
    float stayTime = 0.0f;    // seconds on the target; 0 stays until stopped
    bool stopSimulation = false;
    bool showGameUi = false;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, useEventTarget);
        ZB_FIELD(v, targetInfo);
        ZB_FIELD(v, targetPosition);
        ZB_FIELD(v, zoom);
        ZB_FIELD(v, pitch);
        ZB_FIELD(v, yaw);
        ZB_FIELD(v, travelTime);
        ZB_FIELD(v, stayTime);
        ZB_FIELD(v, stopSimulation);
        ZB_FIELD(v, showGameUi);
    }
};
