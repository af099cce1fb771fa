// The profile's upgrade cards: shards, level-ups with their waits, and the lookups through
// which gameplay reads upgraded values.
#include <algorithm>
#include <string>

#include "core/ZBDebug.h"
#include "core/ZBStatsId.h"
#include "core/ZBTime.h"
#include "engine/core/Log.h"
#include "profile/ZBPresetStats.h"
#include "profile/ZBSpells.h"
#include "profile/iZBPawnUpgradesSource.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "profile/economy/ZBTransaction.h"
#include "profile/economy/ZBUpgradesTimersController.h"

namespace {

const ZBDebug logger = ZBDebug::New("ZBPlayerProfile");

// Null when the entry's card does not resolve; the loops below skip such entries.
const ZBUpgradeData* CardOf(const ZBUpgradeProgress& entry) { return entry.upgradeData.Get(); }

// Walks the owned cards (any level) and collects one card per stat that matches.
template <class Match>
bool CollectStats(ZBPlayerProfile& profile, std::vector<const ZBUpgradeData*>& out, Match match) {
    // A working list kept in the profile and reused by each query, so its memory is not allocated
    // anew every time. The next query overwrites it, which is why the caller gets its own copy at
    // the end.
    std::vector<const ZBUpgradeData*>& found = profile.bakedUpgradablesStatsFound;
    found.clear();
    for (const ZBUpgradeProgress& entry : profile.upgrades)
        if (const ZBUpgradeData* card = CardOf(entry))
            for (const ZBUpgradableStat& stat : card->upgradableStats)
                if (match(stat)) found.push_back(card);
    // Replaces whatever the caller's list held, also when nothing matched. A card with two
    // matching stats is in the list twice.
    out.assign(found.begin(), found.end());
    return !out.empty();
}

// The profile seen by the pawns: a card's level, below 0 when not owned.
class ProfilePawnUpgrades : public iZBPawnUpgradesSource {
public:
    // Not owned. The methods below use it without a null test, which holds because
    // InstallPawnUpgradesSource publishes this object only together with a profile.
    ZBPlayerProfile* profile = nullptr;

    bool HasUpgradesForGivenPawn(const ZBPresetStats* preset) const override {
        return profile->HasUpgradesForGivenPawn(preset);
    }
    bool GetUpgradablesForPawnStatId(const ZBStatsId* stat, const ZBPresetStats* preset,
                                     std::vector<const ZBUpgradeData*>& upgrades) const override {
        // Allowed in a const method because only the pointer is const here, not the profile; the
        // query does write to the profile's working list.
        return profile->GetUpgradablesForPawnStatId(stat, preset, upgrades);
    }
    int GetUpgradeLevel(const ZBUpgradeData* upgrade) const override {
        const ZBUpgradeProgress* entry = profile->GetUpgradeProgress(upgrade);
        // An entry's own level is passed on as it stands, so a negative result can also come from
        // an owned card.
        return entry ? entry->currentLevel : -1;
    }
};

// One shared object: installing another profile redirects it and does not create a second source.
ProfilePawnUpgrades pawnUpgrades;

// The level of the first entry whose card belongs to the spell, two digits, or none.
std::string CardLevelOfSpell(const ZBPlayerProfile& profile, const ZBSpells* spell) {
    for (const ZBUpgradeProgress& entry : profile.upgrades) {
        const ZBUpgradeData* card = CardOf(entry);
        // Callers pass spells that are not null. A null one would equal the empty reference of a
        // card without a spell.
        if (!card || card->attachedSpell.Get() != spell) continue;
        // A negative level is written as 0, so -1 gives "00", 3 gives "03" and 12 stays "12".
        const int level = std::max(entry.currentLevel, 0);
        std::string digits = std::to_string(level);
        return digits.size() < 2 ? "0" + digits : digits;
    }
    // Empty tells the caller to leave out the level and its separator.
    return {};
}

std::string SpellsWithLevels(const ZBPlayerProfile& profile, std::vector<const ZBSpells*> spells,
                             const char* beforeLevel, const char* betweenSpells) {
    // Sorting by short name makes the text independent of the order in which the spells came in.
    // The list was taken by value, so the caller's order is untouched. With "-" and "_" as
    // separators, ice without a card and fire at level 3 give "fire-03_ice".
    std::stable_sort(spells.begin(), spells.end(),
                     [](const ZBSpells* a, const ZBSpells* b) { return a->shortName < b->shortName; });
    std::string text;
    for (const ZBSpells* spell : spells) {
        if (!text.empty()) text += betweenSpells;
        text += spell->shortName;
        if (std::string level = CardLevelOfSpell(profile, spell); !level.empty()) text += beforeLevel + level;
    }
    return text;
}

}  // namespace

