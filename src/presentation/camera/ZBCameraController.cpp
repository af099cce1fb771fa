/*
 * Drives a camera rig: the object's own transform holds position, pitch and yaw, while the child
 * camera sits behind it at a local z of minus distance. Init fills the manager link, the slopes
 * and the round-start values that the other methods read, so it has to run first. TickMain picks a
 * path by cameraState: drag, zoom and pawn follow in Normal, TweenStep while tweening,
 * CinematicStep in the three cinematic states. FixedTick adds a second framing, between the first
 * selected pawn and its goal, which yields while the follow or the player holds the rig. Both lerp
 * from lastCamPosition and lastCamDragPostion, and ClearFollow resets their shared timers and
 * flags.
 */
#include "presentation/camera/ZBCameraController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/CameraView.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "engine/time/Time.h"
#include "core/ZBAppContext.h"
#include "level/ZBDeathCounterItem.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBLevelContext.h"
#include "level/ZBLevelRules.h"
#include "level_objects/ZBLevelContext.h"
#include "level/ZBGameStats.h"
#include "level/ZBLevelFrameHooks.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBSpawner.h"
#include "ai/ZBPawnAI.h"
#include "profile/ScriptableLevelData.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/camera/ZBCameraCinematicTrigger.h"
#include "presentation/camera/ZBCameraTarget.h"
#include "presentation/camera/ZBCameraTweenTrigger.h"
#include "presentation/camera/ZBCameraViewBlockedController.h"

ZB_REGISTER_COMPONENT(ZBCameraController);
ZB_REGISTER_ASSET(ZBCameraConfiguration);

namespace {

using engine::Vector3;

// Covers the three cinematic states. The tweening state is left out, so ForceCinematicCameraStop
// ignores a running camera tween.
bool IsTravelling(ZBCameraStates s) {
    return s == ZBCameraStates::TravelToCinematic || s == ZBCameraStates::OnCinematic ||
           s == ZBCameraStates::TravelToNormal;
}

// The player's pointer this frame, read from the root's input; null without either.
const ZBLevelFrameHooks::Pointer* Pointer(const ZBGameManager* root) {
    // One static buffer serves all callers: the returned pointer stays valid, but the next call
    // that reads input overwrites what it points at.
    static ZBLevelFrameHooks::Pointer read;
    const auto pointer = ZBLevelFrameHooks::Installed().pointer;
    return root && pointer && pointer(*root, read) ? &read : nullptr;
}

}  // namespace

void ZBCameraController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, cam);
    ZB_FIELD(v, volume);
    ZB_FIELD(v, movType);
    ZB_FIELD(v, config);
    ZB_FIELD(v, viewBlockedController);
    ZB_FIELD(v, tickViewBlocked);
    ZB_FIELD(v, tween);
    ZB_FIELD(v, introTweenAnim);
    ZB_FIELD(v, pitch);
    ZB_FIELD(v, yaw);
    ZB_FIELD(v, distance);
    ZB_FIELD(v, speedCamera);
    ZB_FIELD(v, minYDrag);
    ZB_FIELD(v, maxYDrag);
    ZB_FIELD(v, minXDrag);
    ZB_FIELD(v, maxXDrag);
    ZB_FIELD(v, enableManualZoom);
    ZB_FIELD(v, enableAutoZoom);
    ZB_FIELD(v, enableManualPitch);
    ZB_FIELD(v, enableManualYaw);
    ZB_FIELD(v, movementSpeed);
    ZB_FIELD(v, pawnsPredictedTime);
    ZB_FIELD(v, followDeadPawns);
    ZB_FIELD(v, deadTimeForConsideration);
    ZB_FIELD(v, allowOtherTargetsTreshold);
    ZB_FIELD(v, smoothTransitionFromOtherTargets);
    ZB_FIELD(v, verticalOfsset);
    ZB_FIELD(v, horizontalOffset);
    ZB_FIELD(v, biasForWorldCenter);
    ZB_FIELD(v, autoZoomBorder);
    ZB_FIELD(v, useBounds);
    // The bounds are visited as two separately named values, centre and extents (half the size).
    v.Field("cameraBoundsCenter", cameraBounds.center);
    v.Field("cameraBoundsExtents", cameraBounds.extents);
    ZB_FIELD(v, standarShakeDuration);
    ZB_FIELD(v, standardShakeMagnitude);
    ZB_FIELD(v, timeSmoothFollow);
    ZB_FIELD(v, curveSmoothFollow);
    ZB_FIELD(v, xMin);
    ZB_FIELD(v, xMax);
    ZB_FIELD(v, yMin);
    ZB_FIELD(v, yMax);
    ZB_FIELD(v, timeSmoothFollowBetweenPosition);
    ZB_FIELD(v, curveSmoothFollowBetweenPosition);
    ZB_FIELD(v, timeChangePercentageSmoothFollow);
    ZB_FIELD(v, percentageToStopCamera);
    ZB_FIELD(v, percentageFarStopCamera);
    ZB_FIELD(v, whooshMoveAudio);
    ZB_FIELD(v, centerOfWorld);
    ZB_FIELD(v, delayMoveAfterPawnDies);
    ZB_FIELD(v, bottomBandMargin);
}

// NormalBehaviour clamps the rig between -maxXDrag and minXDrag on x and between -maxYDrag and
// minYDrag on z. With all four sides at zero or more, each lower limit is at most zero and each
// upper one at least zero, which keeps the order std::clamp requires. A negative side is reported
// and set to 0.
void ZBCameraController::Validate(engine::ValidationContext& ctx) {
    auto side = [&ctx](const char* field, float& value) {
        if (value >= 0.0f) return;
        ctx.Reject(field, "must not be negative");
        value = 0.0f;
    };
    side("minXDrag", minXDrag);
    side("minYDrag", minYDrag);
    side("maxXDrag", maxXDrag);
    side("maxYDrag", maxYDrag);
}

// Gives callers a usable reference even with no asset assigned, by falling back on one shared
// default-constructed configuration. LimitCamValues reads config directly instead, so without an
// asset it applies no limits at all.
const ZBCameraConfiguration& ZBCameraController::Config() const {
    static const ZBCameraConfiguration defaults;
    const ZBCameraConfiguration* c = config.Get();
    return c ? *c : defaults;
}

// Looks the camera up among the children on first use and keeps it. While none is found the search
// is repeated on each call, and callers have to handle null.
engine::Camera* ZBCameraController::GetCamera() {
    if (!cam) cam = GetComponentInChildren<engine::Camera>();
    return cam.Get();
}

engine::Transform* ZBCameraController::CamTransform() {
    engine::Camera* c = GetCamera();
    return c ? c->transform() : nullptr;
}

// --- Set-up ----------------------------------------------------------------------------------

ZBPawnManager* ZBCameraController::Pawns() const { return gameManager_ ? gameManager_->Pawns() : nullptr; }

