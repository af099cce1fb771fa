/*
 * Answers which island a level belongs to and which level follows it, and rebuilds the data those
 * answers rest on. Validation reads each island's template through the installed hooks, copies its
 * level lists into the island record, and flattens them into the one active level list. Lookups
 * during play then search those copies, and touch a template only when the caller asks for it.
 * ValidateBiome should run before ValidateIslands, which builds analytics ids from the island id
 * that the former fills in. List order matters throughout, as it gives both island numbers and
 * level succession.
 */
#include "profile/catalogue/ZBActiveIslandsScriptable.h"

#include <cctype>
#include <cstdio>

#include "core/ZBUtils.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBQuestScriptable.h"
#include "profile/ZBUpgradeData.h"

ZB_REGISTER_ASSET(ZBMap3DBiomeData);
ZB_REGISTER_ASSET(ZBActiveIslandsScriptable);
ZB_REGISTER_ASSET(ZBBiomeData);
ZB_REGISTER_ASSET(ZBBiomesDataList);

namespace {

// Compares asset pointers, so another asset with the same levelId does not match. A null level
// would match an empty entry, so callers pass a real one.
bool Holds(const std::vector<engine::Ref<ScriptableLevelData>>& levels, const ScriptableLevelData* level) {
    for (const auto& ref : levels)
        if (ref.Get() == level) return true;
    return false;
}

bool HoldsId(const std::vector<engine::Ref<ScriptableLevelData>>& levels, std::string_view levelId) {
    for (const auto& ref : levels)
        if (const ScriptableLevelData* level = ref.Get(); level && level->levelId == levelId) return true;
    return false;
}

using LevelList = std::vector<engine::Ref<ScriptableLevelData>>;

ZBMap3DBiome* TemplateOf(const ZBMap3DBiomeData* island) { return island ? island->Template() : nullptr; }

// Whether one of the island's own optional chains holds a level, by asset or by id.
template <class F> bool AnyOptionalChain(const ZBMap3DBiomeData& island, F&& f) {
    // Stopping at the first true lets a callback store its finding in a captured variable, as
    // NextLevelInChain does.
    for (const ZBIslandLevels& chain : island.optionalLevels)
        if (f(chain.levelData)) return true;
    return false;
}

const LevelList& MainLevelsOf(const ZBMap3DBiome& island) {
    // The empty list is static because a reference to it is returned. A missing hook and a
    // template without main levels both end here, so callers can loop without a null test.
    static const LevelList kNone;
    const auto main = ZBMap3DBiomeData::templateReads.mainLevels;
    const LevelList* levels = main ? main(island) : nullptr;
    return levels ? *levels : kNone;
}

// Calls f on each optional level list of the island, in order; stops at the first true.
template <class F> bool AnyOptionalList(const ZBMap3DBiome& island, F&& f) {
    const ZBMap3DBiomeData::TemplateReads& reads = ZBMap3DBiomeData::templateReads;
    // Both hooks are needed, one for the bound and one for the lists. Without either, the island
    // counts as having no optional levels.
    if (!reads.optionalCount || !reads.optionalLevels) return false;
    const size_t count = reads.optionalCount(island);
    for (size_t i = 0; i < count; ++i)
        if (const LevelList* levels = reads.optionalLevels(island, i); levels && f(*levels)) return true;
    return false;
}

}  // namespace

std::string ZBLevelAnalyticsId(int32_t islandIndex, std::string_view islandAnalyticsId, int32_t levelIndex,
                               std::string_view levelId) {
    // Sixteen bytes hold any int32_t, at most 11 characters and the terminator. Island 2 "ice",
    // level 7 "L8" gives "02_ice-07_L8"; an index of 100 is written in full, since %02d only sets
    // a minimum width.
    char island[16], level[16];
    std::snprintf(island, sizeof island, "%02d", islandIndex);
    std::snprintf(level, sizeof level, "%02d", levelIndex);
    return std::string(island) + "_" + std::string(islandAnalyticsId) + "-" + level + "_" + std::string(levelId);
}

void ZBMap3DBiomeData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, biomeName);
    ZB_FIELD(v, analyticsId);
    ZB_FIELD(v, assignedTemplate);
    ZB_FIELD(v, intId);
    ZB_FIELD(v, questGod);
    ZB_FIELD(v, mainLevels);
    ZB_FIELD(v, optionalLevels);
    ZB_FIELD(v, testLevels);
}