void ZBPlayerProfile::UninstallPawnUpgradesSource(const ZBPlayerProfile* profile) {
    // Withdraws the source only if it still serves this profile; a profile going away after
    // another was installed must not cut off the new one. The pointer is compared, not followed.
    if (pawnUpgrades.profile == profile) InstallPawnUpgradesSource(nullptr);
}

// Sets the profile and the published source together; null clears both. The profile is not kept
// alive by this, so it has to be uninstalled before it is destroyed.
void ZBPlayerProfile::InstallPawnUpgradesSource(ZBPlayerProfile* profile) {
    pawnUpgrades.profile = profile;
    iZBPawnUpgradesSource::installed = profile ? &pawnUpgrades : nullptr;
}

ZBUpgradeProgress* ZBPlayerProfile::GetUpgradeProgress(const ZBUpgradeData* upgradeData) {
    // Without this test a null argument would match an entry whose own card is missing.
    if (!upgradeData) return nullptr;
    for (ZBUpgradeProgress& entry : upgrades)
        if (CardOf(entry) == upgradeData) return &entry;
    return nullptr;
}

const ZBUpgradeProgress* ZBPlayerProfile::GetUpgradeProgress(const ZBUpgradeData* upgradeData) const {
    // Shares one search between both versions. The cast is harmless because the other version
    // writes nothing and the result is const again.
    return const_cast<ZBPlayerProfile*>(this)->GetUpgradeProgress(upgradeData);
}

int ZBPlayerProfile::GetShardAmount(const ZBUpgradeData* upgradeData) const {
    const ZBUpgradeProgress* entry = GetUpgradeProgress(upgradeData);
    // The answer 0 covers both a card that is not owned and one without shards.
    return entry ? entry->shards : 0;
}

int ZBPlayerProfile::GetShardAmount(std::string_view upgradeId) const {
    for (const ZBUpgradeProgress& entry : upgrades)
        if (const ZBUpgradeData* card = CardOf(entry); card && card->upgradeUniqueId == upgradeId) return entry.shards;
    return 0;
}

bool ZBPlayerProfile::CheckIfHasShards(const ZBUpgradeData* upgradeData, int amount) const {
    const ZBUpgradeProgress* entry = GetUpgradeProgress(upgradeData);
    // A missing entry fails even for an amount of 0.
    return entry && entry->shards >= amount;
}

// Takes the full amount or nothing: with 5 shards, asking for 7 returns false and leaves 5. The
// first entry with the id decides. The change is not saved here.
bool ZBPlayerProfile::SpendShards(std::string_view upgradeId, int amount) {
    for (ZBUpgradeProgress& entry : upgrades) {
        const ZBUpgradeData* card = CardOf(entry);
        if (!card || card->upgradeUniqueId != upgradeId) continue;
        if (entry.shards < amount) return false;
        entry.shards -= amount;
        return true;
    }
    return false;
}

void ZBPlayerProfile::GiveShards(std::string_view upgradeId, int amount) {
    GiveShards(ZBUpgradeData::FromId(upgradeId), amount);
}

// Works for a card's first shards as well as for later ones. A null card leaves the profile
// unchanged and unsaved.
void ZBPlayerProfile::GiveShards(ZBUpgradeData* card, int amount) {
    if (!card) return;
    // The spell comes with the first shards of its card, and the test keeps it from being given
    // again.
    if (const ZBSpells* spell = card->attachedSpell.Get(); spell && !inventory.CheckIfHasSpell(spell))
        inventory.GiveSpell(spell);
    if (ZBUpgradeProgress* entry = GetUpgradeProgress(card)) {
        entry->shards += amount;
    } else {
        // Growing the list can move the entries, so pointers from GetUpgradeProgress must not be
        // kept across this call.
        ZBUpgradeProgress& added = upgrades.emplace_back();
        added.upgradeData = card;
        added.shards = amount;
    }
    Save();
}

