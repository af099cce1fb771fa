#pragma once

#include <cstdint>

#include "engine/core/Script.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/serialize/TypeName.h"
#include "level/LevelFwd.h"
#include "presentation/camera/ZBCameraTweenConfigs.h"

enum class ZBCameraStates : int32_t { Normal = 0, TravelToCinematic = 1, OnCinematic = 2, TravelToNormal = 3, tweening = 4 };
enum class ZBCameraMovTypes : int32_t { Drag = 0 };

// The level camera rig: the settings the game-mode rules and the pawns read and write, the
// shake request, and the player's orbit of a fixed pivot. The rig's object is the pivot;
// its camera (a child named "MainCamera" in the levels) orbits with it. A stand-in rig
// (docs/STAND-INS.md): the view only moves when the player orbits it, so a tap at a pixel
// always hits what is drawn there.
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
    bool stopFocusOnArrival = false;  // the follow of the selected special pawn ends once there

    engine::Ref<engine::Camera> cam;  // found on the rig or its children at Init when not set
    // Degrees the rig turns for a drag across the whole screen (width for yaw, height for pitch).
    float orbitDegreesPerScreen = 180.0f;
    // The wheel (a pinch, on a phone) moves the camera along its view by this much a notch,
    // at most maxZoomTravel either way from where the level placed it.
    float zoomUnitsPerNotch = 1.5f;
    float maxZoomTravel = 20.0f;
    float zoomTravel = 0.0f;
    float minPitch = -80.0f;  // degrees, signed; short of straight down or up, where yaw is lost
    float maxPitch = 80.0f;

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBGameManager* gm);
    engine::Camera* GetCamera();
    // Pitch and yaw change by the drag (pixels) relative to the screen size, each only when
    // its manual flag is set. Mouse and touch turn alike.
    void OrbitCamera(const engine::Vector2& drag, bool isTouch);
    // No intro tween runs yet: ending it leaves the rig where it is.
    void SkipIntro();
    // Starts following the selected special pawn (a tap on its face); the rig's follow move
    // itself is still to come (docs/STAND-INS.md).
    void StartFocusEspecialUnit(bool stopOnArrival) {
        shouldCamFollowDemiGod = true;
        stopFocusOnArrival = stopOnArrival;
    }
    // Ends a running tween or cinematic: back to the Normal state.
    void EndTweenCamera();
    // The scripted camera moves. The stand-in rig does not travel: a tween leaves it where it
    // is, a shot arrives at once (OnCinematic) and a stop is back at once (Normal).
    void StartCameraTween(const ZBInGameCamTweenConfig& config);
    void StartCinematicCamera(const ZBTweensConfig& config);
    void ForceCinematicCameraStop();
    ZBInGameCamTweenConfig lastTween;
    ZBTweensConfig lastCinematic;
    // The camera steps of an ended round and of the running level; nothing moves the rig yet.
    void TickEnded(float deltaTime);
    // Reads the wheel when manual zoom is on.
    void TickMain(float deltaTime);
    // Moves the camera by notches (positive: closer) along its view.
    void Zoom(float notches);
    void ReStart();
    // No step moves the camera (a stand-in).
    void FixedTick(float deltaTime);
    // -1 selects the standard value; a duration <= 0 starts nothing.
    void SetStartCameraShake(float duration, float magnitude);

private:
    ZBGameManager* gameManager_ = nullptr;  // the level root owns this rig and outlives it
};
