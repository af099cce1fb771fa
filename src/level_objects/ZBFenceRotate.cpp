/*
 * Turns a fence a quarter at a time and shows a push point only for a turn the direction filter
 * allows. Init records the placed rotation, which Restart puts back. StartRutineRotateTarget
 * checks a push and starts the routine that waits, turns the fence and then refreshes the push
 * points and the level's path. rutineActive is the lock between them: while it runs, further
 * pushes are dropped.
 */
#include "level_objects/ZBFenceRotate.h"

#include <algorithm>
#include <string>

#include "board/ZBTilesUtils.h"
#include "core/ZBStepSounds.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "engine/time/Time.h"

ZB_REGISTER_COMPONENT(ZBFenceRotate);

namespace {

void SetActive(const engine::Ref<engine::GameObject>& ref, bool active) {
    if (engine::GameObject* go = ref.Get()) go->SetActive(active);
}

}  // namespace

void ZBFenceRotate::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, timeRotation);
    ZB_FIELD(v, rotationDelay);
    ZB_FIELD(v, isRotating);
    ZB_FIELD(v, rotationCurve);
    ZB_DECLARED_FIELD(v, fenceRotateAudio, ZBAudioController);
    ZB_FIELD(v, dirsFilterType);
    ZB_FIELD(v, dirsForFilter);
    ZB_FIELD(v, leftMovePOI);
    ZB_FIELD(v, rightMovePOI);
}

void ZBFenceRotate::Validate(engine::ValidationContext& ctx) {
    // The turn is spread over timeRotation: without it the fence would never reach its new facing.
    if (!(timeRotation > 0.0f)) {
        ctx.Reject("timeRotation", "must be above 0, got " + std::to_string(timeRotation));
        if (!ctx.Restore("timeRotation", timeRotation)) timeRotation = kDefaultTimeRotation;
    }
    if (rotationDelay < 0.0f) {
        ctx.Reject("rotationDelay", "must not be negative, got " + std::to_string(rotationDelay));
        if (!ctx.Restore("rotationDelay", rotationDelay)) rotationDelay = kDefaultRotationDelay;
    }
}

void ZBFenceRotate::Init() {
    // The guard keeps a later Init from recording a turned fence as the placed one.
    if (!placed_) {
        placedRotation_ = transform()->localRotation();
        placed_ = true;
    }
    CheckPoisShouldBeActive();
}

void ZBFenceRotate::Restart() {
    if (!placed_) {
        Init();
        return;
    }
    // The routine has to stop before the rotation is put back, or its next frame would write its
    // own angle over it. A stopped routine doesn't reach its closing lines, so the handle and
    // isRotating are reset here.
    StopRoutine(rutineActive);
    rutineActive = {};
    isRotating = false;
    transform()->SetLocalRotation(placedRotation_);
    CheckPoisShouldBeActive();
}

ZBTileDir ZBFenceRotate::FacingDir() const { return ZBTilesUtils::ToTileDir(transform()->forward()); }

void ZBFenceRotate::CheckPoisShouldBeActive() {
    const ZBTileDir d = FacingDir();
    SetActive(rightMovePOI, CanRotateToDir(ZBTilesUtils::Right(d)));
    SetActive(leftMovePOI, CanRotateToDir(ZBTilesUtils::Left(d)));
}

// With an empty list, ExcludeItems allows every direction and IncludeItems allows none; NONE
// ignores the list.
bool ZBFenceRotate::CanRotateToDir(ZBTileDir dir) const {
    const bool listed = std::find(dirsForFilter.begin(), dirsForFilter.end(), dir) != dirsForFilter.end();
    switch (dirsFilterType) {
        case ZBFilterTypes::ExcludeItems:
            return !listed;
        case ZBFilterTypes::IncludeItems:
            return listed;
        case ZBFilterTypes::NONE:
            break;
    }
    return true;
}

void ZBFenceRotate::StartRutineRotateTarget(bool rotateRight) {
    if (rutineActive.IsRunning() || !IsActiveAndEnabled()) return;
    const ZBTileDir d = FacingDir();
    const ZBTileDir next = rotateRight ? ZBTilesUtils::Right(d) : ZBTilesUtils::Left(d);
    // The filter is asked about the facing after the turn, not the current one.
    if (next == d || !CanRotateToDir(next)) return;
    rutineActive = StartRoutine(RutineRotateTarget(rotateRight ? 90.0f : -90.0f, timeRotation));
}

void ZBFenceRotate::PlayFenceRotateSound() {
    ZBStepSounds::Play(stepLevel, fenceRotateAudio);
}

engine::Routine ZBFenceRotate::RutineRotateTarget(float targetAngle, float time) {
    co_await engine::WaitForSeconds{rotationDelay};
    PlayFenceRotateSound();
    SetActive(rightMovePOI, false);
    SetActive(leftMovePOI, false);
    isRotating = true;
    engine::Transform& tf = *transform();
    const engine::Vector3 angles = tf.eulerAngles();
    const float start = angles.y;
    // The target is not wrapped: from 270 a right turn aims at 360, not 0, so the angle climbs 90
    // degrees instead of sweeping back through 270.
    const float target = start + targetAngle;
    float elapsed = 0.0f;
    while (elapsed < time) {
        elapsed += engine::Time::DeltaTime();
        // Past the end the curve holds its last value, so the last frame lands on the target.
        const float t = elapsed / timeRotation;
        // With a 0.5 s turn from 0 to 90, 0.25 s gives t = 0.5, and the default curve puts the
        // fence at 45 degrees.
        tf.SetEulerAngles(engine::Vector3(angles.x, start + (target - start) * rotationCurve.Evaluate(t), angles.z));
        co_await engine::NextFrame{};
    }
    // Must follow the last angle written, since the push points are chosen from the facing read
    // off the transform.
    CheckPoisShouldBeActive();
    rutineActive = {};
    if (stepLevel) stepLevel->RefreshSpawnToGoalPath();
    isRotating = false;
}
