#pragma once

#include <string_view>
#include <vector>

#include "core/ZBStatsId.h"
#include "engine/core/Object.h"

// Editor tool: gathers every stat id asset so ZBStatsList can be regenerated from them.
// The game never calls it.
class ZBSpellUpgradeParamsBaker {
public:
    static constexpr std::string_view currentSpellFolderPath = "StatsId";
    static constexpr std::string_view bakedUpgradesNamesPath = "src/core/ZBStatsList.h";

    static inline std::vector<engine::Ref<ZBStatsId>> spellsStats;

    // Loads every stat id asset under the folder (sub-folders too, in path order) when
    // the cache is empty or its assets were unloaded; returns the cache.
    static const std::vector<engine::Ref<ZBStatsId>>& GetSpellsData();
};
