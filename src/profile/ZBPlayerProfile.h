#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ZBTime.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "profile/ProfileFwd.h"
#include "profile/ZBPlayerInventory.h"
#include "profile/ZBPlayerLevelProgression.h"
#include "profile/ZBPlayerStarRoadProgress.h"
#include "profile/ZBQuestInventory.h"
#include "profile/ZBUpgradeProgress.h"
#include "profile/map/ZBMapBuildingProgress.h"
#include "world_map/StormCloudPlayerMinigames.h"

// The whole saved state of the one player: one object for the run, held by the accounts manager
// and uploaded as one JSON document under the backend's user data key "profile". Saved fields
// first, in declaration order; run-time fields start from these values at every load.
class ZBPlayerProfile {
public:
    static constexpr std::string_view ANALITYCS_KEY = "Analitycs";

    std::string userName = "PLAYER";
    float timePlayed = 0.0f;  // seconds
    int32_t buildVersion = 0;
    std::string firstServerVersion;
    int64_t lastSaveInMilliseconds = 0;
    bool sourveyAlreadySent = false;
    bool firstTimeLoading = true;                         // run time
    std::optional<ZBDateTimeOffset> lastPlayStart;         // run time
    float volume = 1.0f;                                  // run time
    bool muteMusic = false;                               // run time
    bool muteSFX = false;                                 // run time
    float uploadTimeout = 0.0f;                           // run time: seconds to the next upload
    int64_t dailyChestStart = 0;
    std::string dailyChestName;
    int64_t weeklyChestStart = 0;
    std::string weeklyChestName;
    int32_t lastVisitedBiome = -1;
    int64_t biomeSaleStart = 0;
    int32_t energyRefills = -1;
    int32_t currentAccountLevel = -1;
    float timeFromLastLevelUp = 0.0f;
    std::optional<std::vector<int32_t>> starsClaimed;
    std::vector<ZBUpgradeProgress> upgrades;
    ZBPlayerInventory inventory;
    ZBPlayerStarRoadProgress starRoad;
    std::optional<ZBQuestInventory> questInventory;  // made by the load sequence when missing
    std::vector<ZBChestInMapProgress> chestInMapProgress;
    std::vector<ZBStatuesInMapProgress> statuesInMapProgress;
    std::vector<ZBBonus3DMapProgress> bonus3DInMapProgress;
    StormCloudPlayerMinigames stormCloudPlayerMinigames;
    std::vector<ZBBarrierInMapProgress> barrierInMapProgress;
    std::vector<ZBPlayerLevelProgression> levelsProgress;
    std::string jsonStatisticValueContainerAnalitycs;
    // Run time: scratch space of the upgrade lookups.
    std::vector<const ZBSpells*> sortedLoadout;
    std::vector<std::string> sortedLoadoutNames;
    std::vector<const ZBUpgradeData*> bakedUpgradablesStatsFound;
    std::array<const ZBUpgradeData*, 10> upgradeDataCache{};
    int32_t numUpgradeDatasInCache = 0;
    int32_t pendingNormalStars = 0;  // run time: stars won at the last completion, for the map
    int32_t pendingExpertStars = 0;  // run time: always 0
    std::optional<std::vector<ZBprofileUpdatesProgress>> upgradesProgress;
    int32_t saveVersion = 0;
    bool hardReset = false;

    // ---- Record, play time, statistics ----

    // The current profile, or null (with an error) before the player's data is loaded.
    static ZBPlayerProfile* Get();

    // The upload happens one second later, in the accounts manager's tick; saves asked for
    // in the meantime go out together.
    void Save();

    // ---- Levels ----

    // The level's record; with create, a missing one is added. The pointer is valid until
    // the next record is added. An empty id is no level: null, with an error.
    ZBPlayerLevelProgression* GetLevelProgress(std::string_view levelId, bool create);

    // Records a won round: best efficiency, completion and its time, and the stars, which
    // only ever rise (a rise is left in pendingNormalStars).
    void CompleteNormalLevel(const ScriptableLevelData& level, int starsWon, bool isSecondPool, float efficiency);

    // ---- Holdings ----

    // ---- Upgrades ----

    // ---- Map buildings ----

    // ---- Load sequence and checks ----

    // ---- Quests ----
};