// Binds the rig to a manager and takes the snapshots later rounds return to. Order matters: the
// configuration is chosen before RefreshCamera clamps with it, and ySlope is computed before
// RefreshAspect derives the horizontal slope from it.
void ZBCameraController::Init(ZBGameManager* gm) {
    gameManager_ = gm;
    if (!introTweenAnim) introTweenAnim = GetComponent<engine::tween::TweenAnimation>();
    if (!tween) tween = GetComponent<ZBTween>();
    if (!tween) tween = gameObject()->AddComponent<ZBTween>();
    startYaw = yaw;
    // Any value not above zero means no wait; both TickMain and FixedTick test for that.
    delayMoveAfterPawnDies = -1.0f;
    // A configuration set on the level replaces the one assigned to the component. Without one the
    // component's own stays in place.
    if (gm)
        if (const ScriptableLevelData* level = gm->currentLevelData.Get())
            if (ZBCameraConfiguration* own = level->cameraConfiguration.Get()) config = own;
    engine::Camera* c = GetCamera();
    const Vector3 local = RefreshCamera(false, false);
    if (engine::Transform* t = CamTransform()) t->SetLocalPosition(local);
    // The tangent of half the field of view: how far the view reaches up from its centre per unit
    // of depth. At 60 degrees that is tan(30), about 0.577.
    ySlope = c ? std::tan(c->fieldOfView * 0.5f * engine::Mathf::Deg2Rad) : 0.0f;
    RefreshAspect();
    hasMultipleSpawners = gm && gm->IsMultiSpawner();
    if (gm && gm->gameState == ZBGameState::GameIntro)
        if (engine::tween::TweenAnimation* intro = introTweenAnim.Get()) {
            // The visit's flag, as the root's application handed it; a dormant root shows it.
            if (gm->app && !gm->app->needToShowIntro) {
                // When the intro need not be shown, its delay is put aside in the delay member and
                // zeroed, then the animation is rebuilt before Play so that it starts with the new
                // value.
                delay = intro->delay;
                intro->delay = 0.0f;
                intro->Rebuild();
            }
            intro->Play();
        }
    // Read after the local position was written above. RefreshCamera takes the camera's height
    // from its y from here on.
    if (engine::Transform* t = CamTransform()) camStartPosition = t->localPosition();
    // Emptied first so that a second Init does not add the level's targets twice.
    currTargets.clear();
    ZBLevelContext* level = gm ? gm->LevelContext() : nullptr;
    if (level)
        for (const engine::Ref<ZBCameraTarget>& target : level->cameraTargets) currTargets.push_back(target);
    // Sums the burst counts of the team 0 spawners. Two bursts of 5 and 3 give 8, which
    // RefreshDesiredDistance uses as the full-strength end when it fades in the camera targets.
    originalPawnsAmount = 0;
    if (level)
        for (const ZBSpawner* spawner : level->GetAllSpawnersForTeam(0))
            if (spawner)
                for (const SpawnerBurstData& burst : spawner->initialPawns) originalPawnsAmount += burst.count;
    if (ZBCameraViewBlockedController* blocked = viewBlockedController.Get()) blocked->Init(this);
    ZBDeathCounterItem::worldToScreen = [this](const Vector3& world) { return WorldToScreen(world); };
    normalZPos = camStartPosition.z;
    const engine::tween::TweenAnimation* intro = introTweenAnim.Get();
    // A zero toVector counts as no destination, in which case the rig's present position becomes
    // the round start. SkipIntro applies the same test.
    roundStartPosition = intro && intro->toVector != Vector3() ? intro->toVector : transform()->position();
    roundStartPitch = pitch;
    roundStartYaw = yaw;
    roundStartDistance = distance;
    lastCamPosition = transform()->position();
    lastCamDragPostion = camStartPosition;
}

void ZBCameraController::OnDestroy() {
    // The projection points at this rig: it must not outlive it.
    if (gameManager_) ZBDeathCounterItem::worldToScreen = nullptr;
}

// Turns the vertical slope into a horizontal one for the current screen, scaled by autoZoomBorder.
// With a 60 degree view, 1920 by 1080 and a border of 0.9: 0.577 * 1.778 * 0.9 is about 0.924, and
// the inverse about 1.083. Sizes are held at 1 or more so that the division works on an unsized
// screen, and a zero slope gives a zero inverse.
void ZBCameraController::RefreshAspect() {
    screenSize = {static_cast<float>(std::max(engine::Screen::width(), 1)),
                  static_cast<float>(std::max(engine::Screen::height(), 1))};
    xSlope = ySlope / screenSize.y * screenSize.x * autoZoomBorder;
    xSlopeInv = xSlope != 0.0f ? 1.0f / xSlope : 0.0f;
}

// Puts the rig back to the values Init recorded. A cinematic still in progress is ended first,
// since ending it writes the position, the follow flags and the saved lerp starts that are reset
// below.
void ZBCameraController::ReStart() {
    firstTravelToSelectedPawnFlag = false;
    if (cameraState != ZBCameraStates::Normal) ForceCinematicCameraStop();
    // The first round starts where Init put it.
    if (!gameManager_ || !gameManager_->gameStats || gameManager_->gameStats->numRounds == 0) return;
    // Needed even after the stop above: a cinematic whose stop type is DontEnd leaves the state at
    // TravelToNormal, and a camera tween is not touched by that call.
    cameraState = ZBCameraStates::Normal;
    ClearFollow();
    playerWantsFreeCamMovement = false;
    shouldCamFollowDemiGod = false;
    needToShake = false;
    canIgnoreZoomLimit = false;
    translationSpeedRed = Vector3();
    delayMoveAfterPawnDies = -1.0f;
    elapsedTime = 0.0f;
    pitch = roundStartPitch;
    yaw = roundStartYaw;
    distance = roundStartDistance;
    transform()->SetPosition(roundStartPosition);
    // Comes after pitch, yaw and distance are restored, because it rotates the rig and places the
    // camera from them. The camera's local position is read back two lines further on for the same
    // reason.
    RefreshCamera(false, true);
    lastCamPosition = roundStartPosition;
    if (engine::Transform* t = CamTransform()) lastCamDragPostion = t->localPosition();
}

// Changes its arguments in place. Yaw is brought back by a single turn before clamping, so 190
// becomes -170 and is then held between minYaw and maxYaw; an angle more than a full turn off
// would still lie outside -180 to 180 at the clamp.
void ZBCameraController::LimitCamValues(float& yawValue, float& pitchValue, float& distanceValue) const {
    const ZBCameraConfiguration* c = config.Get();
    if (!c) return;
    if (yawValue > 180.0f) yawValue -= 360.0f;
    else if (yawValue < -180.0f) yawValue += 360.0f;
    yawValue = std::clamp(yawValue, c->minYaw, c->maxYaw);
    pitchValue = std::clamp(pitchValue, c->minPitch, c->maxPitch);
    distanceValue = std::clamp(distanceValue, c->nearFocusPoint, c->farFocusPoint);
}

// Clamps the stored yaw, pitch and distance, then turns the rig. The camera itself moves only when
// refreshDist is set; otherwise the caller gets the local offset back and applies it, as Init and
// TweenStep do.
Vector3 ZBCameraController::RefreshCamera(bool useDefaultYaw, bool refreshDist) {
    if (useDefaultYaw) yaw = startYaw;
    LimitCamValues(yaw, pitch, distance);
    transform()->SetRotation(engine::Quaternion::Euler(pitch, yaw, 0.0f));
    const Vector3 local(0.0f, camStartPosition.y, -distance);
    if (refreshDist)
        if (engine::Transform* t = CamTransform()) t->SetLocalPosition(local);
    return local;
}

