/*
 * Moves a pawn up a wall along a fixed path driven by elapsed time, with no collision test on the
 * way. Climb works out five points and the length of each phase once; TickClimb then picks the
 * phase from the total time and interpolates between two of the points. FixedTick calls it in
 * place of the walk and of gravity for as long as climbing is set.
 */
#include "engine/math/Vector3.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"

using engine::Vector3;

void ZBPawnMovement::Climb(const Vector3& targetPosition, const Vector3& topTargetPosition, const Vector3& targetNormal,
                           ZBPawn& pawn) {
    // Without a climbing speed the vertical phase would never end.
    if (!(climbSpeed > 0.0f)) return;
    const float r = pawn.radius;
    const float h = pawn.halfHeightPawn;
    offsetLandClimb = 0.15f * pawn.height;
    const float o = offsetLandClimb;
    const float y0 = pawn.physicPosition().y;
    // One radius out from the wall along its normal, so the capsule touches the wall without
    // entering it.
    climbStartPos = Vector3(targetPosition.x + targetNormal.x * r, y0, targetPosition.z + targetNormal.z * r);
    climbStartLoopPos = Vector3(climbStartPos.x, y0 + o, climbStartPos.z);
    climbEndLoopPos = Vector3(climbStartPos.x, topTargetPosition.y - o, climbStartPos.z);
    climbEndMidPos = Vector3(climbStartPos.x, topTargetPosition.y + h, climbStartPos.z);
    // The end lies past the wall's face by the offset plus the radius: a height of 2 and a radius
    // of 0.5 give 0.3 + 0.5 = 0.8. Half the pawn's height above the top puts the feet on it.
    climbEndPos = Vector3(targetPosition.x - targetNormal.x * (o + r), topTargetPosition.y + h,
                          targetPosition.z - targetNormal.z * (o + r));
    // A top below the start still takes its distance's time, moving down.
    climbLoopTime = (climbEndLoopPos - climbStartLoopPos).magnitude() / climbSpeed;
    // With the default times, a loop of 2 units at speed 4 gives 0.28 + 0.5 + 0.6 + 0.5 = 1.88
    // seconds.
    climbFullTime = climbStartTime + climbLoopTime + climbEndTime + timeToWaitAfterClimbing;
    currentClimbTime = 0.0f;
    currentFullClimbTime = 0.0f;
    velocity = Vector3::zero;
    climbing = true;
    isInstartClimbing = false;
}

void ZBPawnMovement::TickClimb(ZBPawn& pawn, float deltaTime) {
    if (!climbing) return;
    currentClimbTime += deltaTime;
    currentFullClimbTime += deltaTime;
    const float f = currentFullClimbTime;
    // Each phase restarts its own clock on entry, which keeps the unclamped factors in [0, 1].
    if (f <= climbStartTime) {
        if (!isInstartClimbing) {
            isInstartClimbing = true;
            isInloopClimbing = isInEndClimbing = false;
        }
        pawn.SetPhysicPosition(
            Vector3::LerpUnclamped(climbStartPos, climbStartLoopPos, currentClimbTime / climbStartTime));
    } else if (f <= climbStartTime + climbLoopTime) {
        if (!isInloopClimbing) {
            currentClimbTime = 0.0f;
            isInloopClimbing = true;
            isInstartClimbing = isInEndClimbing = false;
        }
        pawn.SetPhysicPosition(
            Vector3::LerpUnclamped(climbStartLoopPos, climbEndLoopPos, currentClimbTime / climbLoopTime));
    } else if (f <= climbStartTime + climbLoopTime + climbEndTime) {
        if (!isInEndClimbing) {
            currentClimbTime = 0.0f;
            isInEndClimbing = true;
            isInstartClimbing = isInloopClimbing = false;
        }
        // The end phase has two equal legs. With 0.6 seconds each leg has 0.3, so at 0.45 the pawn
        // is halfway along the second one.
        const float half = climbEndTime * 0.5f;
        if (currentClimbTime <= half)
            pawn.SetPhysicPosition(Vector3::LerpUnclamped(climbEndLoopPos, climbEndMidPos, currentClimbTime / half));
        else
            pawn.SetPhysicPosition(
                Vector3::LerpUnclamped(climbEndMidPos, climbEndPos, (currentClimbTime - half) / half));
    } else if (f >= climbFullTime) {
        // The wait on top leaves the pawn where the end phase put it.
        climbing = false;
        isInEndClimbing = false;
    }
}
