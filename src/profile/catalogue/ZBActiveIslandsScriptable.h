#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ScriptableLevelData.h"

class ScriptableActiveLevels;
class ZBMap3DBiome;
class ZBPlayerProfile;
class ZBQuestQuestGodData;
class ZBUpgradeData;

class ZBMap3DBiomeData;

// How the island catalogue reads an island's template (ZBMap3DBiomeData::templateReads).
struct ZBIslandTemplateReads {
    ZBMap3DBiome* (*resolve)(const ZBMap3DBiomeData& island) = nullptr;
    const std::vector<engine::Ref<ScriptableLevelData>>* (*mainLevels)(const ZBMap3DBiome& island) = nullptr;
    size_t (*optionalCount)(const ZBMap3DBiome& island) = nullptr;
    const std::vector<engine::Ref<ScriptableLevelData>>* (*optionalLevels)(const ZBMap3DBiome& island,
                                                                          size_t index) = nullptr;
};

// The levels of one of an island's bonus chains, in chain order.
struct ZBIslandLevels {
    std::vector<engine::Ref<ScriptableLevelData>> levelData;

    void Fields(engine::FieldVisitor& v) { ZB_FIELD(v, levelData); }
};

// One island of the world map: its levels and the template the map builds it from.
class ZBMap3DBiomeData : public engine::DataAsset {
    ZB_TYPE(ZBMap3DBiomeData, engine::DataAsset)
public:
    std::string biomeName;
    std::string analyticsId;
    // The template's name, loaded on first use (Template()): a level reads the island's level
    // lists, kept here, and never builds the map's island.
    std::string assignedTemplate;
    int32_t intId = 0;  // island number, as store bundles and the active island give it
    engine::Ref<ZBQuestQuestGodData> questGod;
    std::vector<engine::Ref<ScriptableLevelData>> mainLevels;  // copied from the template by validation
    std::vector<ZBIslandLevels> optionalLevels;                // likewise, its bonus chains
    std::vector<engine::Ref<ScriptableLevelData>> testLevels;  // only the debug level chooser lists them

    void Fields(engine::FieldVisitor& v) override;

    // The island's template, loaded now if it was not; null without one.
    ZBMap3DBiome* Template() const;

    // The template is the world map's, so its level lists are read through the hooks the map's
    // own file installs (src/world_map/ZBMap3DIslandLevels.cpp); unset, an island has no template.
    using TemplateReads = ZBIslandTemplateReads;
    static inline TemplateReads templateReads;

    // The islands in map order; empty when the list is missing.
    static std::vector<engine::Ref<ZBMap3DBiomeData>> GetBiomes();
    // The first island whose main levels, or else whose optional levels, hold a level of that
    // id. Null, silently, otherwise.
    static ZBMap3DBiomeData* GetBiomeForLevel(std::string_view levelId);

    // Editor-time: an empty analytics id from the asset's name; main and optional levels from the
    // template.
    void ValidateBiome(std::string_view assetName);
};

// The islands in map order, loaded once from "ActiveIslands"; an island's position is its
// active index.
class ZBActiveIslandsScriptable : public engine::DataAsset {
    ZB_TYPE(ZBActiveIslandsScriptable, engine::DataAsset)
public:
    static constexpr std::string_view kResourceName = "ActiveIslands";

    std::vector<engine::Ref<ZBMap3DBiomeData>> biomes;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, biomes); }

    static ZBActiveIslandsScriptable* Get();

    // The template of the first island holding the level, main levels before optional ones.
    // Null, with a warning, when no island holds it.
    ZBMap3DBiome* GetBiomeTemplateForLevel(const ScriptableLevelData* levelToSearch) const;
    // Stars of the player's records over the island's main levels; levels without a record
    // add nothing. The index must be in the list.
    int32_t GetAllOwnedStarsForIslandActiveIndex(ZBPlayerProfile& profile, int32_t activeIndex,
                                                 bool ignoreHiddenLevels) const;
    int32_t GetIndex(const ZBMap3DBiomeData* data) const;

    // The level a win of this one opens. After a main level, the list's next main level: side
    // levels between are passed over, so the chain runs on to the next island. After a side
    // level, the next level of the island record that lists it (off every island: the list's
    // next entry when it is a side level too). Null at the end of its chain.
    static ScriptableLevelData* NextLevelInChain(const ScriptableLevelData& level);

    // Editor-time: writes each main level's analytics id and rebuilds the level list in map
    // order, each island's main levels before its optional ones.
    void ValidateIslands(ScriptableActiveLevels& levelList) const;
};

// One island's page of the collection screen.
class ZBBiomeData : public engine::DataAsset {
    ZB_TYPE(ZBBiomeData, engine::DataAsset)
public:
    engine::loc::LocalizedString nameLocalizedString;
    int32_t id = 0;
    std::string biomeName;
    std::string biomeBackground;  // texture resource names
    std::string biomeDetailBackground;
    std::string biomePawnFloorTemplate;  // template name
    int32_t LevelFrom = -1;              // first level of the island
    std::vector<engine::Ref<ZBUpgradeData>> upgrades;

    void Fields(engine::FieldVisitor& v) override;
};

class ZBBiomesDataList : public engine::DataAsset {
    ZB_TYPE(ZBBiomesDataList, engine::DataAsset)
public:
    static constexpr std::string_view kResourceName = "BiomesDataList";
    std::vector<engine::Ref<ZBBiomeData>> biomesData;
    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, biomesData); }
    static ZBBiomesDataList* Get();
};

// "{0:00}_{1}-{2:00}_{3}": island and level numbers from 0, at least two digits.
std::string ZBLevelAnalyticsId(int32_t islandIndex, std::string_view islandAnalyticsId, int32_t levelIndex,
                               std::string_view levelId);