// --- Player input ----------------------------------------------------------------------------

void ZBCameraController::OrbitCamera(const engine::Vector2& deltaPixels, bool isTouch) {
    const ZBCameraConfiguration& c = Config();
    const engine::Vector2 speed = isTouch ? c.speedRotationTouch : c.speedRotationMouse;
    const float w = static_cast<float>(std::max(engine::Screen::width(), 1));
    const float h = static_cast<float>(std::max(engine::Screen::height(), 1));
    if (enableManualPitch) pitch -= deltaPixels.y / h * speed.y;
    if (enableManualYaw) yaw += deltaPixels.x / w * speed.x;
}

// Picks the landing point in order of preference: the intro's own destination, the first team 0
// spawner, then the place where the rig already stands. The rotation is rebuilt from pitch and yaw
// at the end, since the intro may have left another one.
void ZBCameraController::SkipIntro() {
    Vector3 at;
    engine::tween::TweenAnimation* intro = introTweenAnim.Get();
    if (intro && intro->toVector != Vector3()) at = intro->toVector;
    else if (ZBLevelContext* level = gameManager_ ? gameManager_->LevelContext() : nullptr;
             const ZBSpawner* spawner = level ? level->GetFirstSpawnerForTeam(0) : nullptr)
        at = spawner->transform()->position();
    else at = transform()->position();
    transform()->SetPosition(at);
    if (intro) intro->Kill();
    transform()->SetRotation(engine::Quaternion::Euler(pitch, yaw, 0.0f));
}

// Starts a fresh follow from the present view. Both timers go to zero and the current rig and
// camera positions become the lerp starts, so the travel begins without a jump. With
// autoStopOnArrived, PawnFollowStep returns false once it has arrived, leaving drag and zoom to
// run in the same frame.
void ZBCameraController::StartFocusEspecialUnit(bool autoStopOnArrived) {
    shouldCamFollowDemiGod = true;
    currTimeSmoothFollow = 0.0f;
    currTimeSmoothFollowToPoint = 0.0f;
    pawnWantsCameraFollow = true;
    smoothFollowAutoStopOnArrived = autoStopOnArrived;
    lastCamPosition = transform()->position();
    if (engine::Transform* t = CamTransform()) lastCamDragPostion = t->localPosition();
}

// Drops the follow but keeps currTimeChangePercentageSmoothRestorePos, so the blend towards
// percentageFarStopCamera in FixedTick resumes from where it was. ClearFollow resets that timer
// too.
void ZBCameraController::CancelCameraPawnFollow() {
    pawnWantsCameraFollow = false;
    currTimeSmoothFollow = 0.0f;
    currTimeSmoothFollowToPoint = 0.0f;
    isMovingBetweenPosition = false;
    lerpingOutFollowLinePercentage = false;
    lerpingInFollowLinePercentage = false;
}

void ZBCameraController::ClearFollow() {
    pawnWantsCameraFollow = false;
    currTimeSmoothFollow = 0.0f;
    currTimeSmoothFollowToPoint = 0.0f;
    isMovingBetweenPosition = false;
    lerpingOutFollowLinePercentage = false;
    lerpingInFollowLinePercentage = false;
    currTimeChangePercentageSmoothRestorePos = 0.0f;
}

// --- Frame ticks -----------------------------------------------------------------------------

void ZBCameraController::TickMain(float deltaTime) {
    if (delayMoveAfterPawnDies > 0.0f) {
        elapsedTime += deltaTime;
        if (elapsedTime < delayMoveAfterPawnDies) return;
        delayMoveAfterPawnDies = -1.0f;
        elapsedTime = 0.0f;
    }
    if (engine::Transform* t = CamTransform()) lastCamDragPostion = t->localPosition();
    // While a follow is wanted, lastCamPosition stays put as the fixed start of its lerp. At other
    // times it tracks the rig, so a new follow begins from where the rig really is.
    if (!pawnWantsCameraFollow) lastCamPosition = transform()->position();
    if (const ZBLevelFrameHooks::Pointer* input = Pointer(gameManager_)) pointPosition = input->position;
    switch (cameraState) {
        case ZBCameraStates::tweening: TweenStep(deltaTime); break;
        case ZBCameraStates::TravelToCinematic:
        case ZBCameraStates::OnCinematic:
        case ZBCameraStates::TravelToNormal: CinematicStep(); break;
        case ZBCameraStates::Normal:
            if (movType == ZBCameraMovTypes::Drag) NormalBehaviour(deltaTime);
            break;
    }
    // Stored after the state step so that NormalBehaviour sees the difference between this frame's
    // pointer and the previous one.
    lastPointPost = pointPosition;
    if (tickViewBlocked)
        if (ZBCameraViewBlockedController* blocked = viewBlockedController.Get()) blocked->Tick(deltaTime);
}

