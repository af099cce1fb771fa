#include "profile/document/ZBProfileDocument.h"

#include <optional>
#include <type_traits>

#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBUpgradeData.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "engine/core/Log.h"
#include "profile/document/ZBDocumentEnums.h"

namespace ZBProfileDocument {
namespace {

// The records' own overloads, for the list helpers below.
using ZBProfileDocument::Read;
using ZBProfileDocument::Write;

// ---- Keys -----------------------------------------------------------------------------------

template <size_t N>
using KeyTable = std::string_view[N];

// Documents nearly always come in table order, so the key after the last one is tried first.
template <size_t N>
int KeyIndex(const KeyTable<N>& keys, std::string_view key, size_t& next) {
    if (next < N && keys[next] == key) return static_cast<int>(next++);
    for (size_t i = 0; i < N; ++i) {
        if (keys[i] == key) {
            next = i + 1;
            return static_cast<int>(i);
        }
    }
    return -1;
}

// ---- Plain values ---------------------------------------------------------------------------

void Write(ZBJsonWriter& w, bool value) { w.Bool(value); }
void Write(ZBJsonWriter& w, int32_t value) { w.Int(value); }
void Write(ZBJsonWriter& w, int64_t value) { w.Int(value); }
void Write(ZBJsonWriter& w, float value) { w.Float(value); }
void Write(ZBJsonWriter& w, const std::string& value) { w.String(value); }

bool Read(ZBJsonReader& r, bool& value) { return r.ReadBool(value); }
bool Read(ZBJsonReader& r, int32_t& value) { return r.ReadInt32(value); }
bool Read(ZBJsonReader& r, int64_t& value) { return r.ReadInt64(value); }
bool Read(ZBJsonReader& r, float& value) { return r.ReadFloat(value); }
bool Read(ZBJsonReader& r, std::string& value) { return r.ReadString(value); }

template <class E>
void WriteEnum(ZBJsonWriter& w, E value) {
    if (const std::optional<std::string_view> name = ZBEnumToName(value)) {
        w.String(*name);
    } else {
        w.Int(static_cast<int32_t>(value));  // no member of that value: kept as the number
    }
}

// A member name; a number is taken as the value it names. found is false for null.
template <class E>
bool ReadEnum(ZBJsonReader& r, E& value, bool& found) {
    found = false;
    if (r.PeekNumber()) {
        int32_t number = 0;
        if (!r.ReadInt32(number)) return false;
        value = static_cast<E>(number);
        found = true;
        return true;
    }
    std::string_view name;
    bool isNull = false;
    if (!r.ReadStringView(name, isNull)) return false;
    if (isNull) return true;
    const std::optional<E> member = ZBEnumFromName<E>(name);
    if (!member) return r.Fail("'" + std::string(name) + "' is no member of " + std::string(kDocumentEnumTypeName<E>));
    value = *member;
    found = true;
    return true;
}

template <class E>
bool ReadEnum(ZBJsonReader& r, E& value) {
    bool found = false;
    return ReadEnum(r, value, found);
}

// An asset reference is its id, or null when the entry has no asset.
template <class T, class Id>
void WriteReference(ZBJsonWriter& w, const engine::Ref<T>& ref, Id id) {
    if (const T* asset = ref.Get()) {
        w.String(asset->*id);
    } else {
        w.Null();
    }
}

// The id is looked up once the record is complete.
bool ReadId(ZBJsonReader& r, std::optional<std::string>& id) {
    std::string_view text;
    bool isNull = false;
    if (!r.ReadStringView(text, isNull)) return false;
    if (isNull) {
        id.reset();
    } else {
        id.emplace(text);
    }
    return true;
}

// ---- Lists ----------------------------------------------------------------------------------

template <class T>
constexpr bool kValueRecord =
    std::is_same_v<T, ZBItem> || std::is_same_v<T, ZBChestInMapProgress> || std::is_same_v<T, ZBPlayerInventory> ||
    std::is_same_v<T, ZBPlayerStarRoadProgress> || std::is_same_v<T, ZBPlayerProfileSnapshots>;
template <class T>
constexpr bool kRecord = std::is_class_v<T> && !std::is_same_v<T, std::string>;

template <class T>
void Write(ZBJsonWriter& w, const std::vector<T>& list) {
    w.BeginArray();
    for (const auto& element : list) {
        w.Element();
        Write(w, static_cast<const T&>(element));
    }
    w.EndArray();
}

template <class T>
void Write(ZBJsonWriter& w, const std::optional<std::vector<T>>& list) {
    if (list) {
        Write(w, *list);
    } else {
        w.Null();
    }
}

// Into an empty list; null reads as empty. A null entry of a reference record is no entry.
template <class T>
bool ReadElements(ZBJsonReader& r, std::vector<T>& list) {
    return r.ReadArray([&] {
        if constexpr (kRecord<T> && !kValueRecord<T>) {
            if (r.ReadNull()) return true;
        }
        if constexpr (std::is_same_v<T, bool>) {
            bool value = false;
            if (!r.ReadBool(value)) return false;
            list.push_back(value);
            return true;
        } else {
            return Read(r, list.emplace_back());
        }
    });
}

template <class T>
bool Read(ZBJsonReader& r, std::vector<T>& list) {
    list.clear();
    if (r.ReadNull()) return true;
    return ReadElements(r, list);
}

template <class T>
bool Read(ZBJsonReader& r, std::optional<std::vector<T>>& list) {
    list.reset();
    if (r.ReadNull()) return true;
    return ReadElements(r, list.emplace());
}

// A nested reference record held by value: null gives the constructor's record.
template <class T>
bool ReadNested(ZBJsonReader& r, T& record) {
    record = T{};
    if (r.ReadNull()) return true;
    return Read(r, record);
}

template <class T>
bool ReadNested(ZBJsonReader& r, std::optional<T>& record) {
    record.reset();
    if (r.ReadNull()) return true;
    return Read(r, record.emplace());
}

// A value record held by value: never null.
template <class T>
bool ReadValueRecord(ZBJsonReader& r, T& record) {
    record = T{};
    return Read(r, record);
}

}  // namespace

// ---- ZBItem ---------------------------------------------------------------------------------

constexpr KeyTable<2> kItemKeys = {"type", "amount"};

void Write(ZBJsonWriter& w, const ZBItem& item) {
    w.BeginObject();
    w.Key(kItemKeys[0]);
    if (const ZBCurrencyDefinition* definition = item.itemDefinition.Get()) {
        WriteEnum(w, definition->currencyType);
    } else {
        w.Null();
    }
    w.Key(kItemKeys[1]);
    Write(w, item.amount);
    w.EndObject();
}

bool Read(ZBJsonReader& r, ZBItem& item) {
    if (r.ReadNull()) return r.Fail(kNullValueRecord);
    std::optional<CurrencyTypes> type;
    size_t next = 0;
    const bool read = r.ReadObject([&](std::string_view key) {
        switch (KeyIndex(kItemKeys, key, next)) {
            case 0: {
                CurrencyTypes value{};
                bool found = false;
                if (!ReadEnum(r, value, found)) return false;
                type = found ? std::optional(value) : std::nullopt;
                return true;
            }
            case 1:
                return Read(r, item.amount);
            default:
                return r.Skip();
        }
    });
    if (!read) return false;
    if (type) item.itemDefinition = ZBCurrencyDefinition::FromCurrencyType(*type);
    return true;
}

// ---- ZBShardStorage -------------------------------------------------------------------------

constexpr KeyTable<2> kShardStorageKeys = {"ownerFolderName", "amount"};

void Write(ZBJsonWriter& w, const ZBShardStorage& shards) {
    w.BeginObject();
    w.Key(kShardStorageKeys[0]);
    Write(w, shards.ownerFolderName);
    w.Key(kShardStorageKeys[1]);
    Write(w, shards.amount);
    w.EndObject();
}

bool Read(ZBJsonReader& r, ZBShardStorage& shards) {
    size_t next = 0;
    return r.ReadObject([&](std::string_view key) {
        switch (KeyIndex(kShardStorageKeys, key, next)) {
            case 0:
                return Read(r, shards.ownerFolderName);
            case 1:
                return Read(r, shards.amount);
            default:
                return r.Skip();
        }
    });
}

// ---- ZBPlayerInventory ----------------------------------------------------------------------

constexpr KeyTable<7> kInventoryKeys = {
    "spellIds",   "spellsCastedFirstTime", "boonsInInventory",        "freeChestLastClaimTime",
    "currencies", "lastEnergyMillis",      "_shardsPerUpgradesFolder"};

void Write(ZBJsonWriter& w, const ZBPlayerInventory& inventory) {
    const auto& k = kInventoryKeys;
    w.BeginObject();
    w.Key(k[0]);
    Write(w, inventory.spellIds);
    w.Key(k[1]);
    Write(w, inventory.spellsCastedFirstTime);
    w.Key(k[2]);
    Write(w, inventory.boonsInInventory);
    w.Key(k[3]);
    Write(w, inventory.freeChestLastClaimTime);
    w.Key(k[4]);
    Write(w, inventory.currencies);
    w.Key(k[5]);
    Write(w, inventory.lastEnergyMillis);
    w.Key(k[6]);
    Write(w, inventory._shardsPerUpgradesFolder);
    w.EndObject();
}

bool Read(ZBJsonReader& r, ZBPlayerInventory& inventory) {
    if (r.ReadNull()) return r.Fail(kNullValueRecord);
    size_t next = 0;
    return r.ReadObject([&](std::string_view key) {
        switch (KeyIndex(kInventoryKeys, key, next)) {
            case 0:
                return Read(r, inventory.spellIds);
            case 1:
                return Read(r, inventory.spellsCastedFirstTime);
            case 2:
                return Read(r, inventory.boonsInInventory);
            case 3:
                return Read(r, inventory.freeChestLastClaimTime);
            case 4:
                return Read(r, inventory.currencies);
            case 5:
                return Read(r, inventory.lastEnergyMillis);
            case 6:
                return Read(r, inventory._shardsPerUpgradesFolder);
            default:
                return r.Skip();
        }
    });
}

// ---- ZBUpgradeProgress ----------------------------------------------------------------------

constexpr KeyTable<8> kUpgradeKeys = {
    "upgradeData",       "name",  "currentLevel", "upgradeStartTime", "targetLevelAfterTimer",
    "hasPendingUpgrade", "isNew", "shards"};

void Write(ZBJsonWriter& w, const ZBUpgradeProgress& upgrade) {
    const auto& k = kUpgradeKeys;
    w.BeginObject();
    w.Key(k[0]);
    WriteReference(w, upgrade.upgradeData, &ZBUpgradeData::upgradeUniqueId);
    w.Key(k[1]);
    Write(w, upgrade.name);
    w.Key(k[2]);
    Write(w, upgrade.currentLevel);
    w.Key(k[3]);
    Write(w, upgrade.upgradeStartTime);
    w.Key(k[4]);
    Write(w, upgrade.targetLevelAfterTimer);
    w.Key(k[5]);
    Write(w, upgrade.hasPendingUpgrade);
    w.Key(k[6]);
    Write(w, upgrade.isNew);
    w.Key(k[7]);
    Write(w, upgrade.shards);
    w.EndObject();
}

bool Read(ZBJsonReader& r, ZBUpgradeProgress& upgrade) {
    std::optional<std::string> id;
    size_t next = 0;
    const bool read = r.ReadObject([&](std::string_view key) {
        switch (KeyIndex(kUpgradeKeys, key, next)) {
            case 0:
                return ReadId(r, id);
            case 1:
                return Read(r, upgrade.name);
            case 2:
                return Read(r, upgrade.currentLevel);
            case 3:
                return Read(r, upgrade.upgradeStartTime);
            case 4:
                return Read(r, upgrade.targetLevelAfterTimer);
            case 5:
                return Read(r, upgrade.hasPendingUpgrade);
            case 6:
                return Read(r, upgrade.isNew);
            case 7:
                return Read(r, upgrade.shards);
            default:
                return r.Skip();
        }
    });
    if (!read) return false;
    if (id) upgrade.upgradeData = ZBUpgradeData::FromId(*id);
    return true;
}

// ---- ZBprofileUpdatesProgress ---------------------------------------------------------------

constexpr KeyTable<6> kOldUpgradeKeys = {
    "upgrade", "name", "currentLevel", "upgradeStartTime", "targetLevelAfterTimer", "hasPendingUpgrade"};

void Write(ZBJsonWriter& w, const ZBprofileUpdatesProgress& upgrade) {
    const auto& k = kOldUpgradeKeys;
    w.BeginObject();
    w.Key(k[0]);
    Write(w, upgrade.upgrade);
    w.Key(k[1]);
    Write(w, upgrade.name);
    w.Key(k[2]);
    Write(w, upgrade.currentLevel);
    w.Key(k[3]);
    Write(w, upgrade.upgradeStartTime);
    w.Key(k[4]);
    Write(w, upgrade.targetLevelAfterTimer);
    w.Key(k[5]);
    Write(w, upgrade.hasPendingUpgrade);
    w.EndObject();
}

bool Read(ZBJsonReader& r, ZBprofileUpdatesProgress& upgrade) {
    bool sawName = false;
    bool sawUpgrade = false;
    size_t next = 0;
    const bool read = r.ReadObject([&](std::string_view key) {
        switch (KeyIndex(kOldUpgradeKeys, key, next)) {
            case 0:
                sawUpgrade = true;
                return Read(r, upgrade.upgrade);
            case 1:
                sawName = true;
                return Read(r, upgrade.name);
            case 2:
                return Read(r, upgrade.currentLevel);
            case 3:
                return Read(r, upgrade.upgradeStartTime);
            case 4:
                return Read(r, upgrade.targetLevelAfterTimer);
            case 5:
                return Read(r, upgrade.hasPendingUpgrade);
            default:
                return r.Skip();
        }
    });
    // The old form named the entry by its upgrade: "name" only overrides it.
    if (read && sawUpgrade && !sawName) upgrade.name = upgrade.upgrade;
    return read;
}

// ---- ZBPlayerLevelProgression ---------------------------------------------------------------

constexpr KeyTable<18> kLevelKeys = {"name",
                                     "unlocked",
                                     "completed",
                                     "completedInSecondPool",
                                     "perfect",
                                     "efficiency",
                                     "stars",
                                     "gems",
                                     "maxGems",
                                     "targetIdsGems",
                                     "completeLevelTime",
                                     "completeLevelInSecondPoolTime",
                                     "cumulativeTimeSpendedOnLevel",
                                     "specialStars",
                                     "cumulativePawnsAtGoal",
                                     "attempts",
                                     "unlockedInMenu",
                                     "amountHintsActives"};
// Saves from before the level record took its present key names.
constexpr std::string_view kOldLevelNameKey = "levelId";

void Write(ZBJsonWriter& w, const ZBPlayerLevelProgression& level) {
    const auto& k = kLevelKeys;
    w.BeginObject();
    w.Key(k[0]);
    Write(w, level.name);
    w.Key(k[1]);
    Write(w, level.unlocked);
    w.Key(k[2]);
    Write(w, level.completed);
    w.Key(k[3]);
    Write(w, level.completedInSecondPool);
    w.Key(k[4]);
    Write(w, level.perfect);
    w.Key(k[5]);
    Write(w, level.efficiency);
    w.Key(k[6]);
    Write(w, level.stars);
    w.Key(k[7]);
    Write(w, level.gems);
    w.Key(k[8]);
    Write(w, level.maxGems);
    w.Key(k[9]);
    Write(w, level.targetIdsGems);
    w.Key(k[10]);
    Write(w, level.completeLevelTime);
    w.Key(k[11]);
    Write(w, level.completeLevelInSecondPoolTime);
    w.Key(k[12]);
    Write(w, level.cumulativeTimeSpendedOnLevel);
    w.Key(k[13]);
    Write(w, level.specialStars);
    w.Key(k[14]);
    Write(w, level.cumulativePawnsAtGoal);
    w.Key(k[15]);
    Write(w, level.attempts);
    w.Key(k[16]);
    Write(w, level.unlockedInMenu);
    w.Key(k[17]);
    Write(w, level.amountHintsActives);
    w.EndObject();
}

bool Read(ZBJsonReader& r, ZBPlayerLevelProgression& level) {
    bool sawName = false;
    std::optional<std::string> oldName;
    size_t next = 0;
    const bool read = r.ReadObject([&](std::string_view key) {
        switch (KeyIndex(kLevelKeys, key, next)) {
            case 0:
                sawName = true;
                return Read(r, level.name);
            case 1:
                return Read(r, level.unlocked);
            case 2:
                return Read(r, level.completed);
            case 3:
                return Read(r, level.completedInSecondPool);
            case 4:
                return Read(r, level.perfect);
            case 5:
                return Read(r, level.efficiency);
            case 6:
                return Read(r, level.stars);
            case 7:
                return Read(r, level.gems);
            case 8:
                return Read(r, level.maxGems);
            case 9:
                return Read(r, level.targetIdsGems);
            case 10:
                return Read(r, level.completeLevelTime);
            case 11:
                return Read(r, level.completeLevelInSecondPoolTime);
            case 12:
                return Read(r, level.cumulativeTimeSpendedOnLevel);
            case 13:
                return Read(r, level.specialStars);
            case 14:
                return Read(r, level.cumulativePawnsAtGoal);
            case 15:
                return Read(r, level.attempts);
            case 16:
                return Read(r, level.unlockedInMenu);
            case 17:
                return Read(r, level.amountHintsActives);
            default:
                if (key == kOldLevelNameKey) return Read(r, oldName.emplace());
                return r.Skip();
        }
    });
    if (read && !sawName && oldName) level.name = std::move(*oldName);
    return read;
}

// ---- ZBPlayerStarRoadProgress ---------------------------------------------------------------

constexpr KeyTable<1> kStarRoadKeys = {"claimed"};

void Write(ZBJsonWriter& w, const ZBPlayerStarRoadProgress& starRoad) {
    w.BeginObject();
    w.Key(kStarRoadKeys[0]);
    Write(w, starRoad.claimed);
    w.EndObject();
}

bool Read(ZBJsonReader& r, ZBPlayerStarRoadProgress& starRoad) {
    if (r.ReadNull()) return r.Fail(kNullValueRecord);
    size_t next = 0;
    return r.ReadObject([&](std::string_view key) {
        if (KeyIndex(kStarRoadKeys, key, next) == 0) return Read(r, starRoad.claimed);
        return r.Skip();
    });
}

// ---- Quests ---------------------------------------------------------------------------------

constexpr KeyTable<10> kChallengeKeys = {"questId",   "amount",  "bigChestProgress",   "goal",  "level", "spell",
                                         "completed", "claimed", "showsInAfterAction", "reward"};

void Write(ZBJsonWriter& w, const ZBQuestInventoryChallenge& challenge) {
    const auto& k = kChallengeKeys;
    w.BeginObject();
    w.Key(k[0]);
    WriteEnum(w, challenge.questId);
    w.Key(k[1]);
    Write(w, challenge.amount);
    w.Key(k[2]);
    Write(w, challenge.bigChestProgress);
    w.Key(k[3]);
    Write(w, challenge.goal);
    w.Key(k[4]);
    Write(w, challenge.level);
    w.Key(k[5]);
    Write(w, challenge.spell);
    w.Key(k[6]);
    Write(w, challenge.completed);
    w.Key(k[7]);
    Write(w, challenge.claimed);
    w.Key(k[8]);
    Write(w, challenge.showsInAfterAction);
    w.Key(k[9]);
    Write(w, challenge.reward);
    w.EndObject();
}

bool Read(ZBJsonReader& r, ZBQuestInventoryChallenge& challenge) {
    size_t next = 0;
    return r.ReadObject([&](std::string_view key) {
        switch (KeyIndex(kChallengeKeys, key, next)) {
            case 0:
                return ReadEnum(r, challenge.questId);
            case 1:
                return Read(r, challenge.amount);
            case 2:
                return Read(r, challenge.bigChestProgress);
            case 3:
                return Read(r, challenge.goal);
            case 4:
                return Read(r, challenge.level);
            case 5:
                return Read(r, challenge.spell);
            case 6:
                return Read(r, challenge.completed);
            case 7:
                return Read(r, challenge.claimed);
            case 8:
                return Read(r, challenge.showsInAfterAction);
            case 9:
                return Read(r, challenge.reward);
            default:
                return r.Skip();
        }
    });
}

constexpr KeyTable<5> kGodKeys = {"god", "challenges", "claimedQuestAmount", "bigClaimedQuestAmount",
                                  "completedQuestAmount"};

void Write(ZBJsonWriter& w, const ZBQuestInventoryGod& god) {
    const auto& k = kGodKeys;
    w.BeginObject();
    w.Key(k[0]);
    WriteEnum(w, god.god);
    w.Key(k[1]);
    Write(w, god.challenges);
    w.Key(k[2]);
    Write(w, god.claimedQuestAmount);
    w.Key(k[3]);
    Write(w, god.bigClaimedQuestAmount);
    w.Key(k[4]);
    Write(w, god.completedQuestAmount);
    w.EndObject();
}

bool Read(ZBJsonReader& r, ZBQuestInventoryGod& god) {
    size_t next = 0;
    return r.ReadObject([&](std::string_view key) {
        switch (KeyIndex(kGodKeys, key, next)) {
            case 0:
                return ReadEnum(r, god.god);
            case 1:
                return Read(r, god.challenges);
            case 2:
                return Read(r, god.claimedQuestAmount);
            case 3:
                return Read(r, god.bigClaimedQuestAmount);
            case 4:
                return Read(r, god.completedQuestAmount);
            default:
                return r.Skip();
        }
    });
}

constexpr KeyTable<6> kQuestInventoryKeys = {"lastDailyQuestStart",   "lastQuestStart",      "levelPerfectCombo",
                                             "completeTutorialQuest", "dailyQuestsSelected", "gods"};

void Write(ZBJsonWriter& w, const ZBQuestInventory& quests) {
    const auto& k = kQuestInventoryKeys;
    w.BeginObject();
    w.Key(k[0]);
    Write(w, quests.lastDailyQuestStart);
    w.Key(k[1]);
    Write(w, quests.lastQuestStart);
    w.Key(k[2]);
    Write(w, quests.levelPerfectCombo);
    w.Key(k[3]);
    Write(w, quests.completeTutorialQuest);
    w.Key(k[4]);
    Write(w, quests.dailyQuestsSelected);
    w.Key(k[5]);
    Write(w, quests.gods);
    w.EndObject();
}

bool Read(ZBJsonReader& r, ZBQuestInventory& quests) {
    size_t next = 0;
    return r.ReadObject([&](std::string_view key) {
        switch (KeyIndex(kQuestInventoryKeys, key, next)) {
            case 0:
                return Read(r, quests.lastDailyQuestStart);
            case 1:
                return Read(r, quests.lastQuestStart);
            case 2:
                return Read(r, quests.levelPerfectCombo);
            case 3:
                return Read(r, quests.completeTutorialQuest);
            case 4:
                return Read(r, quests.dailyQuestsSelected);
            case 5:
                return Read(r, quests.gods);
            default:
                return r.Skip();
        }
    });
}

// ---- Per-god rewards ------------------------------------------------------------------------

constexpr KeyTable<2> kGodRewardKeys = {"challenge", "reward"};

template <class Rewards>
void WriteGodRewards(ZBJsonWriter& w, const Rewards& rewards) {
    w.BeginObject();
    w.Key(kGodRewardKeys[0]);
    WriteEnum(w, rewards.challenge);
    w.Key(kGodRewardKeys[1]);
    Write(w, rewards.reward);
    w.EndObject();
}

template <class Rewards>
bool ReadGodRewards(ZBJsonReader& r, Rewards& rewards) {
    size_t next = 0;
    return r.ReadObject([&](std::string_view key) {
        switch (KeyIndex(kGodRewardKeys, key, next)) {
            case 0:
                return ReadEnum(r, rewards.challenge);
            case 1:
                return Read(r, rewards.reward);
            default:
                return r.Skip();
        }
    });
}

void Write(ZBJsonWriter& w, const ZeusRewards& rewards) { WriteGodRewards(w, rewards); }
bool Read(ZBJsonReader& r, ZeusRewards& rewards) { return ReadGodRewards(r, rewards); }
void Write(ZBJsonWriter& w, const HadesRewards& rewards) { WriteGodRewards(w, rewards); }
bool Read(ZBJsonReader& r, HadesRewards& rewards) { return ReadGodRewards(r, rewards); }

// ---- Map buildings --------------------------------------------------------------------------

constexpr KeyTable<7> kChestKeys = {"chestMap", "startUnlockTime", "unlock",  "openAnimationInMap",
                                    "claimed",  "showed",          "newChest"};

void Write(ZBJsonWriter& w, const ZBChestInMapProgress& chest) {
    const auto& k = kChestKeys;
    w.BeginObject();
    w.Key(k[0]);
    WriteReference(w, chest.assignedChest, &ZBChestInMapDefinition::Id);
    w.Key(k[1]);
    Write(w, chest.startUnlockTime);
    w.Key(k[2]);
    Write(w, chest.unlock);
    w.Key(k[3]);
    Write(w, chest.openAnimationInMap);
    w.Key(k[4]);
    Write(w, chest.claimed);
    w.Key(k[5]);
    Write(w, chest.showed);
    w.Key(k[6]);
    Write(w, chest.newChest);
    w.EndObject();
}

bool Read(ZBJsonReader& r, ZBChestInMapProgress& chest) {
    if (r.ReadNull()) return r.Fail(kNullValueRecord);
    std::optional<std::string> id;
    size_t next = 0;
    const bool read = r.ReadObject([&](std::string_view key) {
        switch (KeyIndex(kChestKeys, key, next)) {
            case 0:
                return ReadId(r, id);
            case 1:
                return Read(r, chest.startUnlockTime);
            case 2:
                return Read(r, chest.unlock);
            case 3:
                return Read(r, chest.openAnimationInMap);
            case 4:
                return Read(r, chest.claimed);
            case 5:
                return Read(r, chest.showed);
            case 6:
                return Read(r, chest.newChest);
            default:
                return r.Skip();
        }
    });
    if (!read) return false;
    if (id) {
        chest.assignedChest = ZBChestInMapDefinition::GetChestInMap(*id);
        if (!chest.assignedChest) engine::Log::Warning("Failed loading ChestInMap progress for chest: " + *id);
    }
    return true;
}

constexpr KeyTable<12> kStatueKeys = {"statueMap",     "startUnlockTime", "unlock",      "upgradeStatueTime",
                                      "lastClaimTime", "currentGold",     "statueLevel", "isBuilding",
                                      "showed",        "wasSkipped",      "isNew",       "wasLooked"};

void Write(ZBJsonWriter& w, const ZBStatuesInMapProgress& statue) {
    const auto& k = kStatueKeys;
    w.BeginObject();
    w.Key(k[0]);
    WriteReference(w, statue.assignedStatue, &ScriptableStatueData::statueId);
    w.Key(k[1]);
    Write(w, statue.startUnlockTime);
    w.Key(k[2]);
    Write(w, statue.unlock);
    w.Key(k[3]);
    Write(w, statue.upgradeStatueTime);
    w.Key(k[4]);
    Write(w, statue.lastClaimTime);
    w.Key(k[5]);
    Write(w, statue.currentGold);
    w.Key(k[6]);
    Write(w, statue.statueLevel);
    w.Key(k[7]);
    Write(w, statue.isBuilding);
    w.Key(k[8]);
    Write(w, statue.showed);
    w.Key(k[9]);
    Write(w, statue.wasSkipped);
    w.Key(k[10]);
    Write(w, statue.isNew);
    w.Key(k[11]);
    Write(w, statue.wasLooked);
    w.EndObject();
}

bool Read(ZBJsonReader& r, ZBStatuesInMapProgress& statue) {
    std::optional<std::string> id;
    size_t next = 0;
    const bool read = r.ReadObject([&](std::string_view key) {
        switch (KeyIndex(kStatueKeys, key, next)) {
            case 0:
                return ReadId(r, id);
            case 1:
                return Read(r, statue.startUnlockTime);
            case 2:
                return Read(r, statue.unlock);
            case 3:
                return Read(r, statue.upgradeStatueTime);
            case 4:
                return Read(r, statue.lastClaimTime);
            case 5:
                return Read(r, statue.currentGold);
            case 6:
                return Read(r, statue.statueLevel);
            case 7:
                return Read(r, statue.isBuilding);
            case 8:
                return Read(r, statue.showed);
            case 9:
                return Read(r, statue.wasSkipped);
            case 10:
                return Read(r, statue.isNew);
            case 11:
                return Read(r, statue.wasLooked);
            default:
                return r.Skip();
        }
    });
    if (!read) return false;
    if (id) statue.assignedStatue = ScriptableStatueData::GetStatueInMap(*id);
    return true;
}

constexpr KeyTable<7> kBonusKeys = {"bonus3DMap", "startUnlockTime", "unlock", "buildBridgeTime",
                                    "isBuilding", "alreadyBuilt",    "showed"};

void Write(ZBJsonWriter& w, const ZBBonus3DMapProgress& bonus) {
    const auto& k = kBonusKeys;
    w.BeginObject();
    w.Key(k[0]);
    WriteReference(w, bonus.assignedBonus3DInMap, &ScriptableBonus3DMapData::bonusInMapId);
    w.Key(k[1]);
    Write(w, bonus.startUnlockTime);
    w.Key(k[2]);
    Write(w, bonus.unlock);
    w.Key(k[3]);
    Write(w, bonus.buildBridgeTime);
    w.Key(k[4]);
    Write(w, bonus.isBuilding);
    w.Key(k[5]);
    Write(w, bonus.alreadyBuilt);
    w.Key(k[6]);
    Write(w, bonus.showed);
    w.EndObject();
}

bool Read(ZBJsonReader& r, ZBBonus3DMapProgress& bonus) {
    std::optional<std::string> id;
    size_t next = 0;
    const bool read = r.ReadObject([&](std::string_view key) {
        switch (KeyIndex(kBonusKeys, key, next)) {
            case 0:
                return ReadId(r, id);
            case 1:
                return Read(r, bonus.startUnlockTime);
            case 2:
                return Read(r, bonus.unlock);
            case 3:
                return Read(r, bonus.buildBridgeTime);
            case 4:
                return Read(r, bonus.isBuilding);
            case 5:
                return Read(r, bonus.alreadyBuilt);
            case 6:
                return Read(r, bonus.showed);
            default:
                return r.Skip();
        }
    });
    if (!read) return false;
    if (id) bonus.assignedBonus3DInMap = ScriptableBonus3DMapData::GetBonusInMap(*id);
    return true;
}

constexpr KeyTable<6> kBarrierKeys = {"barrierMap", "startUnlockTime", "pathsShowedQuantity",
                                      "showed",     "isOpenToCross",   "isNew"};

void Write(ZBJsonWriter& w, const ZBBarrierInMapProgress& barrier) {
    const auto& k = kBarrierKeys;
    w.BeginObject();
    w.Key(k[0]);
    WriteReference(w, barrier.assignedBarrier, &ScriptableBarrierData::barrierId);
    w.Key(k[1]);
    Write(w, barrier.startUnlockTime);
    w.Key(k[2]);
    Write(w, barrier.pathsShowedQuantity);
    w.Key(k[3]);
    Write(w, barrier.showed);
    w.Key(k[4]);
    Write(w, barrier.isOpenToCross);
    w.Key(k[5]);
    Write(w, barrier.isNew);
    w.EndObject();
}

bool Read(ZBJsonReader& r, ZBBarrierInMapProgress& barrier) {
    std::optional<std::string> id;
    size_t next = 0;
    const bool read = r.ReadObject([&](std::string_view key) {
        switch (KeyIndex(kBarrierKeys, key, next)) {
            case 0:
                return ReadId(r, id);
            case 1:
                return Read(r, barrier.startUnlockTime);
            case 2:
                return Read(r, barrier.pathsShowedQuantity);
            case 3:
                return Read(r, barrier.showed);
            case 4:
                return Read(r, barrier.isOpenToCross);
            case 5:
                return Read(r, barrier.isNew);
            default:
                return r.Skip();
        }
    });
    if (!read) return false;
    if (id) barrier.assignedBarrier = ScriptableBarrierData::GetBarrierInMap(*id);
    return true;
}

// ---- Storm-cloud minigame -------------------------------------------------------------------

constexpr KeyTable<2> kRewardOptionKeys = {"rewardIdxOnCloudScriptable", "claimed"};

void Write(ZBJsonWriter& w, const RewardOption& option) {
    w.BeginObject();
    w.Key(kRewardOptionKeys[0]);
    Write(w, option.rewardIdxOnCloudScriptable);
    w.Key(kRewardOptionKeys[1]);
    Write(w, option.claimed);
    w.EndObject();
}

bool Read(ZBJsonReader& r, RewardOption& option) {
    size_t next = 0;
    return r.ReadObject([&](std::string_view key) {
        switch (KeyIndex(kRewardOptionKeys, key, next)) {
            case 0:
                return Read(r, option.rewardIdxOnCloudScriptable);
            case 1:
                return Read(r, option.claimed);
            default:
                return r.Skip();
        }
    });
}

constexpr KeyTable<3> kRewardsOptionsKeys = {"nextRewardsRewindTimeInMillis", "rewardOptions",
                                             "playerRemainingThunders"};

void Write(ZBJsonWriter& w, const StormCloudRewardsOptions& options) {
    w.BeginObject();
    w.Key(kRewardsOptionsKeys[0]);
    Write(w, options.nextRewardsRewindTimeInMillis);
    w.Key(kRewardsOptionsKeys[1]);
    Write(w, options.rewardOptions);
    w.Key(kRewardsOptionsKeys[2]);
    Write(w, options.playerRemainingThunders);
    w.EndObject();
}

bool Read(ZBJsonReader& r, StormCloudRewardsOptions& options) {
    size_t next = 0;
    return r.ReadObject([&](std::string_view key) {
        switch (KeyIndex(kRewardsOptionsKeys, key, next)) {
            case 0:
                return Read(r, options.nextRewardsRewindTimeInMillis);
            case 1:
                return Read(r, options.rewardOptions);
            case 2:
                return Read(r, options.playerRemainingThunders);
            default:
                return r.Skip();
        }
    });
}

constexpr KeyTable<2> kBoardKeys = {"bonusMapMinigameId", "stormCloudMinigameOptions"};

void Write(ZBJsonWriter& w, const StormCloudBonusMapProgress& board) {
    w.BeginObject();
    w.Key(kBoardKeys[0]);
    Write(w, board.bonusMapMinigameId);
    w.Key(kBoardKeys[1]);
    Write(w, board.stormCloudMinigameOptions);
    w.EndObject();
}

bool Read(ZBJsonReader& r, StormCloudBonusMapProgress& board) {
    size_t next = 0;
    return r.ReadObject([&](std::string_view key) {
        switch (KeyIndex(kBoardKeys, key, next)) {
            case 0:
                return Read(r, board.bonusMapMinigameId);
            case 1:
                return ReadNested(r, board.stormCloudMinigameOptions);
            default:
                return r.Skip();
        }
    });
}

constexpr KeyTable<2> kMinigamesKeys = {"firstInteraction", "stormCloudBonusMapProgresses"};

void Write(ZBJsonWriter& w, const StormCloudPlayerMinigames& minigames) {
    w.BeginObject();
    w.Key(kMinigamesKeys[0]);
    Write(w, minigames.firstInteraction);
    w.Key(kMinigamesKeys[1]);
    Write(w, minigames.stormCloudBonusMapProgresses);
    w.EndObject();
}

bool Read(ZBJsonReader& r, StormCloudPlayerMinigames& minigames) {
    size_t next = 0;
    return r.ReadObject([&](std::string_view key) {
        switch (KeyIndex(kMinigamesKeys, key, next)) {
            case 0:
                return Read(r, minigames.firstInteraction);
            case 1:
                return Read(r, minigames.stormCloudBonusMapProgresses);
            default:
                return r.Skip();
        }
    });
}

// ---- Snapshots ------------------------------------------------------------------------------

constexpr KeyTable<2> kSnapshotKeys = {"name", "savedJson"};

void Write(ZBJsonWriter& w, const ZBPlayerProgressSnapshot& snapshot) {
    w.BeginObject();
    w.Key(kSnapshotKeys[0]);
    Write(w, snapshot.name);
    w.Key(kSnapshotKeys[1]);
    Write(w, snapshot.savedJson);
    w.EndObject();
}

bool Read(ZBJsonReader& r, ZBPlayerProgressSnapshot& snapshot) {
    size_t next = 0;
    return r.ReadObject([&](std::string_view key) {
        switch (KeyIndex(kSnapshotKeys, key, next)) {
            case 0:
                return Read(r, snapshot.name);
            case 1:
                return Read(r, snapshot.savedJson);
            default:
                return r.Skip();
        }
    });
}

constexpr KeyTable<1> kSnapshotsKeys = {"snapshots"};

void Write(ZBJsonWriter& w, const ZBPlayerProfileSnapshots& snapshots) {
    w.BeginObject();
    w.Key(kSnapshotsKeys[0]);
    Write(w, snapshots.snapshots);
    w.EndObject();
}

bool Read(ZBJsonReader& r, ZBPlayerProfileSnapshots& snapshots) {
    if (r.ReadNull()) return r.Fail(kNullValueRecord);
    size_t next = 0;
    return r.ReadObject([&](std::string_view key) {
        if (KeyIndex(kSnapshotsKeys, key, next) == 0) return Read(r, snapshots.snapshots);
        return r.Skip();
    });
}

// ---- ZBPlayerProfile ------------------------------------------------------------------------

constexpr KeyTable<30> kProfileKeys = {"userName",
                                       "timePlayed",
                                       "buildVersion",
                                       "firstServerVersion",
                                       "lastSaveInMilliseconds",
                                       "sourveyAlreadySent",
                                       "dailyChestStart",
                                       "dailyChestName",
                                       "weeklyChestStart",
                                       "weeklyChestName",
                                       "lastVisitedBiome",
                                       "biomeSaleStart",
                                       "energyRefills",
                                       "currentAccountLevel",
                                       "timeFromLastLevelUp",
                                       "starsClaimed",
                                       "upgrades",
                                       "inventory",
                                       "starRoad",
                                       "questInventory",
                                       "chestInMapProgress",
                                       "statuesInMapProgress",
                                       "bonus3DInMapProgress",
                                       "stormCloudPlayerMinigames",
                                       "barrierInMapProgress",
                                       "levelsProgress",
                                       "jsonStatisticValueContainerAnalitycs",
                                       "upgradesProgress",
                                       "saveVersion",
                                       "hardReset"};

void Write(ZBJsonWriter& w, const ZBPlayerProfile& p) {
    const auto& k = kProfileKeys;
    w.BeginObject();
    w.Key(k[0]);
    Write(w, p.userName);
    w.Key(k[1]);
    Write(w, p.timePlayed);
    w.Key(k[2]);
    Write(w, p.buildVersion);
    w.Key(k[3]);
    Write(w, p.firstServerVersion);
    w.Key(k[4]);
    Write(w, p.lastSaveInMilliseconds);
    w.Key(k[5]);
    Write(w, p.sourveyAlreadySent);
    w.Key(k[6]);
    Write(w, p.dailyChestStart);
    w.Key(k[7]);
    Write(w, p.dailyChestName);
    w.Key(k[8]);
    Write(w, p.weeklyChestStart);
    w.Key(k[9]);
    Write(w, p.weeklyChestName);
    w.Key(k[10]);
    Write(w, p.lastVisitedBiome);
    w.Key(k[11]);
    Write(w, p.biomeSaleStart);
    w.Key(k[12]);
    Write(w, p.energyRefills);
    w.Key(k[13]);
    Write(w, p.currentAccountLevel);
    w.Key(k[14]);
    Write(w, p.timeFromLastLevelUp);
    w.Key(k[15]);
    Write(w, p.starsClaimed);
    w.Key(k[16]);
    Write(w, p.upgrades);
    w.Key(k[17]);
    Write(w, p.inventory);
    w.Key(k[18]);
    Write(w, p.starRoad);
    w.Key(k[19]);
    if (p.questInventory) {
        Write(w, *p.questInventory);
    } else {
        w.Null();
    }
    w.Key(k[20]);
    Write(w, p.chestInMapProgress);
    w.Key(k[21]);
    Write(w, p.statuesInMapProgress);
    w.Key(k[22]);
    Write(w, p.bonus3DInMapProgress);
    w.Key(k[23]);
    Write(w, p.stormCloudPlayerMinigames);
    w.Key(k[24]);
    Write(w, p.barrierInMapProgress);
    w.Key(k[25]);
    Write(w, p.levelsProgress);
    w.Key(k[26]);
    Write(w, p.jsonStatisticValueContainerAnalitycs);
    w.Key(k[27]);
    Write(w, p.upgradesProgress);
    w.Key(k[28]);
    Write(w, p.saveVersion);
    w.Key(k[29]);
    Write(w, p.hardReset);
    w.EndObject();
}

bool Read(ZBJsonReader& r, ZBPlayerProfile& p) {
    size_t next = 0;
    return r.ReadObject([&](std::string_view key) {
        switch (KeyIndex(kProfileKeys, key, next)) {
            case 0:
                return Read(r, p.userName);
            case 1:
                return Read(r, p.timePlayed);
            case 2:
                return Read(r, p.buildVersion);
            case 3:
                return Read(r, p.firstServerVersion);
            case 4:
                return Read(r, p.lastSaveInMilliseconds);
            case 5:
                return Read(r, p.sourveyAlreadySent);
            case 6:
                return Read(r, p.dailyChestStart);
            case 7:
                return Read(r, p.dailyChestName);
            case 8:
                return Read(r, p.weeklyChestStart);
            case 9:
                return Read(r, p.weeklyChestName);
            case 10:
                return Read(r, p.lastVisitedBiome);
            case 11:
                return Read(r, p.biomeSaleStart);
            case 12:
                return Read(r, p.energyRefills);
            case 13:
                return Read(r, p.currentAccountLevel);
            case 14:
                return Read(r, p.timeFromLastLevelUp);
            case 15:
                return Read(r, p.starsClaimed);
            case 16:
                return Read(r, p.upgrades);
            case 17:
                return ReadValueRecord(r, p.inventory);
            case 18:
                return ReadValueRecord(r, p.starRoad);
            case 19:
                return ReadNested(r, p.questInventory);
            case 20:
                return Read(r, p.chestInMapProgress);
            case 21:
                return Read(r, p.statuesInMapProgress);
            case 22:
                return Read(r, p.bonus3DInMapProgress);
            case 23:
                return ReadNested(r, p.stormCloudPlayerMinigames);
            case 24:
                return Read(r, p.barrierInMapProgress);
            case 25:
                return Read(r, p.levelsProgress);
            case 26:
                return Read(r, p.jsonStatisticValueContainerAnalitycs);
            case 27:
                return Read(r, p.upgradesProgress);
            case 28:
                return Read(r, p.saveVersion);
            case 29:
                return Read(r, p.hardReset);
            default:
                return r.Skip();
        }
    });
}

}  // namespace ZBProfileDocument
