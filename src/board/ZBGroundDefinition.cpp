#include "board/ZBGroundDefinition.h"

#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

#include <cmath>

ZB_REGISTER_ASSET(ZBGroundDefinition);

void ZBGroundDefinition::Fields(engine::FieldVisitor& v) {
    v.Field("groundType", groundType);
    v.Field("speedMultiplier", speedMultiplier);
    v.Field("steerMultiplier", steerMultiplier);
    v.Field("climbDifficulty", climbDifficulty);
    v.Field("climbSpeedMultiplier", climbSpeedMultiplier);
    v.Field("damagePerSecond", damagePerSecond);
    v.Field("damageTickTime", damageTickTime);
    v.Field("velocityTranferMultiplier", velocityTranferMultiplier);
    v.Field("velocityHitMultiplier", velocityHitMultiplier);
    v.Field("Walkable", Walkable);
    v.Field("canSlip", canSlip);
    v.Field("slipMinAngle", slipMinAngle);
    v.Field("slipMaxAngle", slipMaxAngle);
    v.Field("minSlipDotAngle", minSlipDotAngle);
    v.Field("maxSlipDotAngle", maxSlipDotAngle);
}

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
