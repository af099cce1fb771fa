/*
 * Moves the world map camera by drag, snap, glide, zoom and cinematic, and reports points of
 * interest to a listener. Each late update runs the cinematic step, the zoom and then either a pan
 * or a snap, and renders the reflection last. Drags and move requests do not animate by
 * themselves: they set the shared point of interest, timers and flags, and later frames act on
 * them. canSnap together with a cleared finishReturn lets the snap run, and lastDragPosition is
 * where it starts from. Init must run first, since it takes the height and zoom depths the moves
 * rely on.
 */
#include "world_map/ZBDragCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "menus/ZBUiMenuController.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBCameraMenuTriggers.h"
#include "world_map/ZBMap3DBiome.h"
#include "world_map/ZBMap3DController.h"

ZB_REGISTER_COMPONENT(ZBDragCamera);

using engine::Vector2;
using engine::Vector3;

namespace {

ZBUiMenuController* Menu() { return ZBUiMenuController::Instance.Get(); }

// Two points without an item compare as equal.
bool SameItem(const NearObjectInfo& a, const NearObjectInfo& b) { return a.component.Get() == b.component.Get(); }

}  // namespace

void ZBDragCamera::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, canDrag);
    ZB_FIELD(v, canDragByTutorial);
    ZB_FIELD(v, canZoom);
    ZB_FIELD(v, map3DController);
    ZB_FIELD(v, normalPosition);
    ZB_FIELD(v, containerTransform);
    ZB_FIELD(v, menuCamera);
    ZB_FIELD(v, speed);
    ZB_FIELD(v, snappingRadius);
    ZB_FIELD(v, showInfoPanelRadius);
    ZB_FIELD(v, snapToPOITime);
    ZB_FIELD(v, snapCurve);
    ZB_FIELD(v, timeToShowInfoPanel);
    ZB_FIELD(v, minZPosition);
    ZB_FIELD(v, minXPosition);
    ZB_FIELD(v, maxLimitXPosition);
    ZB_FIELD(v, xPositionOffset);
    ZB_FIELD(v, maxWorldZPosition);
    ZB_FIELD(v, offsetCameraToMove);
    ZB_FIELD(v, timeZoomIn);
    ZB_FIELD(v, zoomInCurve);
    ZB_FIELD(v, nearZPosition);
    ZB_FIELD(v, timeZoomOut);
    ZB_FIELD(v, zoomOutCurve);
    ZB_FIELD(v, zoomDistance);
    ZB_FIELD(v, tween);
    ZB_FIELD(v, planarReflection);
}

engine::Transform* ZBDragCamera::Container() const { return containerTransform.Get(); }

engine::Transform* ZBDragCamera::CameraTransform() const {
    const engine::Camera* camera = menuCamera.Get();
    return camera ? camera->transform() : nullptr;
}

void ZBDragCamera::Start() { Init(); }

