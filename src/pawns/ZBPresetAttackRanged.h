#pragma once

#include "core/ZBScaling.h"
#include "engine/assets/DataAsset.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// The ranged attack's numbers per upgrade level. Play reads level 0 only.
class ZBPresetAttackRanged : public engine::DataAsset {
    ZB_TYPE(ZBPresetAttackRanged, engine::DataAsset)
public:
    int numLevels = 1;
    ZBScalingFloat damageLevels;
    ZBScalingFloat rangeLevels;
    ZBScalingFloat warmupLevels;
    ZBScalingFloat cooldownLevels;
    ZBScalingFloat accuracy;
    ZBScalingFloat stun;  // authored, not applied
    ZBScalingInt knockback;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, numLevels);
        ZB_FIELD(v, damageLevels);
        ZB_FIELD(v, rangeLevels);
        ZB_FIELD(v, warmupLevels);
        ZB_FIELD(v, cooldownLevels);
        ZB_FIELD(v, accuracy);
        ZB_FIELD(v, stun);
        ZB_FIELD(v, knockback);
    }
    void OnLoaded() override { OnValidate(); }
    // At least one level, and one value per level in every table.
    void OnValidate();
};