ZBMap3DBiome* ZBMap3DBiomeData::Template() const {
    // Null means no hook is installed, the template name is empty, or the hook itself found none.
    // Callers have to test for it.
    const auto resolve = templateReads.resolve;
    return resolve && !assignedTemplate.empty() ? resolve(*this) : nullptr;
}

std::vector<engine::Ref<ZBMap3DBiomeData>> ZBMap3DBiomeData::GetBiomes() {
    const ZBActiveIslandsScriptable* list = ZBActiveIslandsScriptable::Get();
    // Returns a copy of the list, so changing it does not alter the catalogue, though the entries
    // still refer to the same islands.
    return list ? list->biomes : std::vector<engine::Ref<ZBMap3DBiomeData>>{};
}

ZBMap3DBiomeData* ZBMap3DBiomeData::GetBiomeForLevel(std::string_view levelId) {
    const ZBActiveIslandsScriptable* list = ZBActiveIslandsScriptable::Get();
    if (!list) return nullptr;
    // All of one island's lists are tried before the next island. A level that is optional on the
    // first and main on the second therefore belongs to the first.
    for (const auto& ref : list->biomes) {
        ZBMap3DBiomeData* biome = ref.Get();
        if (!biome) continue;
        // Its test levels too: off the player's list, they still play on that island.
        if (HoldsId(biome->mainLevels, levelId) || HoldsId(biome->testLevels, levelId) ||
            AnyOptionalChain(*biome, [&](const LevelList& levels) { return HoldsId(levels, levelId); }))
            return biome;
    }
    return nullptr;
}