void ZBPlayerProfile::GiveShardsForEveryUpgrade() {
    for (ZBUpgradeProgress& entry : upgrades)
        if (const ZBUpgradeData* card = CardOf(entry))
            entry.shards += card->GetUpgradeShardCost(entry.currentLevel + 1);
    Save();
}

bool ZBPlayerProfile::CanStartUpgrade(const ZBUpgradeData* upgradeData) const {
    const ZBUpgradeProgress* entry = GetUpgradeProgress(upgradeData);
    if (!entry) return false;
    const int level = entry->currentLevel;
    // Levels count from 0. A card with 5 levels ends at level 4, where 4 + 1 >= 5 refuses; level 3
    // may still go up.
    if (level + 1 >= upgradeData->LevelCount()) return false;
    return entry->shards >= upgradeData->GetUpgradeShardCost(level);
}

// Pays first and raises the level afterwards. Everything CommitStartUpgrade could refuse, such as
// a missing entry, the level limit or a running wait, is therefore tested before the transaction.
bool ZBPlayerProfile::TryStartUpgrade(const ZBUpgradeData* upgradeData, ZBCoinsForGems purchase) {
    if (!CanStartUpgrade(upgradeData)) return false;
    const ZBUpgradeProgress* entry = GetUpgradeProgress(upgradeData);
    const int newLevel = entry->currentLevel + 1;
    // A wait already running would refuse the level after the shards were gone.
    if (upgradeData->GetUpgradeTimeForLevel(newLevel) > 0.0f && entry->IsCurrentlyUpgrading()) {
        logger.Warn("Trying to upgrade but there´s already an upgrade in progress");
        return false;
    }
    {
        ScopedCurrent current(*this);  // the transaction works on the current profile
        // A purchase covers gems and coins only; the shards are taken either way.
        const bool buying = purchase.gems > 0 || purchase.coins > 0;
        const ZBSpells* spell = upgradeData->attachedSpell.Get();
        ZBTransaction::Init(ZBTransaction::kUpgradeCard,
                            buying ? "upgrade_" + (spell ? spell->shortName : std::string(" ")) + "_spell_with_gems"
                                   : "upgrade_" + upgradeData->upgradeUniqueId + "_" + std::to_string(newLevel));
        if (purchase.gems > 0) ZBTransaction::TakeCurrency(CurrencyTypes::Gems, purchase.gems);
        if (purchase.coins > 0) ZBTransaction::GiveCurrency(CurrencyTypes::Coins, purchase.coins);
        // newLevel - 1 is the present level, so the price is the one CanStartUpgrade compared with
        // the shards.
        ZBTransaction::TakeItem(upgradeData->upgradeUniqueId, upgradeData->GetUpgradeShardCost(newLevel - 1));
        // A refused transaction ends here, before the level or a wait is touched.
        if (!ZBTransaction::Commit()) return false;
    }
    // Looks the entry up again by card, so nothing depends on a pointer taken before the
    // transaction.
    if (!CommitStartUpgrade(upgradeData, newLevel)) return false;
    // A card with a spell counts one spell upgrade.
    if (questInventory) questInventory->RegisterUpgrade(upgradeData->attachedSpell.Get());
    return true;
}

