#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "core/ZBStatValueConection.h"

// A pawn kind's basic stats. Stats it does not list come from the shared defaults asset;
// statsTakenFromDefault records which, so upgrades can be looked up for them too.
class ZBPresetStats : public engine::DataAsset {
    ZB_TYPE(ZBPresetStats, engine::DataAsset)

public:
    static constexpr std::string_view ASSET_PATH = "Defaults/StatsDefaults";
    // A handle, so clearing the resources between levels or tests leaves no dangling cache.
    static inline engine::Ref<ZBPresetStats> instance;

    std::vector<ZBStatValueConection> statsValuesConections;
    std::vector<ZBStatValueConection> statsTakenFromDefault;  // not saved; refreshed on demand

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, statsValuesConections); }

    static ZBPresetStats* GetDefault();

    // Copies of the defaults whose stat asset this preset does not list, in the defaults'
    // order. The defaults asset itself never takes from itself.
    void RefreshDefaultValues();

    // The first own connection of that id; -1 with a warning when there is none.
    float GetValue(std::string_view statId) const;
};