// Decides who owns the rig this frame. Until the first travel to a selected pawn has arrived, the
// follow is switched on again each time and a press cannot break it; afterwards a press clears it
// and a drag moves the rig. When the follow step returns true, drag, zoom and shake are skipped.
void ZBCameraController::NormalBehaviour(float deltaTime) {
    const ZBLevelFrameHooks::Pointer* input = Pointer(gameManager_);
    // A press on the interface (a card, Pause) is not the player taking the camera: letting the
    // follow go there would hand the rig to the fixed-step framing, which reframes it.
    const bool pressed = input && input->pressing && !input->lastClickOverGui;
    const bool dragging = input && input->dragging;
    if (pressed && firstTravelToSelectedPawnFlag) {
        ClearFollow();
    } else if (!firstTravelToSelectedPawnFlag) {
        pawnWantsCameraFollow = true;
        playerWantsFreeCamMovement = false;
    }
    // After the first arrival a drag bypasses the follow entirely. Before it, the follow still
    // runs during a drag, and the drag below gets its turn only if there is no pawn to follow.
    if (!(firstTravelToSelectedPawnFlag && dragging) && PawnFollowStep(deltaTime)) return;

    if (dragging && !input->lastClickOverGui) {
        // Both axes are divided by the screen height, so equal pixel movement gives equal pan
        // values on a wide screen. At speedCamera 10 and a height of 1080, a 108 pixel move gives
        // 1. The sign is reversed below, so the ground follows the finger.
        const float px = speedCamera * (pointPosition.x - lastPointPost.x) / screenSize.y;
        const float py = speedCamera * (pointPosition.y - lastPointPost.y) / screenSize.y;
        engine::Transform* camT = CamTransform();
        const Vector3 right = camT ? camT->right() : transform()->right();
        const Vector3 forward = camT ? camT->forward() : transform()->forward();
        Vector3 p = transform()->position() - right * px - Vector3(forward.x, 0.0f, forward.z) * py;
        p.x = std::clamp(p.x, -maxXDrag, minXDrag);
        p.z = std::clamp(p.z, -maxYDrag, minYDrag);
        transform()->SetPosition(p);
        // Blocks both PawnFollowStep and the framing in FixedTick, which would otherwise pull the
        // rig back from where the player left it.
        playerWantsFreeCamMovement = true;
        shouldCamFollowDemiGod = false;
    }
    // Saved after the drag so that a later follow starts its lerp from the dragged position.
    lastCamPosition = transform()->position();
    if (engine::Transform* t = CamTransform()) lastCamDragPostion = t->localPosition();
    if (!enableManualZoom) return;

    const ZBCameraConfiguration& c = Config();
    if (engine::Input::touchCount() >= 2) {
        const engine::Touch a = engine::Input::GetTouch(0);
        const engine::Touch b = engine::Input::GetTouch(1);
        // The finger spacing now against the spacing one frame ago gives the zoom. With
        // speedZoomTouch at 1, spreading from 100 to 200 pixels halves the distance.
        const float current = engine::Vector2::Distance(a.position, b.position);
        const float previous =
            engine::Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        // Fingers that meet, or did, give no ratio.
        if (current > 0.0f && previous > 0.0f && c.speedZoomTouch != 0.0f)
            distance *= 1.0f / ((current / previous) * c.speedZoomTouch);
        canIgnoreZoomLimit = false;
    }
    const float scroll = engine::Input::scrollDelta();
    if (scroll != 0.0f && std::isfinite(scroll)) {
        // CinematicStep sets this flag so that a cinematic's distance may stay outside the limits.
        // The first scroll or pinch by the player clears it, and RefreshZoom clamps again.
        canIgnoreZoomLimit = false;
        // The power makes steps multiply evenly: at speedZoomMouse 1.1 one notch forward divides
        // the distance by 1.1, and one notch back multiplies it by 1.1, which restores it.
        distance *= 1.0f / std::pow(c.speedZoomMouse, scroll);
    }
    RefreshZoom();
    engine::Transform* camT = CamTransform();
    if (!camT) return;
    Vector3 local(camT->localPosition().x, camT->localPosition().y, -distance);
    if (needToShake) {
        // Offsets the camera inside the rig, so the rig's own position, and with it the follow and
        // drag, stay unaffected. Once the shake is over, the branch below brings x and y back to
        // zero.
        ApplyShake(deltaTime, local);
    } else if (local.x != 0.0f || local.y != 0.0f) {
        local.x = 0.0f;
        local.y = 0.0f;
    }
    camT->SetLocalPosition(local);
}

void ZBCameraController::RefreshZoom() {
    if (canIgnoreZoomLimit) return;
    const ZBCameraConfiguration& c = Config();
    distance = std::clamp(distance, c.nearFocusPoint, c.farFocusPoint);
}

// Adds a random offset that fades out linearly: for a duration of 0.5, at 0.1 elapsed the strength
// is 0.8 of selectedMag. The end test comes before the division, so a duration of zero stops the
// shake instead of dividing by it.
void ZBCameraController::ApplyShake(float deltaTime, Vector3& local) {
    if (shakeElapsed >= selectedShakeDur) {
        needToShake = false;
        finalShakePosition = Vector3();
        return;
    }
    shakeElapsed += deltaTime;
    const float fade = 1.0f - shakeElapsed / selectedShakeDur;
    finalShakePosition = Vector3(shakeRandom_.Range(-1.0f, 1.0f), shakeRandom_.Range(-1.0f, 1.0f),
                                 shakeRandom_.Range(-1.0f, 1.0f)) *
                         (selectedMag * fade);
    local = local + finalShakePosition;
}

// Returns true when the follow has used up the frame, in which case the caller stops there. It
// tracks the first selected pawn that is active, alive, not basic and not in its final goal.
// Losing that pawn, or giving the camera to the player, resets the timer, so the next follow eases
// in from the start.
bool ZBCameraController::PawnFollowStep(float deltaTime) {
    ZBPawnManager* pawns = Pawns();
    if (!pawns || !pawnWantsCameraFollow || playerWantsFreeCamMovement) {
        currTimeSmoothFollow = 0.0f;
        return false;
    }
    const ZBPawn* followed = nullptr;
    for (const engine::Ref<ZBPawn>& ref : pawns->customSelectedPawns) {
        const ZBPawn* p = ref.Get();
        if (p && !p->inFinalGoal && p->gameObject()->activeInHierarchy() && !p->IsDead() && !p->IsBasicPawn()) {
            followed = p;
            break;
        }
    }
    if (!followed) {
        currTimeSmoothFollow = 0.0f;
        return false;
    }
    // A smooth time of zero or less counts as already arrived, which snaps the rig to the pawn and
    // avoids the division.
    const float e = timeSmoothFollow > 0.0f ? curveSmoothFollow.Evaluate(currTimeSmoothFollow / timeSmoothFollow) : 1.0f;
    const Vector3 at = followed->transform()->position();
    const Vector3 target = KeepAboveBottomBand(Vector3(at.x - horizontalOffset, at.y, at.z - verticalOfsset), followed);
    engine::Transform* camT = CamTransform();
    if (e >= 1.0f) {
        // From here on a press may release the follow. The rig is still set to the pawn's place on
        // later frames, so an arrived follow sticks to a moving pawn.
        firstTravelToSelectedPawnFlag = true;
        transform()->SetPosition(target);
        if (camT) camT->SetLocalPosition(Vector3(0.0f, 0.0f, -distance));
        if (smoothFollowAutoStopOnArrived) return false;
    } else {
        const float k = engine::Mathf::Clamp01(e);
        transform()->SetPosition(Vector3::Lerp(lastCamPosition, target, k));
        if (camT) camT->SetLocalPosition(Vector3::Lerp(lastCamDragPostion, Vector3(0.0f, 0.0f, -distance), k));
    }
    currTimeSmoothFollow += deltaTime;
    return true;
}

