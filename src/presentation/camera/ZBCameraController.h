#pragma once

#include <cstdint>
#include <vector>

#include "core/ZBCameraMovTypes.h"
#include "engine/core/Script.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/TypeName.h"
#include "engine/tween/TweenAnimation.h"
#include "level/LevelFwd.h"
#include "profile/ZBCameraConfiguration.h"
#include "profile/ZBCameraTweenConfigs.h"
#include "presentation/camera/ZBTween.h"

class ZBAudioController;
class ZBCameraCinematicTrigger;
class ZBCameraTarget;
class ZBCameraTweenTrigger;
class ZBCameraViewBlockedController;
class ZBPawn;
class ZBPawnManager;

enum class ZBCameraStates : int32_t { Normal = 0, TravelToCinematic = 1, OnCinematic = 2, TravelToNormal = 3, tweening = 4 };

// The level camera rig. Its object is a pivot whose rotation carries pitch and yaw; the
// rendering camera is a child on the pivot's back axis at the zoom distance. The level root
// initialises it and steps it each fixed step; the player commands orbit it, skip the intro
// and tick it each frame. Nothing here runs on the engine's own per-frame calls, and nothing
// here writes gameplay state.
class ZBCameraController : public engine::Script {
    ZB_TYPE(ZBCameraController, engine::Script)
public:
    engine::Ref<engine::Camera> cam;  // found among the rig's children at Init when not set
    engine::Ref<engine::PostProcessVolume> volume;
    ZBCameraMovTypes movType = ZBCameraMovTypes::Drag;
    engine::Ref<ZBCameraConfiguration> config;  // from the level's data at Init when it has one
    engine::Ref<ZBCameraViewBlockedController> viewBlockedController;
    bool tickViewBlocked = false;
    engine::Ref<ZBTween> tween;  // the cinematic mover; one is added to the rig when none is set
    engine::Ref<engine::tween::TweenAnimation> introTweenAnim;
    float delay = 0.0f;
    float pitch = 0.0f, yaw = 0.0f, distance = 0.0f;
    float normalZPos = -114.0f;
    float delayMoveAfterPawnDies = -1.0f;
    float elapsedTime = 0.0f;
    float speedCamera = 0.2f;
    float minYDrag = 100.0f, maxYDrag = 100.0f, minXDrag = 100.0f, maxXDrag = 100.0f;
    bool canIgnoreZoomLimit = false;
    bool enableManualZoom = true;
    bool enableAutoZoom = false;
    bool enableManualPitch = true;
    bool enableManualYaw = true;
    bool hasMultipleSpawners = false;
    float movementSpeed = 0.5f;
    float pawnsPredictedTime = 1.0f;
    bool followDeadPawns = true;
    float deadTimeForConsideration = 0.5f;
    int allowOtherTargetsTreshold = 3;
    bool smoothTransitionFromOtherTargets = false;
    int originalPawnsAmount = 0;
    engine::Vector3 translationSpeedRed;
    float verticalOfsset = 2.8f, horizontalOffset = 2.0f;
    float biasForWorldCenter = 0.5f;
    std::vector<engine::Ref<ZBCameraTarget>> currTargets;  // the registry's, taken at Init
    float autoZoomBorder = 0.5f;
    bool useBounds = false;
    engine::Bounds cameraBounds;
    float ySlope = 0.0f, xSlope = 0.0f, xSlopeInv = 0.0f;
    engine::Vector2 screenSize;

    float standarShakeDuration = 0.3f, customShakeDur = 0.3f, selectedShakeDur = 0.3f;
    float standardShakeMagnitude = 0.3f, customShakeMag = 0.3f, selectedMag = 0.3f;
    float shakeElapsed = 0.0f, invShakeDuration = 0.0f;
    bool needToShake = false;
    engine::Vector3 finalShakePosition;