// Raises the level or starts the wait without taking shards; the caller has paid by then. It
// repeats the checks because it can be called without TryStartUpgrade. Only a successful call
// saves.
bool ZBPlayerProfile::CommitStartUpgrade(const ZBUpgradeData* upgradeData, int newLevel) {
    ZBUpgradeProgress* entry = GetUpgradeProgress(upgradeData);
    if (!entry) {
        logger.Error("Didn't find\tupgrade\tto level up");
        return false;
    }
    if (newLevel >= upgradeData->LevelCount()) {
        logger.Error("Trying\tto upgrade " + upgradeData->upgradeUniqueId + " above level limit:\ttried " +
                     std::to_string(newLevel) + " but limit is " + std::to_string(upgradeData->LevelCount() - 1));
        return false;
    }
    // Without a wait the level changes at once. Otherwise currentLevel keeps its old value, so
    // gameplay goes on with the old stats, and the new level rests in targetLevelAfterTimer until
    // the wait ends.
    if (upgradeData->GetUpgradeTimeForLevel(newLevel) <= 0.0f) {
        entry->currentLevel = newLevel;
    } else {
        if (entry->IsCurrentlyUpgrading()) {
            logger.Warn("Trying to upgrade but there´s already an upgrade in progress");
            return false;
        }
        logger.Log("Writing last saved time");
        // The start time and target are written before the timer is added, so the controller
        // receives an entry that already holds both.
        entry->SetStartTime(ZBTime::Now());
        entry->targetLevelAfterTimer = newLevel;
        if (ZBUpgradesTimersController* timers = ZBUpgradesTimersController::Current()) timers->AddNewTimer(*entry);
    }
    Save();
    return true;
}

// Ends a wait in one of two ways. With a target of 3, giving the upgrade sets the level to 3 and
// the target to -1. Otherwise the level stays, the target remains 3, and hasPendingUpgrade waits
// for TryToClaimPendingUpgrade. Nothing is saved here.
void ZBPlayerProfile::OnTimedUpgradeEnded(const ZBUpgradeData* upgrade, bool forceToEndPendingUpgrade) {
    ZBUpgradeProgress* entry = GetUpgradeProgress(upgrade);
    if (!entry) return;
    if (!entry->IsCurrentlyUpgrading())
        logger.Warn("Called finished timed upgrade, but upgrade was not in progress, there´s something weird here");
    if (entry->targetLevelAfterTimer == -1)
        logger.Warn("Called finished timed upgrade, but target level is -1 (not setted), there´s something weird here");
    // Ending it again would set the level to -1 and take the building or card away.
    if (entry->targetLevelAfterTimer == -1) return;
    // Forcing overrides the card's own setting and gives the level without a claim.
    if (upgrade->behaviourOnEndTimedUpgrade == EndTimedUpgradeBehaviour::GiveUpgrade || forceToEndPendingUpgrade) {
        entry->currentLevel = entry->targetLevelAfterTimer;
        entry->targetLevelAfterTimer = -1;
    } else {
        entry->hasPendingUpgrade = true;
    }
    entry->ResetStartTime();
}

bool ZBPlayerProfile::TryToClaimPendingUpgrade(const ZBUpgradeData* upgrade) {
    ZBUpgradeProgress* entry = GetUpgradeProgress(upgrade);
    if (!entry || !entry->hasPendingUpgrade) {
        logger.Warn("Trying to claim pending upgrade for :" + (upgrade ? upgrade->upgradeUniqueId : std::string()) +
                    " but no upgrade was found");
        return false;
    }
    // The target must be read before it is cleared in the next line. Clearing hasPendingUpgrade at
    // the end makes a second claim fail at the test above. The caller has to save.
    entry->currentLevel = entry->targetLevelAfterTimer;
    entry->targetLevelAfterTimer = -1;
    entry->ResetStartTime();
    entry->hasPendingUpgrade = false;
    return true;
}

// Drops levels, shards and running waits together, and ends the life of all entry pointers. Spells
// already in the inventory stay.
void ZBPlayerProfile::ResetUpgrades() { upgrades.clear(); }