// Shifts a wanted rig position backwards until the lowest live team 0 pawn on the screen clears
// the bottom band plus its margin. The target comes back unchanged when there is no hook, band,
// camera or visible pawn, or when the pawns are clear already. It reads cam directly, being const,
// and so relies on GetCamera having resolved it earlier in the tick.
Vector3 ZBCameraController::KeepAboveBottomBand(const Vector3& target, const ZBPawn* followed) const {
    const auto bandTop = ZBLevelFrameHooks::Installed().bottomBandTop;
    ZBPawnManager* pawns = Pawns();
    const engine::Camera* c = cam.Get();
    if (!bandTop || !gameManager_ || !pawns || !c) return target;
    const float band = bandTop(*gameManager_);
    // Written as a negated comparison so that a NaN height is turned away along with zero and
    // negative ones.
    if (!(band > 0.0f)) return target;
    const float floor = band + bottomBandMargin;
    const float ceiling = screenSize.y * yMax;  // the followed pawn stays inside the framing box
    // The camera as it stands once the move arrives, its rig at p.
    const engine::CameraView::Projector toScreen(engine::CameraView::Of(*c));
    // Matches the local offset of (0, 0, -distance) that both callers give the camera on arrival,
    // so the measures describe the end of the move and not the present frame of it.
    const Vector3 back = transform()->rotation() * Vector3(0.0f, 0.0f, -distance);
    // The player's live pawns, gathered once for the few measures below.
    bandPawns_.clear();
    // Marks that the followed pawn is not among those gathered. Its measured heights then stay 0,
    // and the cap on the shift becomes so large that in practice it does not bind.
    size_t followedAt = SIZE_MAX;
    for (const engine::Ref<ZBPawn>& ref : pawns->pawns) {
        const ZBPawn* pawn = ref.Get();
        if (!pawn || pawn->teamIdx != 0 || !pawn->gameObject()->activeInHierarchy() || pawn->IsDead() ||
            pawn->inFinalGoal)
            continue;
        if (pawn == followed) followedAt = bandPawns_.size();
        bandPawns_.push_back(pawn->transform()->position());
    }
    // Projects the gathered pawns for a rig at p and reports the lowest screen height and that of
    // the followed pawn. Pawns behind the camera are skipped, as their projection means nothing;
    // with none in front, low stays infinite.
    auto lowest = [&](const Vector3& p, float& low, float& followedY) {
        const Vector3 at = p + back;
        low = engine::Mathf::Infinity;
        followedY = 0.0f;
        for (size_t i = 0; i < bandPawns_.size(); ++i) {
            const Vector3 s = toScreen(bandPawns_[i], at);
            if (s.z <= 0.0f) continue;
            low = std::min(low, s.y);
            if (i == followedAt) followedY = s.y;
        }
    };
    float low = 0.0f, top = 0.0f;
    lowest(target, low, top);
    if (low >= floor || low == engine::Mathf::Infinity) return target;
    // Back along the view's level forward: the board, and the pawns on it, rise on the screen.
    // The screen moves near enough linearly over such a shift to take it in one measure.
    Vector3 forward = transform()->forward();
    forward.y = 0.0f;
    // Looking straight down leaves no level direction to move along, and normalising a near-zero
    // vector would be meaningless.
    if (forward.sqrMagnitude() < 1e-6f) return target;
    forward = forward.normalized();
    float low1 = 0.0f, top1 = 0.0f;
    lowest(target - forward, low1, top1);
    // Pixels gained by moving back one unit. With a floor of 200 and a lowest pawn at 140 that
    // rises to 170, the gain is 30 and the shift (200 - 140) / 30 = 2. A gain near zero or below
    // is refused, since dividing by it would throw the rig far off or the wrong way.
    const float perUnit = low1 - low;
    if (!(perUnit > 1e-3f)) return target;
    float shift = (floor - low) / perUnit;
    // Perspective bends it a little: one more measure from where the first put it.
    float lowAt = 0.0f, topAt = 0.0f;
    lowest(target - forward * shift, lowAt, topAt);
    // Continuing that example, if the lowest pawn measures 194 at a shift of 2, another 6 / 30 =
    // 0.2 is added, giving 2.2.
    if (lowAt < floor) shift += (floor - lowAt) / perUnit;
    // Limits the shift so that the followed pawn does not rise past the ceiling, which takes
    // precedence over clearing the band. With a ceiling of 864 and the pawn going from 800 to 832
    // per unit, the cap is 64 / 32 = 2, so 2.2 becomes 2.
    if (followed) shift = std::min(shift, std::max(0.0f, ceiling - top) / std::max(top1 - top, 1e-3f));
    return shift > 0.0f ? target - forward * shift : target;
}

// Eases the camera back to the rig's centre line after it has been moved sideways or up. A camera
// with x and y at zero returns at once. The timer is cleared on arrival, ready for the next use.
void ZBCameraController::ReturnCameraPosition(float deltaTime) {
    engine::Transform* camT = CamTransform();
    if (!camT || (camT->localPosition().x == 0.0f && camT->localPosition().y == 0.0f)) return;
    const float e = timeSmoothFollow > 0.0f ? curveSmoothFollow.Evaluate(currTimeSmoothRestorePos / timeSmoothFollow) : 1.0f;
    camT->SetLocalPosition(Vector3::Lerp(lastCamDragPostion, Vector3(0.0f, 0.0f, -distance), e));
    currTimeSmoothRestorePos += deltaTime;
    if (e >= 1.0f) {
        lastCamDragPostion = camT->localPosition();
        currTimeSmoothRestorePos = 0.0f;
    }
}

// --- Fixed step: keep the selected pawn framed between it and its goal ----------------------

void ZBCameraController::FixedTick(float deltaTime) {
    if (delayMoveAfterPawnDies > 0.0f && elapsedTime < delayMoveAfterPawnDies) return;
    if (cameraState != ZBCameraStates::Normal) return;
    if (!gameManager_ || gameManager_->gameState != ZBGameState::Running) return;
    ZBPawnManager* pawns = Pawns();
    if (!pawns || pawns->customSelectedPawns.empty()) return;
    const ZBPawn* pawn = pawns->customSelectedPawns.front().Get();
    engine::Camera* c = GetCamera();
    if (!pawn || !c) return;
    const ZBPawnAI* ai = pawn->ai2.Get();
    // Without an AI the goal is the pawn's own position, so the target below falls on the pawn
    // whatever k is.
    const Vector3 goal = ai ? ai->GetGoalPosition() : pawn->transform()->position();
    const Vector3 s = pawn->transform()->position();
    const Vector3 px = c->WorldToScreenPoint(s);
    // Pixels become shares of the screen, the unit of the box limits: x 960 on a 1920 wide screen
    // is 0.5.
    const Vector3 v(px.x / screenSize.x, px.y / screenSize.y, px.z);
    const bool inside = xMin <= v.x && v.x <= xMax && yMin <= v.y && v.y <= yMax;
    float k = percentageToStopCamera;
    if (!isMovingBetweenPosition) {
        if (!inside) return;
    } else if (!(inside && !lerpingOutFollowLinePercentage)) {
        if (currTimeChangePercentageSmoothRestorePos <= timeChangePercentageSmoothFollow) {
            currTimeChangePercentageSmoothRestorePos += deltaTime;
            // Once set, this keeps the blend going even if the pawn comes back into the box, which
            // prevents the stop point from flicking between two values at the edge.
            lerpingOutFollowLinePercentage = true;
            const float blend = timeChangePercentageSmoothFollow > 0.0f
                                    ? currTimeChangePercentageSmoothRestorePos / timeChangePercentageSmoothFollow
                                    : 1.0f;
            // Slides the stop point along the line from pawn to goal. From 0.3 to 0.7, half of the
            // change time gives 0.3 + 0.5 * 0.4 = 0.5.
            k = percentageToStopCamera + blend * (percentageFarStopCamera - percentageToStopCamera);
        } else {
            k = percentageFarStopCamera;
        }
    }
    // The follow and the player's own movement both outrank this framing. Clearing the timer makes
    // it ease in afresh when they let go.
    if (playerWantsFreeCamMovement || pawnWantsCameraFollow) {
        currTimeSmoothFollowToPoint = 0.0f;
        return;
    }
    const float p = timeSmoothFollowBetweenPosition > 0.0f
                        ? ZBUtils::Remap(currTimeSmoothFollowToPoint, 0.0f, timeSmoothFollowBetweenPosition, 0.0f, 1.0f)
                        : 1.0f;
    const float e = curveSmoothFollowBetweenPosition.Evaluate(p);
    // A point k of the way from pawn to goal on x and z, at the pawn's height. With the pawn at x
    // 2, the goal at x 12 and k at 0.3 that is x 5, before the offset is taken off and the band
    // correction applied.
    const Vector3 target =
        KeepAboveBottomBand(Vector3(s.x + (goal.x - s.x) * k - horizontalOffset, s.y, s.z + (goal.z - s.z) * k - verticalOfsset), pawn);
    engine::Transform* camT = CamTransform();
    if (e >= 1.0f) {
        transform()->SetPosition(target);
        if (camT) camT->SetLocalPosition(Vector3(0.0f, 0.0f, -distance));
        if (smoothFollowAutoStopOnArrived) return;
    } else {
        isMovingBetweenPosition = true;
        const float t = engine::Mathf::Clamp01(e);
        transform()->SetPosition(Vector3::Lerp(lastCamPosition, target, t));
        if (camT) camT->SetLocalPosition(Vector3::Lerp(lastCamDragPostion, Vector3(0.0f, 0.0f, -distance), t));
    }
    currTimeSmoothFollowToPoint += deltaTime;
}

