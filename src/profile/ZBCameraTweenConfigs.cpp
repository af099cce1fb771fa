/*
 * Hands the fields of the two camera move records to a visitor one by one, so that whatever walks
 * a record meets them in the order the header declares them.
 */
#include "profile/ZBCameraTweenConfigs.h"

// The fields out of line: the header is read by over sixty of the game's files.

void ZBInGameCamTweenConfig::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, targetYaw);
    ZB_FIELD(v, targetPitch);
    ZB_FIELD(v, targetDist);
    ZB_FIELD(v, timer);
    ZB_FIELD(v, time);
    ZB_FIELD(v, curve);
}

// No switch is looked at here: with useZoom or useCurves false, zoomPosition and the curves are
// visited all the same, so a visitor meets the same fields in every record.
void ZBTweensConfig::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, forceToReturnToNormalPosition);
    ZB_FIELD(v, targetType);
    ZB_FIELD(v, customTarget);
    ZB_FIELD(v, currTarget);
    ZB_FIELD(v, targetId);
    ZB_FIELD(v, targetPos);
    ZB_FIELD(v, useZoom);
    ZB_FIELD(v, zoomPosition);
    ZB_FIELD(v, changeRotationAngles);
    ZB_FIELD(v, targetAngles);
    ZB_FIELD(v, stopType);
    ZB_FIELD(v, stopSimulating);
    ZB_FIELD(v, refreshPathToGoalOnEnd);
    ZB_FIELD(v, hideUI);
    ZB_FIELD(v, timer);
    ZB_FIELD(v, separateInOutTimes);
    ZB_FIELD(v, inTime);
    ZB_FIELD(v, outTime);
    ZB_FIELD(v, conditionsToStop);
    ZB_FIELD(v, stayTime);
    ZB_FIELD(v, useCurves);
    ZB_FIELD(v, separateInOutCurves);
    ZB_FIELD(v, separateMovAndRotCurves);
    ZB_FIELD(v, inTweenMov);
    ZB_FIELD(v, inTweenRot);
    ZB_FIELD(v, outTweenMov);
    ZB_FIELD(v, outTweenRot);
    ZB_FIELD(v, useOffsetCurves);
    ZB_FIELD(v, movYOffsetCurve);
    ZB_FIELD(v, movXOffsetCurve);
    ZB_FIELD(v, movZOffsetCurve);
}
