#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "player/ZBSimpleInputManager.h"
#include "presentation/camera/ZBCameraController.h"
#include "profile/ZBCameraTweenConfigs.h"
#include "presentation/camera/ZBTween.h"
#include "presentation/effects/PlanarReflection.h"
#include "world_map/ZBMap3DItem.h"
#include "world_map/ZBNearObjectInfo.h"

class ZBMap3DController;
class ZBCameraTweenMenuTrigger;
class ZBCameraCinematicInMenuTrigger;

// What the map camera tells the map about its points of interest. The map (its items and
// info panels) implements it; without one the camera only keeps its own flags.
class iZBDragCameraListener {
public:
    virtual ~iZBDragCameraListener() = default;
    virtual void HighlightChanged(ZBMap3DItem& /*item*/, NearObjectType /*type*/, bool /*on*/) {}
    // The item's info panel opens after delay seconds; its world label fades.
    virtual void OpenInfoPanel(ZBMap3DItem& /*item*/, NearObjectType /*type*/, float /*delay*/) {}
    virtual void CloseInfoPanels() {}
    // A snap or a glide reached its point of interest (once per move).
    virtual void Arrived(const NearObjectInfo& /*point*/) {}
};

// The world map's camera. Sits on the menu camera, a child of the container that carries the
// map position; the camera's local z is its zoom. A drag pans the container within the limits
// and zooms out; on release it snaps to the item nearest the aim and zooms back in. Other code
// moves it to an item at once or with a glide, and plays map cinematics through ZBTween.
// Every time is the engine's frame time.
class ZBDragCamera : public engine::Script {
    ZB_TYPE(ZBDragCamera, engine::Script)
public:
    bool canDrag = false;
    // The map's move-to-next-level sequence turns dragging back on only when this is set.
    bool canDragByTutorial = true;
    bool canZoom = false;
    engine::Ref<ZBMap3DController> map3DController;
    engine::Ref<engine::Transform> normalPosition;  // read by scripted steps
    bool itsMovingWithLerp = false;                 // a glide to a given item runs; no pan
    engine::Ref<engine::Transform> containerTransform;
    engine::Ref<engine::Camera> menuCamera;
    engine::Vector2 startPosition;
    float speed = 1.0f;
    float snappingRadius = 200.0f;       // canvas units
    float showInfoPanelRadius = 200.0f;  // canvas units
    bool canSnap = false;
    bool canShowInfoPopUpByDistance = false;
    bool isSamePOI = false;
    bool isShowingPanelInfo = false;  // also cleared by the menu when it hides the panels
    bool isMovingByClick = false;
    bool nearPOIObjectFind = false;  // the snap has handled the current point
    bool finishReturn = false;       // the snap or move is over
    engine::Vector2 realPosition;    // x: the pan's hard-limited x; y: map z of the last pan or move
    float startYPosition = 0.0f;
    bool isDraging = false;
    bool isTouching = false;
    engine::Vector2 pointerPosition, prevMousPos;
    engine::Vector3 finishPos;
    float snapToPOITime = 0.5f;  // seconds
    engine::AnimationCurve snapCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float currentSnapTime = 0.0f;
    engine::Vector3 lastDragPosition;
    float timeToShowInfoPanel = 0.5f;  // seconds
    // While set, glides to a point of interest that no step asked for are refused.
    bool stopByAction = false;
    float minZPosition = 60.0f, minXPosition = -10.0f, maxLimitXPosition = 20.0f, xPositionOffset = 10.0f;
    float maxWorldZPosition = 0.0f, offsetCameraToMove = 10.0f, minWorldZPosition = 0.0f, newZMaxLimit = 0.0f;
    engine::Vector2 screenSize;
    engine::Vector3 camStartPosition;
    engine::Ref<ZBSimpleInputManager> sInputManager;
    float timeZoomIn = 0.3f;  // seconds
    engine::AnimationCurve zoomInCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float nearZPosition = 0.0f;
    float timeZoomOut = 0.3f;  // seconds
    engine::AnimationCurve zoomOutCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float zoomDistance = 10.0f;
    float startZoomZPosition = 0.0f, currentTime = 0.0f;
    bool isZoomingAnimation = false, isZoomingIn = false, isInZoomOut = false;
    float farZPosition = 0.0f, lerpDistance = 0.0f;
    engine::Ref<ZBTween> tween;  // mover of map cinematics; one is added when none is set
    ZBCameraStates cameraState = ZBCameraStates::Normal;
    engine::Vector3 cineCamOriginalPosition;
    engine::Quaternion cineCamOriginalRotation = engine::Quaternion::identity;
    ZBTweensConfig cinematicConfigs;
    ZBInGameCamTweenConfig tweenConfig;
    engine::Ref<ZBCameraCinematicInMenuTrigger> currCinematicTrigger;
    engine::Ref<ZBCameraTweenMenuTrigger> currTweenTrigger;
    NearObjectInfo pointOfInteres, oldPointOfInteres;
    // Rendered after each move while the map uses it; the map's own when unset.
    engine::Ref<PlanarReflection> planarReflection;

