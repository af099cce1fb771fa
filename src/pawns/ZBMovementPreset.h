#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/LayerMask.h"
#include "engine/serialize/TypeName.h"
#include "core/ZBStatValueConection.h"

// A pawn kind's movement stats and a few fixed movement settings. Stats it does not list
// come from the shared defaults asset, as with the pawn stats preset.
class ZBMovementPreset : public engine::DataAsset {
    ZB_TYPE(ZBMovementPreset, engine::DataAsset)

public:
    static constexpr std::string_view ASSET_PATH = "Defaults/movementStatsDefaults";
    // A handle, so clearing the resources between levels or tests leaves no dangling cache.
    static inline engine::Ref<ZBMovementPreset> instance;

    std::vector<ZBStatValueConection> statsValuesConections;
    std::vector<ZBStatValueConection> statsTakenFromDefault;  // not saved; refreshed on demand
    float stepHeight = 0.1f;                                   // world units; sets the ground probe
    engine::LayerMask avoidanceLayers;
    // 10 until computed: above any cosine, so an unset fall angle makes every contact an edge.
    float calculatedDotAngleToFall = 10.0f;
    float calculatedMinDotAngleSlip = 10.0f;
    float calculatedMaxDotAngleSlip = 10.0f;
    engine::AnimationCurve probabilitySlip = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void Fields(engine::FieldVisitor& v) override;

    static ZBMovementPreset* Get();

    // Rebuilds statsTakenFromDefault and the three cosines from the defaults given (without
    // them nothing changes); a stat not found keeps its cosine.
    void RefreshDefaultStats(ZBMovementPreset* defaults);

    // Own connections first, then the taken defaults; false with an empty connection otherwise.
    bool GetStatValConnection(std::string_view statId, ZBStatValueConection& connection) const;

    // Editor validation: the list exists (it always does here), then the refresh.
    void OnValidate() { RefreshDefaultStats(Get()); }
};