// --- Framing of the pawns --------------------------------------------------------------------

void ZBCameraController::RefreshDesiredDistance() {
    const Vector3 R = transform()->right();
    const Vector3 F = transform()->forward();
    const Vector3 P = transform()->position();
    totalActiveTargets = totalTargets = totalalivePawns = 0;
    desiredDist = desiredDistIncludingDead = 0.0f;
    positionSumActiveTargets = positionSumAllTargets = Vector3();
    // The distance behind the rig at which a point just fits the view's width. A point 3 to the
    // right and 1 ahead with xSlopeInv 2 needs 2 * 3 - 1 = 5, since what lies ahead is already
    // further from the camera.
    auto standBack = [&](const Vector3& point) {
        const Vector3 d = point - P;
        return xSlopeInv * std::fabs(Vector3::Dot(R, d)) - Vector3::Dot(F, d);
    };
    ZBPawnManager* pawns = Pawns();
    if (pawns) {
        const bool perSecond = gameManager_ && gameManager_->rules().spawnType == SpawnTypes::PerSecond;
        const bool onlySelection = !pawns->customSelectedPawns.empty() && pawns->CanSendSelectedPawnsAnywhere();
        for (const engine::Ref<ZBPawn>& ref : pawns->pawns) {
            const ZBPawn* pawn = ref.Get();
            if (!pawn || pawn->teamIdx != 0 || !pawn->gameObject()->activeInHierarchy()) continue;
            const ZBLifeController* life = pawn->lifeController.Get();
            if (life && life->diyingTimer > deadTimeForConsideration) continue;
            if (perSecond && pawn->IsBasicPawn()) continue;
            // With several spawners, only pawns from the spawner whose turn it is are framed, so
            // waiting groups do not stretch the view.
            if (hasMultipleSpawners) {
                const ZBSpawner* from = pawn->comesFromSpawner.Get();
                if (!from || from->runIdx != pawns->currSpawnerRunIdx) continue;
            }
            if (onlySelection) {
                bool selected = false;
                for (const engine::Ref<ZBPawn>& s : pawns->customSelectedPawns) selected = selected || s.Get() == pawn;
                if (!selected) continue;
            }
            if (useBounds && !cameraBounds.Contains(pawn->physicPosition())) continue;
            totalTargets += 1;
            const Vector3 q = pawn->PredictPosition(pawnsPredictedTime, false);
            const float w = engine::Mathf::Clamp01(pawn->cameraWeight);
            // The rig's x and z at the pawn's height. A weight of 0 leaves the point there, so the
            // pawn has no sideways pull, and a weight of 1 uses its predicted position in full.
            const Vector3 base(P.x, pawn->physicPosition().y, P.z);
            const Vector3 point = base + (q - base) * w;
            positionSumAllTargets = positionSumAllTargets + point;
            const float d = standBack(point);
            desiredDistIncludingDead = std::max(desiredDistIncludingDead, d);
            if (!pawn->IsDead()) {
                totalActiveTargets += 1;
                positionSumActiveTargets = positionSumActiveTargets + point;
                desiredDist = std::max(desiredDist, d);
                totalalivePawns += 1;
                const ZBPawnMovement* movement = pawn->movement.Get();
                const ZBPawnKnockback* knock = pawn->knockback.Get();
                // Falling or knocked pawns do not update the remembered place, because the view
                // rests there once nobody is left alive.
                if (!(movement && movement->falling) && !(knock && knock->knocked))
                    lastAlivePawnPos = pawn->transform()->position();
            }
        }
    }
    if (totalalivePawns >= allowOtherTargetsTreshold) {
        for (const engine::Ref<ZBCameraTarget>& ref : currTargets) {
            const ZBCameraTarget* target = ref.Get();
            if (!target || !target->enabled() || !target->gameObject()->activeInHierarchy() || target->Weight <= 0.0f)
                continue;
            const Vector3 at = target->transform()->position();
            if (useBounds && !cameraBounds.Contains(at)) continue;
            totalTargets += 1;
            float w = target->Weight;
            // Fades the extra targets in with the number of pawns alive. With a threshold of 2 and
            // 10 original pawns, 2 alive give the target no weight and 10 its full weight. Equal
            // counts are excluded because the range to map from would be empty.
            if (smoothTransitionFromOtherTargets && originalPawnsAmount != allowOtherTargetsTreshold)
                w *= ZBUtils::Remap(static_cast<float>(totalalivePawns), static_cast<float>(allowOtherTargetsTreshold),
                                    static_cast<float>(originalPawnsAmount), 0.0f, 1.0f);
            const Vector3 point = P + (at - P) * w;
            positionSumAllTargets = positionSumAllTargets + point;
            positionSumActiveTargets = positionSumActiveTargets + point;
            const float d = standBack(point);
            desiredDist = std::max(desiredDist, d);
            desiredDistIncludingDead = std::max(desiredDistIncludingDead, d);
            totalActiveTargets += 1;
        }
    }
    const ZBCameraConfiguration& c = Config();
    desiredDist = std::clamp(desiredDist, c.nearFocusPoint, c.farFocusPoint);
    desiredDistIncludingDead = std::clamp(desiredDistIncludingDead, c.nearFocusPoint, c.farFocusPoint);
    if (totalActiveTargets > 0) centerOfMass = positionSumActiveTargets / static_cast<float>(totalActiveTargets);
    else if (totalTargets > 0 && followDeadPawns) centerOfMass = positionSumAllTargets / static_cast<float>(totalTargets);
    // With nobody alive the view holds: the last remembered pawn position replaces the mean found
    // above, and the present distance replaces both wanted ones.
    if (totalalivePawns == 0) {
        centerOfMass = lastAlivePawnPos;
        desiredDist = desiredDistIncludingDead = distance;
    }
}

// translationSpeedRed carries the velocity from one call to the next, which keeps the motion
// smooth while the goal changes; ReStart zeroes it so that no speed leaks into a new round. No
// speed limit is set.
void ZBCameraController::FrameTowards(const Vector3& goal, float deltaTime) {
    transform()->SetPosition(Vector3::SmoothDamp(transform()->position(), goal, translationSpeedRed, movementSpeed,
                                                 engine::Mathf::Infinity, deltaTime));
}