    engine::Vector3 camStartPosition;
    engine::Vector3 lastAlivePawnPos;
    float startYaw = 0.0f;
    ZBCameraStates cameraState = ZBCameraStates::Normal;
    ZBTweensConfig cinematicConfigs;
    engine::Ref<ZBCameraCinematicTrigger> currCinematicTrigger;  // the trigger of the running cinematic
    ZBInGameCamTweenConfig tweenConfig;
    float tweenStartingYaw = 0.0f, tweenStartingPitch = 0.0f, tweenStartingDist = 0.0f;
    engine::Ref<ZBCameraTweenTrigger> currTweenTrigger;
    engine::Vector2 pointPosition, lastPointPost;
    float currTimeSmoothFollow = 0.0f, currTimeSmoothRestorePos = 0.0f, currTimeSmoothFollowToPoint = 0.0f;
    float timeSmoothFollow = 1.0f;
    engine::AnimationCurve curveSmoothFollow = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool shouldCamFollowDemiGod = false;
    bool firstTravelToSelectedPawnFlag = false;
    float xMin = 0.2f, xMax = 0.9f, yMin = 0.2f, yMax = 0.9f;  // viewport box of the between framing
    float timeSmoothFollowBetweenPosition = 1.0f;
    engine::AnimationCurve curveSmoothFollowBetweenPosition = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool isMovingBetweenPosition = false;
    bool lerpingOutFollowLinePercentage = false;
    bool lerpingInFollowLinePercentage = false;
    float timeChangePercentageSmoothFollow = 0.3f;
    float currTimeChangePercentageSmoothRestorePos = 0.0f;
    float percentageToStopCamera = 0.0f, percentageFarStopCamera = 0.3f;
    engine::Ref<ZBAudioController> whooshMoveAudio;
    int totalActiveTargets = 0, totalTargets = 0, totalalivePawns = 0;
    float desiredDist = 0.0f, desiredDistIncludingDead = 0.0f;
    engine::Vector3 positionSumActiveTargets, positionSumAllTargets;
    engine::Vector3 centerOfMass;
    engine::Vector3 centerOfWorld;
    engine::Vector3 lastCamPosition, lastCamDragPostion;
    bool pawnWantsCameraFollow = false;
    bool playerWantsFreeCamMovement = false;
    bool smoothFollowAutoStopOnArrived = true;
    engine::RoutineHandle rutineMask;
    // The view a round starts from (the intro's end, else the level's placement): a restart
    // goes back to it, so that a round replays the way the last one began.
    engine::Vector3 roundStartPosition;
    // Pixels kept clear between the HUD's bottom band and the lowest pawn the follow frames.
    float bottomBandMargin = 40.0f;
    float roundStartPitch = 0.0f, roundStartYaw = 0.0f, roundStartDistance = 0.0f;

    void Fields(engine::FieldVisitor& v) override;
    // The pan box: x in [-maxXDrag, minXDrag], z in [-maxYDrag, minYDrag], each not empty.
    void Validate(engine::ValidationContext& ctx) override;

    void Init(ZBGameManager* gm);
    engine::Camera* GetCamera();
    void ReStart();
    void TickMain(float deltaTime);
    void TickEnded(float deltaTime);
    void FixedTick(float deltaTime);
    // Only changes the angles: they take effect at the next tween step or intro skip.
    void OrbitCamera(const engine::Vector2& deltaPixels, bool isTouch);
    void SkipIntro();
    void EndTweenCamera();
    void StartCameraTween(ZBCameraTweenTrigger& rotTrigger);
    void StartCameraTween(const ZBInGameCamTweenConfig& config);
    void StartCinematicCamera(ZBCameraCinematicTrigger& cinematicTrigger);
    void StartCinematicCamera(const ZBTweensConfig& configs);
    void ForceCinematicCameraStop();
    void StartFocusEspecialUnit(bool autoStopOnArrived);
    // -1 selects the standard value; a duration <= 0 starts nothing.
    void SetStartCameraShake(float customShakeDuration, float customShakeMagnitud);
    void ChangeRenderMask(bool enable);
    bool HasAnyTarget() const { return totalTargets > 0; }
    void RefreshDesiredDistance();
    engine::Vector3 RefreshCamera(bool useDefaultYaw, bool refreshDist);
    void LimitCamValues(float& yawValue, float& pitchValue, float& distanceValue) const;
    void SetStopUnitFollowOnArrived(bool stop) { smoothFollowAutoStopOnArrived = stop; }
    void CancelCameraPawnFollow();
    void SetDelayBeforeMove(float seconds) { delayMoveAfterPawnDies = seconds; }
    void ReturnCameraPosition(float deltaTime);
    // The per-second score popup's spot and the death counters' projection use it.
    engine::Vector3 WorldToScreen(const engine::Vector3& world);

    // The configuration in use: the level's, else the defaults.
    const ZBCameraConfiguration& Config() const;

protected:
    void OnDestroy() override;

private:
    void NormalBehaviour(float deltaTime);
    bool PawnFollowStep(float deltaTime);
    void ClearFollow();
    // The follow's rig position moved back over the board, as far as needed, so that no pawn of
    // the player's sits under the HUD's bottom band while the followed pawn stays on screen.
    engine::Vector3 KeepAboveBottomBand(const engine::Vector3& target, const ZBPawn* followed) const;
    mutable std::vector<engine::Vector3> bandPawns_;  // where the live pawns it keeps up stand, kept for reuse
    void TweenStep(float deltaTime);
    void CinematicStep();
    void OnCinematicCamEnds();
    void FrameTowards(const engine::Vector3& goal, float deltaTime);
    void RefreshAspect();
    void RefreshZoom();
    void ApplyShake(float deltaTime, engine::Vector3& local);
    void PlayWhoosh();
    void SetInterfaceAndInput(bool uiActive, bool blockInput);
    engine::Routine FadeVolume(float to);
    engine::Transform* CamTransform();
    // The root's pawn manager; null before Init or without pawns.
    ZBPawnManager* Pawns() const;

    ZBGameManager* gameManager_ = nullptr;  // the level root owns this rig and outlives it
    // The shake's own generator: presentation never draws from the gameplay generator.
    engine::RandomStream shakeRandom_{0x5ca1ab1eu};
};