    // Set by code, not data: the map's side of highlights and panels, and its point-of-interest
    // search. Without a search the camera looks over the current island's items itself.
    iZBDragCameraListener* listener = nullptr;
    std::function<NearObjectInfo(float radius)> nearPointOfInterest;

    void Fields(engine::FieldVisitor& v) override;

    // Takes the input manager, the screen size and the rest poses; Start calls it.
    void Init();
    // The frame's work: cinematic step, zoom, drag, pan and snap. LateUpdate calls it.
    void Tick(float deltaTime);

    void SetLimits(float max);
    void SetCanDrag(bool inCanDrag) { canDrag = inCanDrag; }
    void FindNearObject();
    void EnablePointOfInterest(float delayToShow);
    // Places the container over the item at once.
    void MoveToSpecificSpace(NearObjectType type, ZBMap3DItem* component, bool needsToShowPopUp, float delayToShow);
    // Glides to the item over snapToPOITime. Unless asked by a step (isInAction), refused while
    // stopByAction is set, while the player drags, or (canSkip) while dragging is off. A delay
    // of 0 means timeToShowInfoPanel.
    void MoveToSpecificSpaceWithLerp(NearObjectType type, ZBMap3DItem* component, bool isInAction, float delayToShow,
                                     bool canSkip);
    void StartCameraTween(ZBCameraTweenMenuTrigger& rotTrigger);
    void StartCameraTween(const ZBInGameCamTweenConfig& config);
    void StartCinematicCamera(ZBCameraCinematicInMenuTrigger& cinematicTrigger);
    void StartCinematicCamera(const ZBTweensConfig& configs);
    void ForceCinematicCameraStop();

    // The item nearest the aim point on the current island (type None, distance -1 for none).
    NearObjectInfo GetNearPointOfInterest(float radius) const;
    // Taps count only while the map shows: not under the transition screen, not while it fades.
    static bool MapTakesInput();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void TickMoves(float deltaTime);
    // The mirror follows the lens: rendered when the lens moved since the last render, or on
    // the first frame it is used.
    void RenderReflectionAfterMoves();
    void CinematicStep();
    void ZoomStep(float deltaTime);
    void DragFrame();
    void Pan();
    void Snap(float deltaTime);
    void StartZoom(bool zoomIn);
    void Highlight(const NearObjectInfo& point, bool on);
    void OpenInfoPanel(const NearObjectInfo& point, float delay);
    void CloseInfoPanels();
    void UnhighlightOldIfMoved(const NearObjectInfo& point);
    void SetAim(bool shown);
    engine::Transform* Container() const;
    engine::Transform* CameraTransform() const;

    bool reflectionRendered_ = false;
    engine::Vector3 reflectedPosition_;
    engine::Quaternion reflectedRotation_ = engine::Quaternion::identity;
};