engine::Vector3 ZBCameraController::WorldToScreen(const Vector3& world) {
    engine::Camera* c = GetCamera();
    return c ? c->WorldToScreenPoint(world) : Vector3();
}

// --- Shake and volume ------------------------------------------------------------------------

void ZBCameraController::SetStartCameraShake(float customShakeDuration, float customShakeMagnitud) {
    customShakeDur = customShakeDuration;
    customShakeMag = customShakeMagnitud;
    selectedMag = customShakeMagnitud == -1.0f ? standardShakeMagnitude : customShakeMagnitud;
    selectedShakeDur = customShakeDuration == -1.0f ? standarShakeDuration : customShakeDuration;
    if (!(selectedShakeDur > 0.0f)) return;
    needToShake = true;
    invShakeDuration = 1.0f / selectedShakeDur;
    shakeElapsed = 0.0f;
}

void ZBCameraController::ChangeRenderMask(bool enable) {
    // Stops a fade still under way, so that two of them do not push the weight in opposite
    // directions.
    if (!rutineMask.IsNull()) StopRoutine(rutineMask);
    rutineMask = StartRoutine(FadeVolume(enable ? 1.0f : 0.0f));
    // A fade that ends without waiting clears rutineMask before the assignment above stores its
    // handle, so the finished handle has to be dropped again here.
    if (!rutineMask.IsRunning()) rutineMask = {};  // done in its first frame
}

// Moves the weight by 2 per second, so a full fade takes half a second, and sets it exactly to the
// end value when a step overshoots. The end test handles targets of 1 and 0, the two its caller
// passes. The volume is fetched again on each pass, so the loop ends if it goes away.
engine::Routine ZBCameraController::FadeVolume(float to) {
    while (engine::PostProcessVolume* v = volume.Get()) {
        const float step = 2.0f * engine::Time::DeltaTime();
        v->weight += to > v->weight ? step : -step;
        if ((to >= 1.0f && v->weight >= 1.0f) || (to <= 0.0f && v->weight <= 0.0f)) {
            v->weight = to;
            break;
        }
        co_await engine::WaitForEndOfFrame{};
    }
    rutineMask = {};
}

// --- Scripted moves --------------------------------------------------------------------------

void ZBCameraController::PlayWhoosh() {
    if (ZBAudioController* whoosh = whooshMoveAudio.Get(); whoosh && !whoosh->IsPlaying())
        whoosh->PlayRandomSoundOneShoot();
}

void ZBCameraController::SetInterfaceAndInput(bool uiActive, bool blockInput) {
    if (!gameManager_) return;
    if (const auto set = ZBLevelFrameHooks::Installed().setInterfaceAndInput) set(*gameManager_, uiActive, blockInput);
}

// Remembers the trigger so that TweenStep can deactivate its object when the tween is done.
void ZBCameraController::StartCameraTween(ZBCameraTweenTrigger& rotTrigger) {
    currTweenTrigger = &rotTrigger;
    StartCameraTween(rotTrigger.tweenConfig);
}

// Records the present angles and distance as fixed start values, because TweenStep overwrites the
// live ones on each step. Marking the first travel as done keeps NormalBehaviour from switching
// the pawn follow back on when the tween ends.
void ZBCameraController::StartCameraTween(const ZBInGameCamTweenConfig& config) {
    tweenConfig.targetPitch = config.targetPitch;
    tweenConfig.targetYaw = config.targetYaw;
    tweenConfig.targetDist = config.targetDist;
    tweenConfig.time = config.time;
    tweenConfig.curve = config.curve;
    tweenConfig.timer = 0.0f;
    cameraState = ZBCameraStates::tweening;
    tweenStartingYaw = yaw;
    tweenStartingPitch = pitch;
    tweenStartingDist = distance;
    ClearFollow();
    firstTravelToSelectedPawnFlag = true;
    PlayWhoosh();
}

void ZBCameraController::TweenStep(float deltaTime) {
    tweenConfig.timer += deltaTime;
    // Leaving here also ensures that the duration is above zero when the timer is mapped to 0..1
    // below.
    if (tweenConfig.timer >= tweenConfig.time) {
        cameraState = ZBCameraStates::Normal;
        if (ZBCameraTweenTrigger* trigger = currTweenTrigger.Get()) trigger->gameObject()->SetActive(false);
        return;
    }
    float t = ZBUtils::Remap(tweenConfig.timer, 0.0f, tweenConfig.time, 0.0f, 1.0f);
    // A curve without keys means a linear tween.
    if (tweenConfig.curve.length() > 0) t = tweenConfig.curve.Evaluate(t);
    pitch = engine::Mathf::Lerp(tweenStartingPitch, tweenConfig.targetPitch, t);
    // LerpAngle takes the short way round: from 350 to 10 it turns 20 degrees, not 340.
    yaw = engine::Mathf::LerpAngle(tweenStartingYaw, tweenConfig.targetYaw, t);
    distance = engine::Mathf::Lerp(tweenStartingDist, tweenConfig.targetDist, t);
    const Vector3 local = RefreshCamera(false, false);
    if (engine::Transform* camT = CamTransform()) camT->SetLocalPosition(local);
    RefreshDesiredDistance();
    const Vector3 goal = totalActiveTargets > 0 ? Vector3::Lerp(centerOfMass, centerOfWorld, biasForWorldCenter)
                                                : transform()->position();
    if (!gameManager_) return;
    ZBLevelContext* level = gameManager_->LevelContext();
    // The rig is drawn towards the pawns while the game runs, or while it waits with team 0
    // already spawned. In other cases only the angles and distance change.
    const bool moving = gameManager_->gameState == ZBGameState::Running ||
                        (gameManager_->gameState == ZBGameState::Waiting && level &&
                         level->GetForTeamWasAlreadySpawned(0));
    if (moving) FrameTowards(goal, deltaTime);
}

void ZBCameraController::StartCinematicCamera(ZBCameraCinematicTrigger& cinematicTrigger) {
    // Checked here as well as in the overload below, so that a refused start does not replace the
    // trigger of a cinematic that is already playing.
    if (!gameManager_ || (gameManager_->gameState != ZBGameState::Waiting && gameManager_->gameState != ZBGameState::Running))
        return;
    currCinematicTrigger = &cinematicTrigger;
    StartCinematicCamera(cinematicTrigger.configs);
}

void ZBCameraController::StartCinematicCamera(const ZBTweensConfig& configs) {
    if (!gameManager_ || (gameManager_->gameState != ZBGameState::Waiting && gameManager_->gameState != ZBGameState::Running))
        return;
    cinematicConfigs = configs;
    if (cinematicConfigs.stopSimulating) gameManager_->SetGameSimulate(false);
    else if (!gameManager_->simulating) gameManager_->SetGameSimulate(true);
    cinematicConfigs.timer = 0.0f;
    ZBTween* mover = tween.Get();
    engine::Transform* camT = CamTransform();
    if (mover) {
        // Read before cameraState changes below. It tells the mover whether this cinematic starts
        // from normal play or interrupts another move.
        const bool fromNormal = cameraState == ZBCameraStates::Normal;
        mover->SetStartPosition(transform()->position(), fromNormal);
        if (camT) mover->SetStartZoomPosition(camT->localPosition(), fromNormal);
        mover->SetStartRotation(transform()->rotation(), fromNormal);
        mover->SetTweenConfig(cinematicConfigs);
        mover->SetObjectToMove(transform(), camT);
    }
    cameraState = ZBCameraStates::TravelToCinematic;
    playerWantsFreeCamMovement = true;
    SetInterfaceAndInput(!cinematicConfigs.hideUI, true);
    PlayWhoosh();
}

