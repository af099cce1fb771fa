#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CoreFwd.h"
#include "core/ZBTime.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "core/ZBStatValueConection.h"
#include "profile/ProfileFwd.h"
#include "profile/ZBPlayerInventory.h"
#include "profile/ZBPlayerLevelProgression.h"
#include "profile/ZBPlayerStarRoadProgress.h"
#include "profile/ZBQuestInventory.h"
#include "profile/ZBUpgradeProgress.h"
#include "profile/map/ZBMapBuildingProgress.h"
#include "profile/StormCloudPlayerMinigames.h"

// Types the upgrade lookups name.
class ZBPresetStats;
enum class ZBPawnType : int32_t;

// Coins bought with gems inside a level-up's own transaction.
struct ZBCoinsForGems {
    int32_t gems = 0;
    int32_t coins = 0;
};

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

    ZBPlayerProfile() = default;
    ZBPlayerProfile(const ZBPlayerProfile&) = default;
    ZBPlayerProfile(ZBPlayerProfile&&) = default;
    ZBPlayerProfile& operator=(const ZBPlayerProfile&) = default;
    ZBPlayerProfile& operator=(ZBPlayerProfile&&) = default;
    // The pawns never read a profile that is gone.
    ~ZBPlayerProfile() { UninstallPawnUpgradesSource(this); }

    // ---- Record, play time, statistics ----

    static constexpr float kUploadDelay = 1.0f;  // seconds from Save to the upload

    // The current profile, or null (with an error) before the player's data is loaded.
    static ZBPlayerProfile* Get();
    // The same without the error: screens that show a profile only when one exists.
    static ZBPlayerProfile* TryGet();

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

    // The record of the active list's entry at that index, made when missing; null outside
    // the list.
    ZBPlayerLevelProgression* GetLevelProgress(int levelIdx);

    // Records a won round: best efficiency, completion and its time, and the stars, which
    // only ever rise; a rise (none on a hidden level) is paid in Stars and left in
    // pendingNormalStars. Then the next level's unlock and the map chests' refresh.
    void CompleteNormalLevel(const ScriptableLevelData& level, int starsWon, bool isSecondPool, float efficiency);

    // Raised when a level unlocks, so the world map plays its unlock sequence when it next opens.
    static inline bool hasPendingLevelSecuence = false;

    // The level's open condition decides its unlocked flag (no conditions: unlocked); an
    // unlock raises the map's pending unlock sequence. No save.
    void UnlockLevel(const ScriptableLevelData& levelData);
    // The active list's level at that index, when its record is not unlocked yet.
    void UnlockLevel(int levelIndex);
    void UnlockMenuLevel(const ScriptableLevelData& levelData);  // schedules a save
    void UnlockNextLevelOnLevelCompleteIfNedded(int justCompletedLevelIndex, bool isMainLevel);
    // The first level unlocks whenever its condition holds; part of the load sequence.
    void RefreshLevelsProgress();

    // Queries over the records whose level is in the active list; -1 or empty when none.
    int GetLastUnlockedLevelIdx() const;
    // The latest unlocked record in list order, not the highest index.
    std::string GetLastUnlockedLevelId() const;
    int GetLastCompletedLevelIdx() const;

    // Debug.
    void UnlockAllLevels();
    void DeleteProgress();
    void ResetLevels();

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

    // The first entry of that card, or null. Valid until the next entry is added.
    ZBUpgradeProgress* GetUpgradeProgress(const ZBUpgradeData* upgradeData);
    const ZBUpgradeProgress* GetUpgradeProgress(const ZBUpgradeData* upgradeData) const;
    int GetShardAmount(const ZBUpgradeData* upgradeData) const;
    int GetShardAmount(std::string_view upgradeId) const;
    bool CheckIfHasShards(const ZBUpgradeData* upgradeData, int amount) const;
    // False without an entry or with fewer shards. No save.
    bool SpendShards(std::string_view upgradeId, int amount);
    // Adds to the card's entry, made at level 0 when missing; gives the card's spell when it
    // is not owned. Schedules a save.
    void GiveShards(std::string_view upgradeId, int amount);
    void GiveShards(ZBUpgradeData* card, int amount);  // a card in hand: no search of the list
    void GiveShardsForEveryUpgrade();  // debug

    // The next level exists and the entry holds its shard cost.
    bool CanStartUpgrade(const ZBUpgradeData* upgradeData) const;
    // The level-up with shards: every precondition of the new level is checked first, then
    // the shards (and a purchase's gems for its coins) go in one transaction, then the level
    // is applied or its wait starts, before any save can be written.
    bool TryStartUpgrade(const ZBUpgradeData* upgradeData, ZBCoinsForGems purchase = {});
    // Applies a level at once or starts its wait; false (with an error or warning) without
    // an entry, past the last level, or while a wait runs. Schedules a save.
    bool CommitStartUpgrade(const ZBUpgradeData* upgradeData, int newLevel);
    // Ends a wait: the level is applied, or left pending for the player to claim.
    void OnTimedUpgradeEnded(const ZBUpgradeData* upgrade, bool forceToEndPendingUpgrade);
    // No save: the upgrade screen saves.
    bool TryToClaimPendingUpgrade(const ZBUpgradeData* upgrade);
    void ResetUpgrades();  // debug
    // For the load sequence: a saved level or wait target outside its card's table, a negative
    // shard count or start time, is brought back in range and logged with the card. Entries
    // whose card is gone are kept as saved (the lookups skip them).
    void ValidateUpgrades();

    // Stat lookups, over the entries in list order (entries without a card are skipped).
    // The value at its level of the first owned card with that stat; -1, with a warning,
    // when none.
    float GetUpgradableValueForStatId(const ZBStatsId* paramKey) const;
    // The same without the warning: false, value untouched, when no owned card has the stat
    // (a player who has not bought an upgrade is no fault).
    bool TryGetUpgradableValueForStatId(const ZBStatsId* paramKey, float& value) const;
    bool HasUpgradesForGivenPawn(const ZBPresetStats* pawnStats) const;
    bool HasUpdateForGivenSpell(const ZBSpells* spellToCompare) const;
    std::vector<ZBUpgradeProgress*> GetUpgradesForGivenSpell(const ZBSpells* spellToCompare);
    // One card per matching stat, in the entries' order; true when any.
    bool GetUpgradablesForPawnStatId(const ZBStatsId* stat, const ZBPresetStats* pawnOnwer,
                                     std::vector<const ZBUpgradeData*>& upgradesFound);
    // The shrine overload: the cards of the shrine's unit type.
    bool GetSpellUpgradableParamValueForStatId(ZBPawnType shrineUnit, const ZBStatsId* statIDToCompare,
                                               std::vector<const ZBUpgradeData*>& upgradesFound);
    bool GetSpellUpgradableParamValueForStatId(const ZBSpells* spellToChange, const ZBStatsId* statIDToCompare,
                                               std::vector<const ZBUpgradeData*>& upgradesFound);
    // The number of matches (at most 10), held in upgradeDataCache.
    int GetUpgradesForCurrencyIfExist(CurrencyTypes currencyToChange, const ZBStatsId* statIDToCompare,
                                      const std::array<const ZBUpgradeData*, 10>*& upgradesFound);

    // Reports' texts of the spells with their card levels: owned spells sorted by short
    // name, "A-03_B"; the used ones of a loadout, "A_03-B".
    std::string GetLoadoutIdentifier();
    std::string GetUseCardsIdentifier(const std::vector<const ZBSpells*>& activeSpells,
                                      const std::vector<int32_t>& spellsUsed) const;

    // Pawns read their upgrades through iZBPawnUpgradesSource::installed; this points it at a profile
    // (null: no upgrades). The load sequence calls it once the profile is current.
    static void InstallPawnUpgradesSource(ZBPlayerProfile* profile);
    // Drops the pawns' source when it is that profile (a profile going away).
    static void UninstallPawnUpgradesSource(const ZBPlayerProfile* profile);

    // ---- Map buildings ----
    // One entry per building of the catalogue, found by its definition. Writes to a building
    // without an entry change nothing. Chest reads are copies; the other reads give the
    // stored entry itself.

    ZBChestInMapProgress GetChestInMapProgressCopy(const ZBChestInMapDefinition& chest) const;
    int GetChestInMapProgressIndex(const ZBChestInMapDefinition& chest) const;
    void SetChestWasShowed(const ZBChestInMapDefinition& chest);
    void SetChestInMapClaimed(const ZBChestInMapDefinition& chest, bool claimedReward);
    void SetChestInMapNew(const ZBChestInMapDefinition& chest, bool isNew);
    void SetChestStartUnlockTime(const ZBChestInMapDefinition& chest, int64_t startUnlockTime);  // saves
    void SetChestWasUnlock(const ZBChestInMapDefinition& chest);                                 // saves
    void SetChestopenAnimationInMap(const ZBChestInMapDefinition& chest);                        // saves
    // Also clears pendingNormalStars.
    void ClearAllNewChestInMapVariables();
    // An unclaimed chest is new while the player holds what it costs.
    void RefreshChestInMapProgress();

    ZBStatuesInMapProgress* GetStatueInMapProgressCopy(const ScriptableStatueData& statue);
    int GetStatueInMapProgressIndex(const ScriptableStatueData& statue) const;
    void SetStatueWasShowed(const ScriptableStatueData& statue);
    void SetStatueStartUnlockTime(const ScriptableStatueData& statue, int64_t startTime);  // the rest save
    void SetStatueWasUnlock(const ScriptableStatueData& statue);
    void SetStatueBuildingTime(const ScriptableStatueData& statue, int64_t time, bool wasSkipped);
    void SetStatueFinishBuilding(const ScriptableStatueData& statue);
    // timeClaimed <= 0 means now.
    void SetStatueClaimGold(const ScriptableStatueData& statue, int64_t timeClaimed);
    void SetStatueRemainingGold(const ScriptableStatueData& statue, int32_t remainingGold);
    void SetStatueIsNotNew(const ScriptableStatueData& statue);
    void SetStatueWasLooked(const ScriptableStatueData& statue);

    ZBBonus3DMapProgress* GetBonus3DInMapProgressCopy(const ScriptableBonus3DMapData& bonus3DMap);
    int GetBonus3DInMapProgressIndex(const ScriptableBonus3DMapData& bonus3DMap) const;
    void SetBonus3DWasShowed(const ScriptableBonus3DMapData& bonus3DMap);
    void SetBonus3DStartUnlockTime(const ScriptableBonus3DMapData& bonus3DMap, int64_t startUnlockTime);  // the rest save
    void SetBonus3DWasUnlock(const ScriptableBonus3DMapData& bonus3DMap);
    void SetBonus3DBuildBridgeTime(const ScriptableBonus3DMapData& bonus3DMap, int64_t time);
    void SetBonus3DFinishBuildBridge(const ScriptableBonus3DMapData& bonus3DMap);
    // Another bridge is being built: the map builds one at a time.
    bool GetIsBuildingOtherBridgeBonus3DBuild(const ScriptableBonus3DMapData& bonus3DMap) const;

    ZBBarrierInMapProgress* GetBarrierInMapProgressCopy(const ScriptableBarrierData& barrier);
    int GetBarrierInMapProgressIndex(const ScriptableBarrierData& barrier) const;
    void SetBarrierWasShowed(const ScriptableBarrierData& barrier);
    void SetBarrierIsNewFalse(const ScriptableBarrierData& barrier);
    void SetBarrierStartUnlockTime(const ScriptableBarrierData& barrier, int64_t startUnlockTime);  // saves
    void SetBarrierIsOpenToCross(const ScriptableBarrierData& barrier);                             // saves
    // specificValue -1 adds one path piece; any other value sets the count.
    void BarrierPlusOnePathShowed(const ScriptableBarrierData& barrier, int32_t specificValue);

    // Run by the load sequence: entries whose building left the catalogue go, every building
    // of the catalogue gets an entry.
    void EnsureChestInMapProgressExistance();
    void EnsureStatueInMapProgressExistance();
    void EnsureBonus3DInMapProgressExistance();
    void EnsureBarrierInMapProgressExistance();

    // ---- Load sequence and checks ----

    // Save layouts: 0 before versions were kept, 1 and 2 later; 2 is current.
    static constexpr int32_t kCurrentSaveVersion = 2;

    // Every profile passes this before it becomes the one the game uses: repairs what the
    // document lacks or holds in excess, migrates old layouts, starts the play-time span.
    // Schedules no save. A version-1 profile with a level completed but never shown as
    // unlocked is replaced by the defaults (its document kept aside first), and the rest of
    // the sequence does not run on it.
    void OnLoginSucced();
    // Also run before every upload: a quest record exists, and no entry names a missing card.
    void Validate();
    void MigrateFrom0To1();
    // Removes the upgrade entries whose card is not found.
    void RefreshUpgrades();

    // ---- Quests ----
};
