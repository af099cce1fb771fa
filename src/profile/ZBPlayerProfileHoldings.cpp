/*
 * Changes what the player holds and works out each currency's maximum, refill cost and refill
 * time. GetCurrencyStatByLevel does the work for those figures: it starts from the definition's
 * base value and passes it through the matching upgrade cards, while the getters pick the stat
 * and, for whole numbers, truncate it. Changes go to the inventory first, and Save follows in the
 * methods that schedule an upload.
 */
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/AttributeOperation.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"

namespace {

// Toward zero, saturating: a stat authored past the int range (or infinite) holds the
// range's end rather than wrapping, and one that is not a number holds nothing.
int32_t TruncateStat(float value) {
    // NaN fails both range checks below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // The bound is 2^31 because a float cannot hold 2147483647 exactly; the next float down,
    // 2147483520, still converts.
    if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

constexpr int32_t kFillAmount = 999999;

}  // namespace

void ZBPlayerProfile::GiveCurrencyWithoutSave(CurrencyTypes currencyType, int32_t amount) {
    inventory.GiveCurrency(currencyType, amount);
}

void ZBPlayerProfile::GiveCurrency(CurrencyTypes currencyType, int32_t amount) {
    inventory.GiveCurrency(currencyType, amount);
    // Runs even when the clamp let nothing through.
    Save();
}

bool ZBPlayerProfile::SpendIfHasCurrency(CurrencyTypes type, int32_t amountToHave) {
    // A refused spend changes nothing, so it returns before an upload is scheduled.
    if (!inventory.SpendIfHasCurrency(type, amountToHave)) return false;
    Save();
    return true;
}

int32_t ZBPlayerProfile::GetTotalStars() const { return inventory.GetCurrencyAmount(CurrencyTypes::Stars); }

float ZBPlayerProfile::GetCurrencyStatByLevel(const ZBCurrencyDefinition* currency, const ZBStatValueConection& stat) {
    float value = stat.floatValue;
    if (!currency) return value;
    const ZBStatsId* statId = stat.conectedStat.Get();
    const std::array<const ZBUpgradeData*, 10>* found = nullptr;
    // Only the first count slots belong to this result, and they sit in a cache shared with other
    // lookups, so use them before looking up again.
    const int count = GetUpgradesForCurrencyIfExist(currency->currencyType, statId, found);
    for (int i = 0; i < count; ++i) {
        const ZBUpgradeData* card = (*found)[static_cast<size_t>(i)];
        const ZBUpgradeProgress* progress = GetUpgradeProgress(card);
        // Level 0 still counts; only a negative level is skipped.
        if (!progress || progress->currentLevel < 0) continue;
        // Each card works on the previous result, so order can matter: adding 10 and then doubling
        // turns 100 into 220, the reverse gives 210.
        if (const ZBUpgradableStat* upgradable = card->GetUpgradableStatValueForStatId(statId))
            value = upgradable->GetUpgradedValue(value, progress->currentLevel);  // a level past the table is logged
    }
    return value;
}

int32_t ZBPlayerProfile::GetCurrencyMaxAmount(const ZBCurrencyDefinition* currency) {
    return currency ? TruncateStat(GetCurrencyStatByLevel(currency, currency->maxAmount)) : 0;
}

int32_t ZBPlayerProfile::GetCurrencyMaxAmount(ZBPlayerProfile* profile, const ZBCurrencyDefinition* currency) {
    if (!currency) return 0;
    return profile ? profile->GetCurrencyMaxAmount(currency) : TruncateStat(currency->maxAmount.floatValue);
}

int32_t ZBPlayerProfile::GetCurrencyCostToRefill(const ZBCurrencyDefinition* currency) {
    return currency ? TruncateStat(GetCurrencyStatByLevel(currency, currency->costToRefill)) : 0;
}

float ZBPlayerProfile::GetCurrencyRefillTime(const ZBCurrencyDefinition* currency) {
    // Not truncated: 2.5 stays 2.5.
    return currency ? GetCurrencyStatByLevel(currency, currency->refillTime) : 0.0f;
}

void ZBPlayerProfile::FillAllCurrencies() {
    if (const ZBCurrencyDefinitionList* list = ZBCurrencyDefinitionList::Get())
        for (const engine::Ref<ZBCurrencyDefinition>& entry : list->orderedCurrencies)
            if (const ZBCurrencyDefinition* definition = entry.Get())
                GiveCurrency(definition->currencyType, kFillAmount);
    // Schedules an upload even when the list is missing or empty.
    Save();
}

void ZBPlayerProfile::ResetCurrencies() {
    // Entries stay in place, keeping their order in step with the currency list.
    if (inventory.currencies)
        for (ZBItem& item : *inventory.currencies) item.amount = 0;
}

// Leaves ownedSpells as it was until GetOwnedSpells rebuilds it.
void ZBPlayerProfile::ResetSpells() { inventory.spellIds.reset(); }
