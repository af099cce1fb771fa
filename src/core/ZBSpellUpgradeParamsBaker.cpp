/*
 * Collects the stat id assets from disk into one shared list. A call returns that list at once
 * while every reference in it still resolves; otherwise it empties the list, walks the folder,
 * sorts the names found and loads them in that order, skipping the ones that give null.
 */
#include "core/ZBSpellUpgradeParamsBaker.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/assets/Resources.h"

namespace {
constexpr std::string_view kAssetSuffix = ".asset.json";

bool CacheIsLive() {
    const auto& cache = ZBSpellUpgradeParamsBaker::spellsStats;
    // An empty list has to be ruled out first, because all_of is true for an empty range.
    return !cache.empty() && std::all_of(cache.begin(), cache.end(), [](const auto& ref) { return ref.Get(); });
}
}  // namespace

const std::vector<engine::Ref<ZBStatsId>>& ZBSpellUpgradeParamsBaker::GetSpellsData() {
    if (CacheIsLive()) return spellsStats;
    spellsStats.clear();
    std::string folder;
    if (!engine::Resources::ResolveDataPath("resources/" + std::string(currentSpellFolderPath), folder)) return spellsStats;
    namespace fs = std::filesystem;
    std::error_code ec;
    // Directory order is up to the file system; names are sorted so every run agrees.
    std::vector<std::string> names;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string relative = fs::relative(it->path(), fs::path(folder), ec).generic_string();
        if (ec || relative.size() <= kAssetSuffix.size() || !relative.ends_with(kAssetSuffix)) continue;
        // Loading goes by name without the suffix: "Spell/Max.asset.json" under the folder becomes
        // "StatsId/Spell/Max".
        relative.resize(relative.size() - kAssetSuffix.size());
        names.push_back(std::string(currentSpellFolderPath) + "/" + relative);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        if (ZBStatsId* stat = engine::Resources::Load<ZBStatsId>(name)) spellsStats.emplace_back(stat);
    return spellsStats;
}