void ZBDragCamera::Init() {
    // An input manager that is already set is kept.
    if (!sInputManager) sInputManager = ZBSimpleInputManager::Instance();
    screenSize = Vector2(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    if (engine::Transform* self = transform()) {
        camStartPosition = self->localPosition();
        // The camera begins zoomed in, whatever depth it was placed at.
        camStartPosition.z = nearZPosition;
        self->SetLocalPosition(camStartPosition);
    }
    // This height is kept for every later pan, snap and move; only x and z of the container
    // change.
    if (const engine::Transform* container = Container()) startYPosition = container->position().y;
    // The far depth lies behind the near one: near 0 with a zoomDistance of 10 gives -10.
    farZPosition = nearZPosition - zoomDistance;
}

void ZBDragCamera::LateUpdate() { Tick(engine::Time::DeltaTime()); }

bool ZBDragCamera::MapTakesInput() {
    if (ZB3DWorldMenuController::SceneFadeVisible()) return false;
    // Before the menu is initialized its selected sub menu is not consulted, so input is allowed.
    if (const ZBUiMenuController* menu = Menu())
        if (menu->initialized && menu->selectedMenuType != MainMenuSubMenuTypes::Map) return false;
    return true;
}

void ZBDragCamera::Tick(float deltaTime) {
    // The moves come first so that the mirror is rendered from this frame's pose, not the last
    // one.
    TickMoves(deltaTime);
    RenderReflectionAfterMoves();
}

void ZBDragCamera::RenderReflectionAfterMoves() {
    const ZBMap3DController* map = map3DController.Get();
    // The camera's own mirror wins over the map's.
    PlanarReflection* mirror = planarReflection ? planarReflection.Get() : map ? map->planarReflection.Get() : nullptr;
    if (!map || !map->isUsingPlanarReflection || !mirror || !mirror->enabled()) {
        // Forgetting the last render makes the mirror render again when it is next used, even if
        // the lens has not moved meanwhile.
        reflectionRendered_ = false;
        return;
    }
    const engine::Transform* view = CameraTransform();
    if (!view) return;
    const Vector3 at = view->position();
    const engine::Quaternion facing = view->rotation();
    const engine::Quaternion& was = reflectedRotation_;
    // The comparison is exact, so even a tiny drift of the lens costs a render, while a resting
    // camera costs none.
    if (reflectionRendered_ && at == reflectedPosition_ && facing.x == was.x && facing.y == was.y &&
        facing.z == was.z && facing.w == was.w)
        return;
    mirror->RenderReflection();
    reflectionRendered_ = true;
    reflectedPosition_ = at;
    reflectedRotation_ = facing;
}

void ZBDragCamera::TickMoves(float deltaTime) {
    CinematicStep();
    if (canZoom) ZoomStep(deltaTime);

    // Under the transition screen or another sub menu the pointer is not the map's.
    const ZBSimpleInputManager* input = MapTakesInput() ? sInputManager.Get() : nullptr;
    // Without input these read as a release. A touch under way then ends cleanly: pointerPosition
    // is not updated, so its last pan has no distance to cover.
    const bool pressed = input && input->isPressing;
    const bool dragging = input && input->isDragging;
    const Vector2 dragVector = input ? input->draggingVector : Vector2();
    const bool dragMoves = dragVector.x != 0.0f && dragVector.y != 0.0f;
    if (input) pointerPosition = input->pointerPosition;

    if (dragging && canDrag && dragMoves) DragFrame();

    // Used on frames that do not pan. When the last drag found nothing in range, it only hides the
    // aim: there is no move and no zoom back in, as Snap starts both.
    auto snap = [&] {
        if (!canSnap) {
            SetAim(false);
        } else if (!finishReturn) {
            Snap(deltaTime);
        }
        if (!dragging) isDraging = false;
    };

    if (!isTouching) {
        // A press that begins over the interface does not start a touch.
        if (pressed && !input->isOverGui && canDrag && dragMoves) {
            isMovingByClick = false;
            // The player's touch takes over from a running glide; left set, this flag would keep
            // Pan from running.
            itsMovingWithLerp = false;
            isTouching = true;
            // Both positions start at the pointer, so the first pan covers no distance and the map
            // does not jump.
            startPosition = prevMousPos = pointerPosition;
        } else {
            snap();
            return;
        }
    }
    if (!canDrag) {
        snap();
        return;
    }
    if (!itsMovingWithLerp) Pan();
    if (!pressed) {
        isTouching = false;
        // The snap that starts on the next frame interpolates from here, so it must be stored
        // after the last pan.
        if (const engine::Transform* container = Container()) lastDragPosition = container->localPosition();
    }
    prevMousPos = pointerPosition;
    // Lets the snap after a drag open the panel once. A requested move keeps the flag, having
    // dealt with its panel itself.
    if (!isMovingByClick) nearPOIObjectFind = false;
    if (!dragging) isDraging = false;
}

// Each leg of the cinematic is polled until the mover reports it finished, and a frame advances
// the state by one leg at most. The mover is added by StartCinematicCamera if none was set; until
// then there is nothing to step.
void ZBDragCamera::CinematicStep() {
    ZBTween* mover = tween.Get();
    if (!mover) return;
    switch (cameraState) {
        case ZBCameraStates::TravelToCinematic: {
            ZBCameraCinematicInMenuTrigger* trigger = currCinematicTrigger.Get();
            if (mover->TravelToPoint(trigger ? trigger->gameObject() : nullptr))
                cameraState = ZBCameraStates::OnCinematic;
            break;
        }
        case ZBCameraStates::OnCinematic:
            if (mover->WaitOnFinishPoint()) cameraState = ZBCameraStates::TravelToNormal;
            break;
        case ZBCameraStates::TravelToNormal:
            if (mover->TravelToNormal()) cameraState = ZBCameraStates::Normal;
            break;
        default: break;
    }
}

void ZBDragCamera::StartZoom(bool zoomIn) {
    currentTime = 0.0f;
    isZoomingAnimation = true;
    isZoomingIn = zoomIn;
    // Changes when the zoom starts, not when it ends, so DragFrame and Snap each start their zoom
    // once instead of restarting it every frame.
    isInZoomOut = !zoomIn;
    const engine::Transform* self = transform();
    // Starting from the current depth lets a zoom turn round halfway without a jump.
    startZoomZPosition = self ? self->localPosition().z : 0.0f;
}

// Runs only while canZoom is set. A zoom started while it is off stays pending and plays when it
// is turned on.
void ZBDragCamera::ZoomStep(float deltaTime) {
    if (!isZoomingAnimation) return;
    engine::Transform* self = transform();
    const float duration = isZoomingIn ? timeZoomIn : timeZoomOut;
    // The time is advanced after t is taken. A zoom of 0.3 seconds at 0.15 seconds a frame has t
    // at 0, 0.5 and then 1. A duration of 0 goes straight to the target.
    const float t = duration > 0.0f ? engine::Mathf::Clamp01(currentTime / duration) : 1.0f;
    const float target = isZoomingIn ? nearZPosition : farZPosition;
    Vector3 local = self ? self->localPosition() : Vector3();
    if (t < 1.0f) {
        currentTime += deltaTime;
        const engine::AnimationCurve& curve = isZoomingIn ? zoomInCurve : zoomOutCurve;
        lerpDistance = startZoomZPosition + (target - startZoomZPosition) * curve.Evaluate(t);
        local.z = lerpDistance;
    } else {
        // The last frame writes the target itself, so the camera rests exactly there even if the
        // curve does not end at 1.
        local.z = target;
        isZoomingAnimation = false;
    }
    if (self) self->SetLocalPosition(local);
}

// Runs on each frame of a moving drag: it looks for the item near the aim again and keeps
// highlight and panel in step with it. Resetting the snap timer and finishReturn here gives the
// snap after release its full time.
void ZBDragCamera::DragFrame() {
    isDraging = true;
    if (!isInZoomOut) StartZoom(false);
    SetAim(true);
    currentSnapTime = 0.0f;
    isMovingByClick = false;
    nearPOIObjectFind = false;
    finishReturn = false;

    pointOfInteres = GetNearPointOfInterest(snappingRadius);
    // An empty result with a distance of -1 passes both radius tests, so the code below and Snap
    // also check the type before acting on an item.
    canShowInfoPopUpByDistance = pointOfInteres.distance <= showInfoPanelRadius;
    isSamePOI = true;
    canSnap = pointOfInteres.distance <= snappingRadius;
    if (pointOfInteres.distance > snappingRadius) pointOfInteres.position = Vector3(pointerPosition.x, pointerPosition.y, 0.0f);

    // With a snapping radius of 200 and a panel radius of 100, an item at 150 can be snapped to
    // but shows no panel yet. isSamePOI becomes false, which makes Snap open the panel after
    // release.
    if (!SameItem(pointOfInteres, oldPointOfInteres) || !canShowInfoPopUpByDistance) {
        CloseInfoPanels();
        isSamePOI = false;
        isShowingPanelInfo = false;
    }
    if (pointOfInteres.type != NearObjectType::None) {
        Highlight(pointOfInteres, true);
        // The two flags keep the panel from being opened again on every frame spent over the same
        // item.
        if (canShowInfoPopUpByDistance && !(isSamePOI && isShowingPanelInfo)) OpenInfoPanel(pointOfInteres, 0.0f);
    }
    if (!isSamePOI) {
        Highlight(oldPointOfInteres, false);
        // The next drag frame compares against this point to notice a change of item.
        oldPointOfInteres = pointOfInteres;
    }
}

void ZBDragCamera::Pan() {
    engine::Transform* container = Container();
    if (!container) return;
    const float height = screenSize.y > 0.0f ? screenSize.y : static_cast<float>(engine::Screen::height());
    if (height <= 0.0f) return;
    // The minus sign makes the map follow the pointer. Both axes are divided by the height, so a
    // diagonal drag keeps its direction on a wide screen. At a height of 1000 and a speed of 20,
    // dragging 100 pixels to the right moves the container by -2 along its right axis.
    const Vector2 d = (pointerPosition - prevMousPos) * (-1.0f / height);
    const Vector3 right = container->right();
    const Vector3 up = container->up();
    // Flattening the up axis and restoring its length to 1 keeps the drag speed independent of the
    // camera's tilt. An up axis of (0, 0.5, 0.87) becomes (0, 0, 1); a vertical one leaves nothing
    // to flatten, so world z is used.
    Vector3 ground(up.x, 0.0f, up.z);
    const float length = ground.magnitude();
    ground = length > 0.0f ? ground / length : Vector3(0.0f, 0.0f, 1.0f);
    Vector3 next = container->localPosition() + right * (d.x * speed) + ground * (d.y * speed);

    // newZMaxLimit starts at 0 and is raised by SetLimits; until then a pan beyond z 0 is put back
    // to 0.
    if (next.z > maxWorldZPosition || next.z > newZMaxLimit) {
        next.z = newZMaxLimit;
    } else if (next.z < minWorldZPosition || next.z < minZPosition) {
        next.z = minZPosition;
    }
    realPosition.y = next.z;
    // x may rest in the overshoot band past its soft limit; nothing pulls it back.
    if (next.x > maxLimitXPosition) {
        // With the default limit of 20 and offset of 10, a pan to 27 stays at 27 and one to 35
        // ends at 30, while realPosition.x is 20 in both cases.
        realPosition.x = maxLimitXPosition;
        next.x = std::fmin(next.x, maxLimitXPosition + xPositionOffset);
    } else if (next.x < minXPosition) {
        realPosition.x = minXPosition;
        next.x = std::fmax(next.x, minXPosition - xPositionOffset);
    }
    next.y = startYPosition;
    container->SetLocalPosition(next);
    finishPos = next;
}

// Moves the container towards the current point, one frame per call, after a drag or for a glide.
// It ends itself by setting finishReturn, and a new drag, glide or search clears that again.
void ZBDragCamera::Snap(float deltaTime) {
    if (isInZoomOut) StartZoom(true);
    SetAim(false);
    // Opens the panel on the first frame only, as nearPOIObjectFind is set below. It is skipped
    // for a glide, which opened the panel itself, and for an item whose panel the drag already
    // showed.
    if (!nearPOIObjectFind && !isSamePOI && pointOfInteres.type != NearObjectType::None)
        OpenInfoPanel(pointOfInteres, timeToShowInfoPanel);

    // Where the line through the item along the view reaches the container's height.
    const engine::Transform* view = CameraTransform();
    const engine::Transform* container = Container();
    const Vector3 forward = view ? view->forward() : Vector3(0.0f, -1.0f, 0.0f);
    const float containerY = container ? container->position().y : startYPosition;
    // For a container at height 0, an item at height 2 and a view direction with y -0.5, t is (0 -
    // 2) / -0.5 = 4, so the target lies 4 units along the view from the item. A level view never
    // reaches the height; t is then 0 and the item's own x and z are used.
    const float t = forward.y != 0.0f ? (containerY - pointOfInteres.position.y) / forward.y : 0.0f;
    finishPos = pointOfInteres.position + forward * t;
    finishPos.y = startYPosition;
    nearPOIObjectFind = true;

    currentSnapTime += deltaTime;
    const float s = snapToPOITime > 0.0f ? engine::Mathf::Clamp01(currentSnapTime / snapToPOITime) : 1.0f;
    // Without an item only the timer runs on. The interpolation is unclamped, so a curve that
    // rises above 1 may swing past the target and come back.
    if (pointOfInteres.type != NearObjectType::None && container)
        Container()->SetLocalPosition(Vector3::LerpUnclamped(lastDragPosition, finishPos, snapCurve.Evaluate(s)));

    // Tested after the move, so the frame that ends the snap has already placed the container at
    // the curve's end. A snap time of 0 finishes on the first frame.
    if (currentSnapTime >= snapToPOITime) {
        currentSnapTime = 0.0f;
        nearPOIObjectFind = false;
        itsMovingWithLerp = false;
        finishReturn = true;
        // The listener is told before the position is cleared, so it receives the real one.
        if (listener && pointOfInteres.type != NearObjectType::None) listener->Arrived(pointOfInteres);
        pointOfInteres.position = Vector3();
    }
}

void ZBDragCamera::SetLimits(float max) {
    // The argument is added to the current limit, so calls add up: two calls with 30 raise it by
    // 60.
    maxWorldZPosition += max;
    realPosition.y = engine::Mathf::Clamp(realPosition.y, minZPosition, maxWorldZPosition);
    // The default minimum of 60 and offset of 10 give 50.
    minWorldZPosition = minZPosition - offsetCameraToMove;
    newZMaxLimit = maxWorldZPosition;
}

// Highlights the item near the aim without moving to it. Clearing finishReturn lets the next frame
// snap to it if canSnap is still set from before.
void ZBDragCamera::FindNearObject() {
    nearPOIObjectFind = false;
    finishReturn = false;
    CloseInfoPanels();
    pointOfInteres = GetNearPointOfInterest(snappingRadius);
    if (pointOfInteres.type == NearObjectType::None) return;
    Highlight(pointOfInteres, true);
    oldPointOfInteres = pointOfInteres;
}

void ZBDragCamera::EnablePointOfInterest(float delayToShow) { OpenInfoPanel(pointOfInteres, delayToShow); }

// Callers must replace oldPointOfInteres only after this call; replaced earlier, the positions
// would match and the previous item would stay highlighted.
void ZBDragCamera::UnhighlightOldIfMoved(const NearObjectInfo& point) {
    if (oldPointOfInteres.component && !(oldPointOfInteres.position == point.position))
        Highlight(oldPointOfInteres, false);
}

void ZBDragCamera::MoveToSpecificSpace(NearObjectType type, ZBMap3DItem* component, bool needsToShowPopUp,
                                       float delayToShow) {
    if (!component) return;
    const Vector3 at = component->transform()->position();
    realPosition.y = at.z;
    if (const engine::Transform* container = Container()) lastDragPosition = container->localPosition();
    // Copied before pointOfInteres is overwritten below, since the previous item is needed to take
    // its highlight off.
    oldPointOfInteres = pointOfInteres;
    if (pointOfInteres.type != NearObjectType::None) CloseInfoPanels();
    itsMovingWithLerp = false;
    currentSnapTime = 0.0f;

    finishPos = Vector3(at.x, startYPosition, at.z);
    // Marks the move as over, so Snap does not run on top of it. Arrived is sent by Snap alone, so
    // a direct placement does not report it.
    finishReturn = true;
    isMovingByClick = true;
    nearPOIObjectFind = true;
    pointOfInteres.type = type;
    pointOfInteres.component = component;
    pointOfInteres.position = at;

    // A statue's panel always opens: it is what the player came for.
    if (type != NearObjectType::None && (needsToShowPopUp || type == NearObjectType::Statue))
        OpenInfoPanel(pointOfInteres, delayToShow);
    Highlight(pointOfInteres, true);

    UnhighlightOldIfMoved(pointOfInteres);
    oldPointOfInteres = pointOfInteres;
    if (engine::Transform* container = Container()) container->SetLocalPosition(finishPos);
}

void ZBDragCamera::MoveToSpecificSpaceWithLerp(NearObjectType type, ZBMap3DItem* component, bool isInAction,
                                               float delayToShow, bool canSkip) {
    if (stopByAction && !isInAction) return;
    if (!isInAction) {
        const ZBSimpleInputManager* input = sInputManager.Get();
        if (isDraging || (canSkip && ((input && input->isDragging) || !canDrag))) return;
    }
    if (!component) return;
    const float delay = delayToShow == 0.0f ? timeToShowInfoPanel : delayToShow;
    if (pointOfInteres.type != NearObjectType::None) CloseInfoPanels();
    // Nothing moves here: the flags and timer set below make Snap carry the container over the
    // next frames. Snap also works out finishPos anew, and clears this flag on arrival.
    itsMovingWithLerp = true;
    currentSnapTime = 0.0f;
    const Vector3 at = component->transform()->position();
    finishPos = Vector3(at.x, startYPosition, at.z);
    finishReturn = false;
    isMovingByClick = true;
    // Keeps Snap from opening the panel a second time, as it is opened below.
    nearPOIObjectFind = true;
    if (const engine::Transform* container = Container()) lastDragPosition = container->position();
    pointOfInteres.type = type;
    pointOfInteres.component = component;
    pointOfInteres.position = at;
    OpenInfoPanel(pointOfInteres, delay);
    Highlight(pointOfInteres, true);

    UnhighlightOldIfMoved(pointOfInteres);
    canSnap = true;
    oldPointOfInteres = pointOfInteres;
}

void ZBDragCamera::StartCameraTween(ZBCameraTweenMenuTrigger& rotTrigger) {
    currTweenTrigger = &rotTrigger;
    StartCameraTween(rotTrigger.tweenConfig);
}

void ZBDragCamera::StartCameraTween(const ZBInGameCamTweenConfig& config) {
    tweenConfig.targetPitch = config.targetPitch;
    tweenConfig.targetYaw = config.targetYaw;
    tweenConfig.targetDist = config.targetDist;
    tweenConfig.time = config.time;
    tweenConfig.curve = config.curve;
    tweenConfig.timer = 0.0f;
    cameraState = ZBCameraStates::tweening;
}

void ZBDragCamera::StartCinematicCamera(ZBCameraCinematicInMenuTrigger& cinematicTrigger) {
    // Set before the cinematic starts because CinematicStep passes this trigger's object to the
    // mover as the place to travel to.
    currCinematicTrigger = &cinematicTrigger;
    StartCinematicCamera(cinematicTrigger.configs);
}

void ZBDragCamera::StartCinematicCamera(const ZBTweensConfig& configs) {
    cinematicConfigs = configs;
    cinematicConfigs.timer = 0.0f;
    // Must be read before the state changes on the next line.
    const bool fromNormal = cameraState == ZBCameraStates::Normal;
    cameraState = ZBCameraStates::TravelToCinematic;
    // Added once and kept for later cinematics.
    if (!tween) tween = gameObject()->AddComponent<ZBTween>();
    ZBTween* mover = tween.Get();
    engine::Transform* view = CameraTransform();
    if (view) {
        cineCamOriginalPosition = view->position();
        cineCamOriginalRotation = view->rotation();
    }
    // The way back is to where the map was, not to where a tween left it.
    mover->SetStartPosition(cineCamOriginalPosition, fromNormal);
    mover->SetStartRotation(cineCamOriginalRotation, fromNormal);
    mover->SetTweenConfig(cinematicConfigs);
    mover->SetObjectToMove(view, view);
}

// Does not cut back at once: it changes to the return leg with the timers at 0, and CinematicStep
// then brings the camera home. A camera already returning, or not in a cinematic, is left alone.
void ZBDragCamera::ForceCinematicCameraStop() {
    switch (cameraState) {
        case ZBCameraStates::TravelToCinematic:
        case ZBCameraStates::OnCinematic:
            cinematicConfigs.timer = 0.0f;
            if (ZBTween* mover = tween.Get()) mover->tweenConfigs.timer = 0.0f;
            cameraState = ZBCameraStates::TravelToNormal;
            break;
        case ZBCameraStates::TravelToNormal: break;
        default: break;
    }
}

// A search set by the map replaces the built-in one. The built-in one does not use the radius, so
// callers must compare the returned distance themselves.
NearObjectInfo ZBDragCamera::GetNearPointOfInterest(float radius) const {
    if (nearPointOfInterest) return nearPointOfInterest(radius);
    NearObjectInfo best;
    const ZBMap3DController* map = map3DController.Get();
    const engine::Camera* camera = menuCamera.Get();
    if (!map || map->instantiatedBiomes.empty() || !camera) return best;
    const int last = static_cast<int>(map->instantiatedBiomes.size()) - 1;
    // Keeps the index within the list: with three islands, -1 becomes 0 and 5 becomes 2.
    const int index = map->currBiomeInstanceIndex < 0 ? 0 : (map->currBiomeInstanceIndex > last ? last : map->currBiomeInstanceIndex);
    const ZBMap3DBiome* island = map->instantiatedBiomes[static_cast<size_t>(index)].Get();
    best.distance = -1.0f;
    if (!island) return best;

    // Passed on for distances in canvas units. A missing canvas, or a scale of 0 or less, counts
    // as 1.
    float scale = 1.0f;
    if (const ZBUiMenuController* menu = Menu())
        if (const engine::ui::Canvas* canvas = menu->canvas.Get()) scale = canvas->EffectiveScaleFactor();
    if (scale <= 0.0f) scale = 1.0f;
    const Vector2 aim(static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.5f);
    return island->NearestItemTo(*camera, aim, scale);
}

void ZBDragCamera::Highlight(const NearObjectInfo& point, bool on) {
    ZBMap3DItem* item = point.component.Get();
    // Requires a listener as well as an item, as no highlight state is kept here.
    if (!item || point.type == NearObjectType::None || !listener) return;
    listener->HighlightChanged(*item, point.type, on);
}

void ZBDragCamera::OpenInfoPanel(const NearObjectInfo& point, float delay) {
    ZBMap3DItem* item = point.component.Get();
    if (!item || point.type == NearObjectType::None) return;
    if (listener) listener->OpenInfoPanel(*item, point.type, delay);
    // Set even without a listener, because the drag and close steps rely on this flag.
    isShowingPanelInfo = true;
}

void ZBDragCamera::CloseInfoPanels() {
    // The menu clears the flag as it hides its panels: the map still hears of the close.
    const bool wasShowing = isShowingPanelInfo;
    if (ZBUiMenuController* menu = Menu()) menu->DisableInfoContainers();
    if (wasShowing && listener) listener->CloseInfoPanels();
    isShowingPanelInfo = false;
}

void ZBDragCamera::SetAim(bool shown) {
    ZBUiMenuController* menu = Menu();
    if (!menu) return;
    if (shown) {
        menu->EnableMapAim();
    } else {
        menu->DisableMapAim();
    }
}
