#pragma once

#include <cstdint>

#include "core/ZBGeneralValuesAction.h"
#include "engine/assets/DataAsset.h"
#include "engine/serialize/TypeName.h"

enum class ZBGroundType : int32_t { Normal = 0, Slippery = 1, MudPit = 2, Burning = 3 };

// One surface kind, shared by every ground of that kind. Locomotion reads it; the asset
// only keeps its slip values consistent.
class ZBGroundDefinition : public engine::DataAsset {
    ZB_TYPE(ZBGroundDefinition, engine::DataAsset)
public:
    static constexpr float kDegToRad = 0.017453292f;

    ZBGroundType groundType = ZBGroundType::Normal;
    float speedMultiplier = 1.0f;
    float steerMultiplier = 1.0f;       // low: steering is hard (slippery floor)
    float climbDifficulty = 0.0f;       // times a cliff's height; 0 makes it unclimbable
    float climbSpeedMultiplier = 1.0f;
    float damagePerSecond = 0.0f;
    float damageTickTime = 1.0f;        // seconds between ticks, each dealing its share
    float velocityTranferMultiplier = 1.0f;
    float velocityHitMultiplier = 1.0f;
    bool Walkable = true;
    bool canSlip = false;
    float slipMinAngle = 0.0f;  // degrees
    float slipMaxAngle = 0.0f;  // degrees
    ZBGeneralValuesAction minSlipDotAngle;  // cosine of slipMinAngle
    ZBGeneralValuesAction maxSlipDotAngle;  // cosine of slipMaxAngle

    void Fields(engine::FieldVisitor& v) override;
    // Runs after loading too, so authored files cannot carry stale cosines.
    void OnLoaded() override { OnValidate(); }
    // Without slipping the angles are pinned to 96 and 90 degrees: cos 96 < 0 <= any
    // slope's dot, so no slope ever counts as slippery.
    void OnValidate();
};
