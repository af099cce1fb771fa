#pragma once

#include <cstdint>

#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

class ZBGameManager;

enum class ZBCameraStates : int32_t { Normal = 0, TravelToCinematic = 1, OnCinematic = 2, TravelToNormal = 3, tweening = 4 };
enum class ZBCameraMovTypes : int32_t { Drag = 0 };

// The level camera rig: the settings the game-mode rules and the pawns read and write, and
// the shake request. Placement, intro travel, pawn framing and cinematics come with the rig.
class ZBCameraController : public engine::Script {
    ZB_TYPE(ZBCameraController, engine::Script)
public:
    ZBCameraMovTypes movType = ZBCameraMovTypes::Drag;
    bool enableManualZoom = true;
    bool enableAutoZoom = false;
    bool enableManualPitch = true;
    bool enableManualYaw = true;
    engine::Vector3 centerOfMass;
    float delayMoveAfterPawnDies = 0.0f;
    bool playerWantsFreeCamMovement = false;
    bool shouldCamFollowDemiGod = false;

    float standarShakeDuration = 0.3f;
    float standardShakeMagnitude = 0.3f;
    float customShakeDur = 0.3f;
    float customShakeMag = 0.3f;
    float selectedShakeDur = 0.3f;
    float selectedMag = 0.3f;
    float shakeElapsed = 0.0f;
    float invShakeDuration = 0.0f;
    bool needToShake = false;

    ZBCameraStates cameraState = ZBCameraStates::Normal;
    bool firstTravelToSelectedPawnFlag = false;

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBGameManager* gm);
    void ReStart();
    // Framing the selected pawn comes with the rig; no step moves the camera yet.
    void FixedTick(float deltaTime);
    // -1 selects the standard value; a duration <= 0 starts nothing.
    void SetStartCameraShake(float duration, float magnitude);

private:
    ZBGameManager* gameManager_ = nullptr;  // the level root owns this rig and outlives it
};