// Repairs entries in place and reports each repair with the entry's index and card id, so a
// damaged value does not cost the player the whole card. It runs at login, before the pawns'
// source is installed.
void ZBPlayerProfile::ValidateUpgrades() {
    for (size_t i = 0; i < upgrades.size(); ++i) {
        ZBUpgradeProgress& entry = upgrades[i];
        const ZBUpgradeData* card = CardOf(entry);
        if (!card) continue;
        const std::string where = "upgrades[" + std::to_string(i) + "] (" + card->upgradeUniqueId + "): ";
        const int last = card->LevelCount() - 1;
        if (entry.currentLevel > last) {
            logger.Error(where + "level " + std::to_string(entry.currentLevel) + " past the card's last level " +
                         std::to_string(last) + "; set to it");
            // For a card with 5 levels, a stored level of 7 becomes 4.
            entry.currentLevel = std::max(last, 0);
        }
        // The value -1 means no target, so the valid range runs from -1 to the last level. The
        // pending flag is dropped too, since a later claim would copy the cleared target into the
        // level.
        if (entry.targetLevelAfterTimer < -1 || entry.targetLevelAfterTimer > last) {
            logger.Error(where + "wait target " + std::to_string(entry.targetLevelAfterTimer) +
                         " outside the card's levels; the wait is dropped");
            entry.targetLevelAfterTimer = -1;
            entry.hasPendingUpgrade = false;
            entry.ResetStartTime();
        }
        if (entry.upgradeStartTime < 0) {
            logger.Error(where + "negative wait start; the wait is dropped");
            entry.ResetStartTime();
            entry.targetLevelAfterTimer = -1;
        }
        if (entry.shards < 0) {
            logger.Error(where + "negative shards " + std::to_string(entry.shards) + "; set to 0");
            entry.shards = 0;
        }
    }
}

// The first card in list order that has a value for its level wins; values of several cards are
// not combined. When the result is false, value is left as the caller set it.
bool ZBPlayerProfile::TryGetUpgradableValueForStatId(const ZBStatsId* paramKey, float& value) const {
    for (const ZBUpgradeProgress& entry : upgrades) {
        const ZBUpgradeData* card = CardOf(entry);
        if (!card || entry.currentLevel < 0) continue;
        const ZBUpgradableStat* stat = card->GetUpgradableStatValueForStatId(paramKey);
        // A table shorter than the level is passed over and the search goes on: with 3 values,
        // levels 0 to 2 give a result and level 3 does not.
        if (stat && entry.currentLevel < static_cast<int>(stat->valuesPerLevel.size())) {
            value = stat->valuesPerLevel[static_cast<size_t>(entry.currentLevel)];
            return true;
        }
    }
    return false;
}

float ZBPlayerProfile::GetUpgradableValueForStatId(const ZBStatsId* paramKey) const {
    if (float value = 0.0f; TryGetUpgradableValueForStatId(paramKey, value)) return value;
    ZBDebug::Emit(ZBDebug::Level::Warning, "Trying to get a value for the param: " +
                                               std::string(paramKey ? paramKey->id : std::string("(none)")) +
                                               " but current level is not valid");
    // A stat could itself hold -1, so a caller that must tell the cases apart should use
    // TryGetUpgradableValueForStatId.
    return -1.0f;
}

// Counts only cards at level 0 or above. GetUpgradablesForPawnStatId lists cards of any level, so
// its callers still have to check the level.
bool ZBPlayerProfile::HasUpgradesForGivenPawn(const ZBPresetStats* pawnStats) const {
    for (const ZBUpgradeProgress& entry : upgrades)
        if (const ZBUpgradeData* card = CardOf(entry);
            card && entry.currentLevel >= 0 && card->HasUpgradesForPawnPreset(pawnStats))
            return true;
    return false;
}

bool ZBPlayerProfile::GetUpgradablesForPawnStatId(const ZBStatsId* stat, const ZBPresetStats* pawnOnwer,
                                                  std::vector<const ZBUpgradeData*>& upgradesFound) {
    // Pawn and stat are compared by address, and all three conditions have to hold for the same
    // stat of a card.
    return CollectStats(*this, upgradesFound, [&](const ZBUpgradableStat& s) {
        return s.upgradeType == UpgradableStatType::pawn && s.pawnOnwerStats.Get() == pawnOnwer &&
               s.connectedStat.Get() == stat;
    });
}

bool ZBPlayerProfile::GetSpellUpgradableParamValueForStatId(ZBPawnType unit, const ZBStatsId* statIDToCompare,
                                                            std::vector<const ZBUpgradeData*>& upgradesFound) {
    upgradesFound.clear();
    return CollectStats(*this, upgradesFound, [&](const ZBUpgradableStat& s) {
        return s.upgradeType == UpgradableStatType::shrine && s.unitType == unit &&
               s.connectedStat.Get() == statIDToCompare;
    });
}

