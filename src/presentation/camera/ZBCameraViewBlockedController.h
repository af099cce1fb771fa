#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Script.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

class ZBCameraController;
class ZBFadeableObject;

// Twice a second casts one ray from the level camera toward the pawns' centre of mass and
// fades what it hits; what it no longer hits fades back.
class ZBCameraViewBlockedController : public engine::Script {
    ZB_TYPE(ZBCameraViewBlockedController, engine::Script)
public:
    static constexpr int kHits = 10;
    ZBCameraController* _cameraController = nullptr;  // the rig that owns it, set by Init
    float raycastMaxDistance = 50.0f;
    float raycastOffsetOrigin = 5.0f;  // the ray starts this far behind the camera
    int32_t raycastLayer = -1;
    engine::QueryTriggerInteraction queryTriggerInteraction = engine::QueryTriggerInteraction::Collide;
    std::array<engine::RaycastHit, kHits> raycastHits{};
    float updateCheckDelta = 0.5f;
    std::vector<engine::Ref<ZBFadeableObject>> objBlockingView, cachedObjBlockingView;
    float fadeToAlpha = 0.33f;
    float fadeDuration = 0.8f, resetDuration = 0.8f;
    float timer = 0.0f, nextCheckCameraTime = 0.0f;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, raycastMaxDistance);
        ZB_FIELD(v, raycastOffsetOrigin);
        ZB_FIELD(v, raycastLayer);
        ZB_FIELD(v, updateCheckDelta);
        ZB_FIELD(v, fadeToAlpha);
        ZB_FIELD(v, fadeDuration);
        ZB_FIELD(v, resetDuration);
    }
    void Init(ZBCameraController* camera);
    void Tick(float deltaTime);
    void CheckCameraView();
};
