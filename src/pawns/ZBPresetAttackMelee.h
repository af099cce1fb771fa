#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/serialize/TypeName.h"
#include "core/ZBPawnType.h"
#include "core/ZBStatValueConection.h"

// A pawn kind's melee stats. Stats it does not list, and the pawn types a strike may hit
// unless it overrides them, come from the shared defaults asset.
class ZBPresetAttackMelee : public engine::DataAsset {
    ZB_TYPE(ZBPresetAttackMelee, engine::DataAsset)

public:
    static constexpr std::string_view ASSET_PATH = "Defaults/AttackMeleeStatsDefaults";
    // A handle, so clearing the resources between levels or tests leaves no dangling cache.
    static inline engine::Ref<ZBPresetAttackMelee> instance;

    std::vector<ZBStatValueConection> statValueConnections;
    std::vector<ZBStatValueConection> statsTakenFromDefault;  // not saved; refreshed on demand
    bool overridePosiblePawnTargets = false;
    std::vector<ZBPawnType> posiblePawnTargets;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    static ZBPresetAttackMelee* Get();

    // Rebuilds statsTakenFromDefault from the defaults given; without them it is left as it
    // was. The defaults asset takes nothing from itself and lists every pawn type as a target.
    void RefreshDefaultStats(ZBPresetAttackMelee* defaults);

    // Editor validation: the list exists (it always does here), then the refresh.
    void OnValidate() { RefreshDefaultStats(Get()); }
};