// Fills an array inside the profile and points the caller at it. Only the first returned-count
// places are set, the rest are null, and the next call overwrites them, so read the result before
// asking again.
int ZBPlayerProfile::GetUpgradesForCurrencyIfExist(CurrencyTypes currencyToChange, const ZBStatsId* statIDToCompare,
                                                   const std::array<const ZBUpgradeData*, 10>*& upgradesFound) {
    numUpgradeDatasInCache = 0;
    upgradeDataCache.fill(nullptr);
    for (const ZBUpgradeProgress& entry : upgrades) {
        const ZBUpgradeData* card = CardOf(entry);
        if (!card) continue;
        for (const ZBUpgradableStat& stat : card->upgradableStats) {
            if (stat.upgradeType != UpgradableStatType::currency || stat.ownerCurrency != currencyToChange ||
                stat.connectedStat.Get() != statIDToCompare)
                continue;
            // Keeps the index inside the ten places; an eleventh match is left out. The break
            // leaves only this card's stats, and later cards stop at the same test.
            if (numUpgradeDatasInCache == static_cast<int>(upgradeDataCache.size())) break;
            upgradeDataCache[static_cast<size_t>(numUpgradeDatasInCache++)] = card;
        }
    }
    upgradesFound = &upgradeDataCache;
    return numUpgradeDatasInCache;
}

// Ignores the level, unlike HasUpgradesForGivenPawn.
bool ZBPlayerProfile::HasUpdateForGivenSpell(const ZBSpells* spellToCompare) const {
    for (const ZBUpgradeProgress& entry : upgrades)
        if (const ZBUpgradeData* card = CardOf(entry); card && card->HasUpgradesForSpell(spellToCompare)) return true;
    return false;
}

// The pointers lead to live entries, so changes through them reach the profile. They hold only
// until a card is added or removed.
std::vector<ZBUpgradeProgress*> ZBPlayerProfile::GetUpgradesForGivenSpell(const ZBSpells* spellToCompare) {
    std::vector<ZBUpgradeProgress*> found;
    for (ZBUpgradeProgress& entry : upgrades)
        if (const ZBUpgradeData* card = CardOf(entry); card && card->HasUpgradesForSpell(spellToCompare))
            found.push_back(&entry);
    return found;
}

bool ZBPlayerProfile::GetSpellUpgradableParamValueForStatId(const ZBSpells* spellToChange,
                                                            const ZBStatsId* statIDToCompare,
                                                            std::vector<const ZBUpgradeData*>& upgradesFound) {
    return CollectStats(*this, upgradesFound, [&](const ZBUpgradableStat& s) {
        // The test of spellToChange keeps a null spell from matching stats that have no owner
        // spell.
        return s.upgradeType == UpgradableStatType::spell && spellToChange && s.ownerSpell.Get() == spellToChange &&
               s.connectedStat.Get() == statIDToCompare;
    });
}

std::string ZBPlayerProfile::GetLoadoutIdentifier() {
    std::vector<const ZBSpells*> owned;
    // Null spells are left out here because the sort reads each spell's short name.
    for (const ZBSpells* spell : inventory.GetOwnedSpells())
        if (spell) owned.push_back(spell);
    return SpellsWithLevels(*this, std::move(owned), "-", "_");
}

// The two lists are paired by index, and the shorter one sets the end. Counts of 2, 0 and 1 keep
// the first and third spell.
std::string ZBPlayerProfile::GetUseCardsIdentifier(const std::vector<const ZBSpells*>& activeSpells,
                                                   const std::vector<int32_t>& spellsUsed) const {
    std::vector<const ZBSpells*> used;
    for (size_t i = 0; i < activeSpells.size() && i < spellsUsed.size(); ++i)
        if (activeSpells[i] && spellsUsed[i] > 0) used.push_back(activeSpells[i]);
    // The separators are the reverse of those in GetLoadoutIdentifier: fire at level 3 and ice
    // without a card give "fire_03-ice" here.
    return SpellsWithLevels(*this, std::move(used), "_", "-");
}