// Advances the cinematic by one stage at most per call: out to the point, the wait there, then the
// way back. Each mover call returns true when its stage is finished, and the last one hands the
// camera back to Normal.
void ZBCameraController::CinematicStep() {
    canIgnoreZoomLimit = true;
    ZBTween* mover = tween.Get();
    if (!mover) {
        // Nothing to move: the cinematic is over at once.
        cameraState = ZBCameraStates::Normal;
        OnCinematicCamEnds();
        return;
    }
    ZBCameraCinematicTrigger* trigger = currCinematicTrigger.Get();
    switch (cameraState) {
        case ZBCameraStates::TravelToCinematic:
            if (mover->TravelToPoint(trigger ? trigger->gameObject() : nullptr)) cameraState = ZBCameraStates::OnCinematic;
            break;
        case ZBCameraStates::OnCinematic:
            if (mover->WaitOnFinishPoint()) cameraState = ZBCameraStates::TravelToNormal;
            break;
        case ZBCameraStates::TravelToNormal:
            if (mover->TravelToNormal()) {
                cameraState = ZBCameraStates::Normal;
                OnCinematicCamEnds();
            }
            break;
        default: break;
    }
    // Takes the distance from where the mover left the camera, so that the next placement from
    // distance does not make the view jump.
    if (const engine::Transform* camT = CamTransform()) distance = -camT->localPosition().z;
}

void ZBCameraController::OnCinematicCamEnds() {
    if (!gameManager_) return;
    // Resumes the simulation only if this cinematic was the one set to stop it.
    if (cinematicConfigs.stopSimulating) gameManager_->SetGameSimulate(true);
    if (cinematicConfigs.refreshPathToGoalOnEnd) gameManager_->RefreshSpawnToGoalPathAfterTime(0.1f);
    SetInterfaceAndInput(true, false);
    if (ZBCameraCinematicTrigger* trigger = currCinematicTrigger.Get()) {
        if (trigger->wantsRestartGame) {
            gameManager_->Restart(true, false);
            gameManager_->timescale = 1.0f;
        }
        if (trigger->slowTime) gameManager_->timescale = 1.0f;
    }
}

// Ends a scripted move at once and puts the rig where its stop type says it should finish. The
// stop type is read first, since it decides whether the state goes to Normal; with DontEnd the
// state is kept and CinematicStep carries on from it.
void ZBCameraController::EndTweenCamera() {
    if (cameraState == ZBCameraStates::Normal) return;
    ZBTween* mover = tween.Get();
    const StopTweenTypes stop = mover ? mover->tweenConfigs.stopType : cinematicConfigs.stopType;
    if (stop != StopTweenTypes::DontEnd) cameraState = ZBCameraStates::Normal;
    OnCinematicCamEnds();
    engine::Transform* camT = CamTransform();
    if (mover && mover->objectToMove) {
        const ZBTweensConfig& c = mover->tweenConfigs;
        switch (stop) {
            case StopTweenTypes::ReturnAfterTime:
            case StopTweenTypes::ReturnAfterCondition:
                // Types that come back go straight to the positions the mover recorded at the
                // start, for rig and camera alike.
                transform()->SetPosition(mover->OriginalPos());
                if (camT) camT->SetLocalPosition(mover->OriginalZoomPos());
                break;
            case StopTweenTypes::EndOnArrivedToTargetPos:
            case StopTweenTypes::DontEnd:
                if (camT) camT->SetLocalPosition(Vector3(camT->localPosition().x, camT->localPosition().y, -c.zoomPosition));
                // With a Dynamic target the rig stays where it is. A custom target is looked up
                // through the current event context, and if that finds nothing the rig does not
                // move either.
                if (c.targetType != TweenTargetTypes::Dynamic) {
                    if (c.targetType == TweenTargetTypes::CustomTarget) {
                        if (const engine::Transform* t = ZBEventTargetInfo::GetTarget(c.customTarget, ZBEventContext::Current()))
                            transform()->SetPosition(t->position());
                    } else {
                        transform()->SetPosition(mover->TargetPosition());
                    }
                }
                break;
        }
        if (c.useZoom && camT) {
            // Keeps distance and the saved camera position in line with the zoom just applied, so
            // the next zoom or follow starts from it.
            distance = -camT->localPosition().z;
            lastCamDragPostion = camT->localPosition();
        }
    }
    ClearFollow();
    // Together with the first-travel flag below, this leaves the rig where the move ended:
    // NormalBehaviour does not turn the follow back on, and FixedTick stays idle.
    playerWantsFreeCamMovement = true;
    firstTravelToSelectedPawnFlag = true;
    lastCamPosition = transform()->position();
}

// Cuts a cinematic short by moving it to its return stage and ending it there. The timers are
// zeroed unless the return was already under way, so with DontEnd the way back is timed from its
// beginning.
void ZBCameraController::ForceCinematicCameraStop() {
    if (!IsTravelling(cameraState)) return;
    if (cameraState != ZBCameraStates::TravelToNormal) cinematicConfigs.timer = 0.0f;
    if (ZBTween* mover = tween.Get(); mover && cameraState != ZBCameraStates::TravelToNormal) mover->tweenConfigs.timer = 0.0f;
    cameraState = ZBCameraStates::TravelToNormal;
    EndTweenCamera();
    SetInterfaceAndInput(true, false);
}

// Lets a cinematic play on, and during a tween keeps the rig moving towards the pawns without
// advancing the tween's timer, angles or distance. In Normal it does nothing.
void ZBCameraController::TickEnded(float deltaTime) {
    switch (cameraState) {
        case ZBCameraStates::Normal: return;
        case ZBCameraStates::TravelToCinematic:
        case ZBCameraStates::OnCinematic:
        case ZBCameraStates::TravelToNormal: CinematicStep(); return;
        case ZBCameraStates::tweening: {
            RefreshDesiredDistance();
            const ZBCameraConfiguration& c = Config();
            const Vector3 R = transform()->right();
            const float span = c.farFocusPoint - c.nearFocusPoint;
            // Raises the goal in proportion to the wanted distance. With limits of 5 and 25, a
            // wanted 15 and a verticalOfsset of 2, the rise is 2 * 10 / 20 = 1. Equal limits give
            // no rise instead of a division by zero.
            const float up = span != 0.0f ? verticalOfsset * (desiredDist - c.nearFocusPoint) / span : 0.0f;
            const Vector3 goal =
                Vector3::Lerp(centerOfMass, centerOfWorld, biasForWorldCenter) + Vector3(R.x * horizontalOffset, up, R.z * horizontalOffset);
            FrameTowards(goal, deltaTime);
            return;
        }
    }
}
