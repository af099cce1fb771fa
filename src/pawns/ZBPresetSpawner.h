#pragma once

#include <array>

#include "core/ZBScaling.h"
#include "engine/assets/DataAsset.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "core/ZBPawnType.h"

struct SpawnerDataPerUnitType {
    ZBScalingFloat spawningTimePerLevel;
    void Fields(engine::FieldVisitor& v) { ZB_FIELD(v, spawningTimePerLevel); }
};

// Designer table of spawn times per pawn kind and upgrade level. Nothing reads it in play.
class ZBPresetSpawner : public engine::DataAsset {
    ZB_TYPE(ZBPresetSpawner, engine::DataAsset)
public:
    static constexpr size_t kUnitTypes = static_cast<size_t>(ZBPawnType::COUNT);

    int numLevels = 1;
    // One entry per ZBPawnType value 0 to 23.
    std::array<SpawnerDataPerUnitType, kUnitTypes> perUnitData;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, numLevels);
        ZB_FIELD(v, perUnitData);
    }
    void OnLoaded() override { OnValidate(); }
    void OnValidate();
};
