#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "profile/ZBCameraTweenConfigs.h"

// A hand-stepped mover: takes an object (a camera rig, with its camera as the zoom object)
// from where it is to a target pose, holds it there and brings it back. The cameras step it
// from their frame ticks; a self-triggered one steps itself. Every phase counts the
// engine's frame time.
class ZBTween : public engine::Script {
    ZB_TYPE(ZBTween, engine::Script)
public:
    bool useCustomTweenConfig = false;  // keeps its own configuration and objects
    bool selfTrigger = false;
    bool useInLoop = false;
    engine::Ref<engine::Transform> objectToMove;
    engine::Ref<engine::Transform> objectToZoom;
    ZBTweensConfig tweenConfigs;
    TweenState currentTweenState = TweenState::stop;
    engine::Vector3 originalPos, originalZoomPos;
    engine::Quaternion originalRot = engine::Quaternion::identity;
    engine::Vector3 currStartPos, currStartZoomPos;
    engine::Quaternion currStartRotation = engine::Quaternion::identity;
    engine::Ref<engine::GameObject> currCinematicTrigger;

    void Fields(engine::FieldVisitor& v) override;

    void SetStartPosition(const engine::Vector3& objPosition, bool isOriginalPos);
    void SetStartZoomPosition(const engine::Vector3& objZoomPosition, bool isOriginalZoomPos);
    void SetStartRotation(const engine::Quaternion& objRotation, bool isOriginalRot);
    void SetTweenConfig(const ZBTweensConfig& tweenConfig);
    void SetObjectToMove(engine::Transform* objectToMoveTransform, engine::Transform* objectToZoomTransform);

    // Each true once its phase is over.
    bool TravelToPoint(engine::GameObject* tweenTrigger);
    bool WaitOnFinishPoint();
    bool TravelToNormal();
    void Tick();

    const engine::Vector3& OriginalPos() const { return originalPos; }
    const engine::Vector3& OriginalZoomPos() const { return originalZoomPos; }

    // Where the configuration's target puts the moved object (no offset curves).
    engine::Vector3 TargetPosition() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void LerpPositionRotation(bool isTweenIn);
    float FrameTime() const;
};