void ZBMap3DBiomeData::ValidateBiome(std::string_view assetName) {
    // An id already set is kept, so renaming the asset later does not change it. An empty one
    // turns "Ice Island" into "ice_island".
    if (analyticsId.empty()) {
        analyticsId = std::string(assetName);
        for (char& c : analyticsId) {
            if (c == ' ') c = '_';
            // The cast to unsigned char is required: tolower is undefined for negative values,
            // which a plain char may hold.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    const ZBMap3DBiome* island = TemplateOf(this);
    // Without a template the copied lists are emptied, not left as they were. Hand edits to them
    // are replaced on each validation; testLevels is not touched.
    mainLevels = island ? MainLevelsOf(*island) : LevelList{};
    optionalLevels.clear();
    if (island)
        AnyOptionalList(*island, [&](const LevelList& levels) {
            // Each list is copied as a chain of its own, and returning false keeps the walk going
            // to the last one. The clear above stops repeated validation from adding the chains
            // again.
            optionalLevels.push_back({levels});
            return false;
        });
}

ZBActiveIslandsScriptable* ZBActiveIslandsScriptable::Get() {
    static engine::Ref<ZBActiveIslandsScriptable> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}

ZBMap3DBiome* ZBActiveIslandsScriptable::GetBiomeTemplateForLevel(const ScriptableLevelData* levelToSearch) const {
    if (levelToSearch) {
        for (const auto& ref : biomes) {
            const ZBMap3DBiomeData* biome = ref.Get();
            if (!biome) continue;
            if (!Holds(biome->mainLevels, levelToSearch) && !Holds(biome->testLevels, levelToSearch) &&
                !AnyOptionalChain(*biome, [&](const LevelList& levels) { return Holds(levels, levelToSearch); }))
                continue;
            // An island that holds the level but has no template does not end the search; a later
            // island may still supply one. The warning below thus also covers a level that was
            // found without any template.
            if (ZBMap3DBiome* island = TemplateOf(biome)) return island;
        }
    }
    engine::Log::Warning("Searching island for level: " + (levelToSearch ? levelToSearch->ToString() : std::string()) +
                         " but was not found anywhere");
    return nullptr;
}

int32_t ZBActiveIslandsScriptable::GetAllOwnedStarsForIslandActiveIndex(ZBPlayerProfile& profile, int32_t activeIndex,
                                                                        bool ignoreHiddenLevels) const {
    // at() throws std::out_of_range for a bad index, and a negative one becomes a huge size_t and
    // throws too. An empty slot inside the list gives 0 stars.
    const ZBMap3DBiomeData* biome = biomes.at(static_cast<size_t>(activeIndex)).Get();
    if (!biome) return 0;
    int32_t stars = 0;
    for (const auto& ref : biome->mainLevels) {
        const ScriptableLevelData* level = ref.Get();
        if (!level || (ignoreHiddenLevels && level->Hidden)) continue;
        if (const ZBPlayerLevelProgression* record = profile.GetLevelProgress(level->levelId, false))
            stars += record->stars;
    }
    return stars;
}

// The position returned is the island number that ValidateIslands writes into analytics ids. An
// island not in the list gives -1, which must not be passed on as an active index.
int32_t ZBActiveIslandsScriptable::GetIndex(const ZBMap3DBiomeData* data) const {
    for (size_t i = 0; i < biomes.size(); ++i)
        if (biomes[i].Get() == data) return static_cast<int32_t>(i);
    return -1;
}

ScriptableLevelData* ZBActiveIslandsScriptable::NextLevelInChain(const ScriptableLevelData& level) {
    // Quiet when missing: a level fixture has a list and no islands.
    const auto* list = engine::Resources::Load<ScriptableActiveLevels>(ScriptableActiveLevels::kResourceName);
    if (!list) return nullptr;
    if (level.isMainLevel) {
        bool passed = false;
        for (const auto& ref : list->levels) {
            ScriptableLevelData* entry = ref.Get();
            if (!entry) continue;
            // Tested before the flag is set, so the level cannot return itself. In M1, S1, M2 the
            // search from M1 sets the flag there, skips the side level S1 and returns M2. A main
            // level missing from the list never sets it and gives null.
            if (passed && entry->isMainLevel) return entry;
            if (entry == &level) passed = true;
        }
        return nullptr;
    }
    if (const auto* islands = engine::Resources::Load<ZBActiveIslandsScriptable>(kResourceName))
        for (const auto& biome : islands->biomes) {
            if (!biome) continue;
            ScriptableLevelData* next = nullptr;
            const bool found = AnyOptionalChain(*biome, [&](const LevelList& levels) {
                for (size_t i = 0; i < levels.size(); ++i)
                    if (levels[i].Get() == &level) {
                        // In a chain A, B, C, level B gives C, and C gives null.
                        next = i + 1 < levels.size() ? levels[i + 1].Get() : nullptr;
                        return true;
                    }
                return false;
            });
            // Found is kept apart from next because the end of a chain is an answer too. Testing
            // next alone would send the last level on to the list's fallback below, and could open
            // a level from elsewhere.
            if (found) return next;
        }
    return list->GetNextLevelFrom(level.levelId, false);
}

void ZBActiveIslandsScriptable::ValidateIslands(ScriptableActiveLevels& levelList) const {
    std::vector<engine::Ref<ScriptableLevelData>> levels;
    for (size_t i = 0; i < biomes.size(); ++i) {
        const ZBMap3DBiomeData* biome = biomes[i].Get();
        if (!biome) {
            // The loop goes on by position, so an empty slot still uses up its number: the island
            // after slot 1 is 02 whether or not slot 1 is filled.
            engine::Log::Warning("Found empty field in islands list at position " + std::to_string(i));
            continue;
        }
        const ZBMap3DBiome* island = TemplateOf(biome);
        if (!island) {
            engine::Log::Warning("Unable to get levels data for island " + biome->biomeName);
            continue;
        }
        // Levels come straight from the template, not from the record's copied lists; only the
        // island's analytics id is taken from the record.
        const LevelList& main = MainLevelsOf(*island);
        for (size_t j = 0; j < main.size(); ++j) {
            ScriptableLevelData* level = main[j].Get();
            if (!level) continue;
            // Written to the shared level asset, so a level listed on two islands keeps the id of
            // the later one. Empty entries count in j: A, empty, B are numbered 00 and 02.
            level->fullAnalyticsId = ZBLevelAnalyticsId(static_cast<int32_t>(i), biome->analyticsId,
                                                        static_cast<int32_t>(j), level->levelId);
            levels.emplace_back(level);
        }
        // Optional levels join the list after the island's main ones but get no analytics id here.
        AnyOptionalList(*island, [&](const LevelList& optional) {
            for (const auto& ref : optional)
                if (ref.Get()) levels.push_back(ref);
            return false;
        });
    }
    // Replaces the whole list, so levels on no resolved island drop out, and it ends up empty if
    // no template could be read. NextLevelInChain depends on the order built here.
    levelList.levels = std::move(levels);
}

void ZBBiomeData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, nameLocalizedString);
    ZB_FIELD(v, id);
    ZB_FIELD(v, biomeName);
    ZB_FIELD(v, biomeBackground);
    ZB_FIELD(v, biomeDetailBackground);
    ZB_FIELD(v, biomePawnFloorTemplate);
    ZB_FIELD(v, LevelFrom);
    ZB_FIELD(v, upgrades);
}

ZBBiomesDataList* ZBBiomesDataList::Get() {
    // The static reference outlives the call, so GetAsset is handed the same cache each time.
    static engine::Ref<ZBBiomesDataList> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}
