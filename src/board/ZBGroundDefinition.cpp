/*
 * Saves and loads one surface kind's settings and works out its two slip cosines from the slip
 * angles, so an edited angle needs OnValidate before its cosine matches.
 */
#include "board/ZBGroundDefinition.h"

#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

#include <cmath>

ZB_REGISTER_ASSET(ZBGroundDefinition);

void ZBGroundDefinition::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, groundType);
    ZB_FIELD(v, speedMultiplier);
    ZB_FIELD(v, steerMultiplier);
    ZB_FIELD(v, climbDifficulty);
    ZB_FIELD(v, climbSpeedMultiplier);
    ZB_FIELD(v, damagePerSecond);
    ZB_FIELD(v, damageTickTime);
    ZB_FIELD(v, velocityTranferMultiplier);
    ZB_FIELD(v, velocityHitMultiplier);
    ZB_FIELD(v, Walkable);
    ZB_FIELD(v, canSlip);
    ZB_FIELD(v, slipMinAngle);
    ZB_FIELD(v, slipMaxAngle);
    ZB_FIELD(v, minSlipDotAngle);
    ZB_FIELD(v, maxSlipDotAngle);
}

// Turning canSlip off overwrites the authored angles and operations; with it on, only the two
// cosine values change. An angle of 60 degrees is stored as 0.5.
void ZBGroundDefinition::OnValidate() {
    if (!canSlip) {
        slipMinAngle = 96.0f;
        slipMaxAngle = 90.0f;
        minSlipDotAngle.operation = AttributeOperation::Set;
        maxSlipDotAngle.operation = AttributeOperation::Set;
    }
    minSlipDotAngle.value = std::cos(slipMinAngle * kDegToRad);
    maxSlipDotAngle.value = std::cos(slipMaxAngle * kDegToRad);
}
