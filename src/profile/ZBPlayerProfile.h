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
#include "pawns/ZBStatValueConection.h"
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

    static constexpr float kUploadDelay = 1.0f;  // seconds from Save to the upload

    // The current profile, or null (with an error) before the player's data is loaded.
    static ZBPlayerProfile* Get();

    // Makes a profile the current one while it lives, ahead of the accounts manager's: the load
    // sequence runs the rules on a profile it does not hold yet, and tests run them without a
    // login. Scopes nest; the previous one is back when this one ends.
    class ScopedCurrent {
    public:
        explicit ScopedCurrent(ZBPlayerProfile& profile);
        ~ScopedCurrent();
        ScopedCurrent(const ScopedCurrent&) = delete;
        ScopedCurrent& operator=(const ScopedCurrent&) = delete;

    private:
        ZBPlayerProfile* previous_;
    };

    // Arms the upload countdown (uploadTimeout). A countdown already running is left as it is,
    // so a stream of saves cannot put the upload off for ever.
    void Save();
    // The accounts manager's frame tick: counts uploadTimeout down; true once, when the upload
    // is due (uploadTimeout is then back at 0).
    bool TickUploadCountdown(float deltaTime);

    // Adds the span since lastPlayStart to timePlayed and restarts the span at now.
    void UpdatePlayTime();
    // Paused time is never counted: both a pause and a resume restart the span.
    void OnApplicationPause(bool pauseStatus);
    void StartPlayTimer();
    // Account level at least 1; timeFromLastLevelUp starts at timePlayed when never set.
    void EnsureAccountLevelDataExistance();

    // Keeps the statistics in the profile and in the device preference "Analitycs"; with
    // forceSave the accounts manager uploads at once.
    void SetStatisticValueContainer(const std::string& json, bool forceSave);
    // The device copy when it is not empty (copied into the profile first), else the profile's.
    const std::string& GetStatisticValueContainer();

    // The profile block of the debug panel: the held currencies with set and give buttons, and
    // the upgrade levels. The buttons schedule no save.
    void GUIDebug();

    // ---- Levels ----

    // The level's record; with create, a missing one is added. The pointer is valid until
    // the next record is added. An empty id is no level: null, with an error.
    ZBPlayerLevelProgression* GetLevelProgress(std::string_view levelId, bool create);

    // Records a won round: best efficiency, completion and its time, and the stars, which
    // only ever rise (a rise is left in pendingNormalStars).
    void CompleteNormalLevel(const ScriptableLevelData& level, int starsWon, bool isSecondPool, float efficiency);

    // ---- Holdings ----

    void GiveCurrencyWithoutSave(CurrencyTypes currencyType, int32_t amount);
    void GiveCurrency(CurrencyTypes currencyType, int32_t amount);
    // Saves on success.
    bool SpendIfHasCurrency(CurrencyTypes type, int32_t amountToHave);
    int32_t GetTotalStars() const;

    // The currency's stats raised by this player's upgrades; the int forms truncate toward zero
    // (and saturate: a stat past the int range holds the range's end).
    int32_t GetCurrencyMaxAmount(const ZBCurrencyDefinition* currency);
    int32_t GetCurrencyCostToRefill(const ZBCurrencyDefinition* currency);
    float GetCurrencyRefillTime(const ZBCurrencyDefinition* currency);
    float GetCurrencyStatByLevel(const ZBCurrencyDefinition* currency, const ZBStatValueConection& stat);
    // As above for a profile that may be missing: then the stat's base value.
    static int32_t GetCurrencyMaxAmount(ZBPlayerProfile* profile, const ZBCurrencyDefinition* currency);

    // Debug: 999999 of every listed currency (clamped), a save after each and one at the end.
    void FillAllCurrencies();
    // Debug, no save.
    void ResetCurrencies();
    void ResetSpells();

    // ---- Upgrades ----

    // ---- Map buildings ----

    // ---- Load sequence and checks ----

    // ---- Quests ----
};
