/*
 * Holds what a player owns and answers questions about item assets. Spells are kept as lists of
 * indices, while boon and currency amounts sit in arrays whose positions come from the game's
 * option lists. Validate shapes those arrays to the lists, so it has to run after a profile is
 * read and before amounts are changed: without a slot, a read yields an empty value and a write is
 * dropped. Amount changes funnel through SetBoons and SetCurrency, and no method here schedules a
 * save itself. The static functions at the end pick an item's text, icon or id by its dynamic
 * type.
 */
#include "profile/ZBPlayerInventory.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/ZBDebug.h"
#include "profile/ZBBoon.h"
#include "profile/ZBSpells.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"

namespace {

const ZBDebug& Log() {
    static const ZBDebug channel = ZBDebug::New("ZBPlayerInventory");
    return channel;
}

std::string AssetName(const engine::DataAsset* asset) { return asset ? asset->name : std::string("null"); }

// An absent list counts as an empty one, so callers need not create it just to ask.
bool Holds(const std::optional<std::vector<int32_t>>& ids, int32_t index) {
    return ids && std::find(ids->begin(), ids->end(), index) != ids->end();
}

}  // namespace

CurrencyTypes ZBItem::currencyType() const {
    const ZBCurrencyDefinition* definition = itemDefinition.Get();
    return definition ? definition->currencyType : CurrencyTypes::NONE;
}

void ZBItem::SetCurrencyType(CurrencyTypes type) { itemDefinition = ZBCurrencyDefinition::FromCurrencyType(type); }

// ---- Spells ----

void ZBPlayerInventory::GiveSpell(const ZBSpells* spell) {
    if (!spell) {
        Log().Error("Trying to give a null spell");
        return;
    }
    // A spell's index is written when the spell list loads; a spell reached by its own
    // asset first (the profile defaults) has none until then.
    if (spell->idx < 0) ZBSpellOptions::Get();
    // Still negative after the list has loaded means the spell is not listed. Storing that index
    // would leave an entry that leads back to no spell.
    if (spell->idx < 0) {
        Log().Error("Trying to give spell " + spell->name + " that is not in Spells");
        return;
    }
    // Keeps each index in the list once, which lets the profile defaults give their spells on
    // every load.
    if (Holds(spellIds, spell->idx)) {
        Log().Log("Trying to give spell " + spell->name + " but player already has it");
        return;
    }
    Log().Log("Giving spell " + spell->name);
    if (!spellIds) spellIds.emplace();
    spellIds->push_back(spell->idx);
}

// Rebuilds the member vector on each call and returns a reference to it, so a later call
// overwrites what an earlier caller still refers to. Entries line up with spellIds, and an index
// that can't be resolved leaves a null in its place, so callers must check each pointer.
const std::vector<const ZBSpells*>& ZBPlayerInventory::GetOwnedSpells() {
    const size_t count = spellIds ? spellIds->size() : 0;
    ownedSpells.resize(count);
    const ZBSpellOptions* options = count > 0 ? ZBSpellOptions::Get() : nullptr;
    for (size_t i = 0; i < count; ++i) {
        const int32_t index = (*spellIds)[i];
        ownedSpells[i] = options ? options->At(index) : nullptr;
        if (options && !ownedSpells[i]) Log().Error("Owned spell index " + std::to_string(index) + " is not in Spells");
    }
    return ownedSpells;
}

// Needs the spell's index to be set already; unlike GiveSpell, it does not load the spell list to
// get one.
bool ZBPlayerInventory::CheckIfHasSpell(const ZBSpells* spell) const { return spell && Holds(spellIds, spell->idx); }

void ZBPlayerInventory::SetSpellCastedFirstTime(const ZBSpells* spell) {
    if (!spell) return;
    if (!spellsCastedFirstTime) spellsCastedFirstTime.emplace();
    // Only the first cast is recorded and logged; repeats leave the list as it is.
    if (Holds(spellsCastedFirstTime, spell->idx)) return;
    Log().Log("Casted spell First Time " + spell->name);
    spellsCastedFirstTime->push_back(spell->idx);
}

bool ZBPlayerInventory::CheckSpellCastedFirstTime(const ZBSpells* spell) const {
    return spell && Holds(spellsCastedFirstTime, spell->idx);
}

// ---- Boons ----

void ZBPlayerInventory::EnsurePlayerBoons() {
    const ZBBoonOptions* options = ZBBoonOptions::Get();
    if (!options) return;
    if (!boonsInInventory) boonsInInventory.emplace();
    // Existing counts stay at their positions, added slots start at 0 and surplus ones are cut
    // off. Saved counts {3, 1} with four boons become {3, 1, 0, 0}. Counts carry no kind of their
    // own, so their position is all that ties them to a boon.
    boonsInInventory->resize(options->boons.size(), 0);
}

int32_t ZBPlayerInventory::GetBoons(BoonsType type) const {
    const int32_t index = GetBoonIdx(type);
    // An array that was never shaped, or is too short for this kind, reads as 0 without a log;
    // SetBoons reports the same case as an error.
    if (!boonsInInventory || index < 0 || static_cast<size_t>(index) >= boonsInInventory->size()) return 0;
    return (*boonsInInventory)[static_cast<size_t>(index)];
}

// Stores the amount as given, with no maximum and no floor at zero, unlike SetCurrency.
void ZBPlayerInventory::SetBoons(BoonsType type, int32_t amount) {
    const int32_t index = GetBoonIdx(type);
    if (!boonsInInventory || index < 0 || static_cast<size_t>(index) >= boonsInInventory->size()) {
        Log().Error("No boon slot for kind " + std::to_string(index) + "; the inventory was not validated");
        return;
    }
    (*boonsInInventory)[static_cast<size_t>(index)] = amount;
}

void ZBPlayerInventory::GiveBoons(BoonsType type, int32_t amount) {
    // Added in 64 bits so the sum can't overflow before it is clamped: 2147483640 held plus 100
    // ends at 2147483647. A negative amount takes boons away and is not stopped at zero.
    const int64_t sum = int64_t{GetBoons(type)} + amount;
    SetBoons(type, static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                            std::numeric_limits<int32_t>::max())));
}

bool ZBPlayerInventory::SpendIfHasBoons(BoonsType type, int32_t amount) {
    // All or nothing: when the check fails, the count is untouched.
    if (!CheckIfHasBoons(type, amount)) return false;
    SetBoons(type, GetBoons(type) - amount);
    return true;
}

// ---- Currencies ----

namespace {

// The entry's position, or -1 when the kind is not listed (the list logs it) or the saved
// array was not reshaped to the list.
int CurrencySlot(const std::optional<std::vector<ZBItem>>& currencies, CurrencyTypes type) {
    const ZBCurrencyDefinitionList* list = ZBCurrencyDefinitionList::Get();
    if (!list) return -1;
    // This position comes from the definition list but is used on the saved array. It points at
    // the right entry only while both have the same order, which Validate establishes; the check
    // below covers the length alone.
    const int index = list->GetCurrencyIndex(type);
    if (index < 0) return -1;
    if (!currencies || static_cast<size_t>(index) >= currencies->size()) {
        Log().Error("No held entry for currency " + ToString(type) + "; the inventory was not validated");
        return -1;
    }
    return index;
}

}  // namespace

// Returns a copy, so changing it does not change what the player holds; use SetCurrency for that.
ZBItem ZBPlayerInventory::GetCurrency(CurrencyTypes type) const {
    const int slot = CurrencySlot(currencies, type);
    return slot < 0 ? ZBItem{} : (*currencies)[static_cast<size_t>(slot)];
}

// Returns the amount really stored, which may differ from the one asked for, or 0 when the
// currency has no slot.
int32_t ZBPlayerInventory::SetCurrency(CurrencyTypes type, int64_t amount) {
    const int slot = CurrencySlot(currencies, type);
    if (slot < 0) return 0;
    ZBItem& entry = (*currencies)[static_cast<size_t>(slot)];
    // The maximum is always the current player's, whose upgrades raise it.
    const ZBCurrencyDefinition* definition = entry.itemDefinition.Get();
    const int32_t maximum = ZBPlayerProfile::GetCurrencyMaxAmount(ZBPlayerProfile::Get(), definition);
    // The upper limit is applied first and zero last, so the result is never negative, even with a
    // negative maximum. With a maximum of 100, 130 is stored as 100 and -5 as 0. The 64-bit amount
    // is narrowed only after it is in range.
    entry.amount = static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(amount, maximum), 0));
    return entry.amount;
}

int32_t ZBPlayerInventory::GiveCurrency(CurrencyTypes type, int32_t amountToAdd) {
    if (CurrencySlot(currencies, type) < 0) return 0;
    const int32_t before = GetCurrencyAmount(type);
    // Reports the real change, not the requested one. Holding 90 of at most 100, adding 25 stores
    // 100 and returns 10. If 120 is held because the maximum was lowered to 100, adding 5 also
    // stores 100 and returns -20.
    return SetCurrency(type, int64_t{before} + amountToAdd) - before;
}

bool ZBPlayerInventory::SpendIfHasCurrency(CurrencyTypes type, int32_t amountToHave) {
    const int32_t current = GetCurrencyAmount(type);
    // Holding exactly the price is enough: 50 held and 50 asked leaves 0.
    if (current < amountToHave) return false;
    SetCurrency(type, int64_t{current} - amountToHave);
    return true;
}

// Brings the saved arrays in line with the current lists. Without a currency list the currencies
// stay as they are, and the boons are still handled.
void ZBPlayerInventory::Validate() {
    if (const ZBCurrencyDefinitionList* list = ZBCurrencyDefinitionList::Get()) {
        const std::vector<engine::Ref<ZBCurrencyDefinition>>& listed = list->orderedCurrencies;
        // Absent currencies or a different length already count as out of order; otherwise each
        // entry must refer to the very definition listed at its position.
        bool inOrder = currencies && currencies->size() == listed.size();
        for (size_t i = 0; inOrder && i < listed.size(); ++i)
            inOrder = (*currencies)[i].itemDefinition.Get() == listed[i].Get();
        if (!inOrder) {
            Log().Log("Recreating currency array because player currencies were out of order");
            // Amounts are matched by definition, not by position. Saved {gems 5, coins 40} against
            // a list of coins, gems, keys becomes coins 40, gems 5 and a fresh keys entry. A
            // currency no longer listed is dropped together with its amount.
            std::vector<ZBItem> rebuilt(listed.size());
            for (size_t i = 0; i < listed.size(); ++i) {
                rebuilt[i].itemDefinition = listed[i];
                if (!currencies) continue;
                // Copied as stored: a lowered maximum applies at the next change, not here.
                for (const ZBItem& old : *currencies)
                    if (old.itemDefinition.Get() == listed[i].Get()) {
                        rebuilt[i].amount = old.amount;
                        // If a saved array holds the same currency twice, the first entry's amount
                        // counts and the others are ignored.
                        break;
                    }
            }
            // Replaced only after the loop, because the loop still reads the old entries.
            currencies = std::move(rebuilt);
        }
    }
    EnsurePlayerBoons();
}

// ---- Item assets ----

engine::DataAsset* ZBPlayerInventory::GetItem(std::string_view itemId, ZBGachaItemType itemType) {
    // Each known kind returns directly from its own lookup, so the log below is reached only by a
    // number outside these kinds.
    switch (itemType) {
        case ZBGachaItemType::Power:
            return ZBUpgradeData::FromId(itemId);
        case ZBGachaItemType::Currency:
            return ZBCurrencyDefinition::FromId(itemId);
        case ZBGachaItemType::Boon:
            return ZBBoon::GetById(itemId);
        case ZBGachaItemType::StorePurchaseDefinition:
            return ZBStorePurchaseDefinition::FromId(itemId);
    }
    Log().Error("Unknown item type: " + std::to_string(static_cast<int32_t>(itemType)));
    return nullptr;
}

namespace {

// Returns the address of the text it was passed, not a copy. Callers therefore get a pointer into
// the item's asset, usable only as long as that asset lives.
const engine::loc::LocalizedString* SetOrLogged(const engine::loc::LocalizedString& text,
                                                const engine::DataAsset* item) {
    if (!text.IsEmpty()) return &text;
    Log().Error("Unable to get localized name for item " + AssetName(item));
    return nullptr;
}

}  // namespace

// Null means no usable name, and the reason is already logged. A null item needs no check of its
// own: every cast of it gives null, so it ends at the last log as "null".
const engine::loc::LocalizedString* ZBPlayerInventory::GetLocalizedName(const engine::DataAsset* item,
                                                                        bool pluralName) {
    // A card is named after its spell, with no plural of its own.
    if (const auto* card = dynamic_cast<const ZBUpgradeData*>(item)) {
        const ZBSpells* spell = card->attachedSpell.Get();
        // The temporary made for a card without a spell is an empty text, so it takes the logged
        // null path and its address is not returned.
        return spell ? SetOrLogged(spell->locName, item) : SetOrLogged({}, item);
    }
    if (const auto* currency = dynamic_cast<const ZBCurrencyDefinition*>(item))
        return SetOrLogged(pluralName ? currency->pluralLocalizedName : currency->localizedName, item);
    if (const auto* boon = dynamic_cast<const ZBBoon*>(item))
        return SetOrLogged(pluralName ? boon->pluralLocalizedName : boon->localizedName, item);
    if (const auto* purchase = dynamic_cast<const ZBStorePurchaseDefinition*>(item))
        return SetOrLogged(pluralName ? purchase->pluralPurchaseLocalizedName : purchase->purchaseLocalizedName, item);
    Log().Error("Unable to get localized name for item " + AssetName(item));
    return nullptr;
}

// Covers cards, currencies and boons; a store purchase ends in the logged null like an unknown
// item.
const engine::loc::LocalizedString* ZBPlayerInventory::GetLocalizedDescription(const engine::DataAsset* item) {
    if (const auto* card = dynamic_cast<const ZBUpgradeData*>(item)) {
        const ZBSpells* spell = card->attachedSpell.Get();
        return spell ? SetOrLogged(spell->locDescription, item) : SetOrLogged({}, item);
    }
    if (const auto* currency = dynamic_cast<const ZBCurrencyDefinition*>(item))
        return SetOrLogged(currency->localizedDescription, item);
    if (const auto* boon = dynamic_cast<const ZBBoon*>(item)) return SetOrLogged(boon->localizedDescription, item);
    Log().Error("Unable to get localized name for item " + AssetName(item));
    return nullptr;
}

std::string ZBPlayerInventory::GetItemSprite(const engine::DataAsset* item) {
    if (!item) {
        Log().Error("Trying to get sprite for null item");
        return {};
    }
    std::string sprite;
    if (const auto* currency = dynamic_cast<const ZBCurrencyDefinition*>(item))
        sprite = currency->iconLarge;
    else if (const auto* boon = dynamic_cast<const ZBBoon*>(item))
        sprite = boon->imageBoon;
    else if (const auto* purchase = dynamic_cast<const ZBStorePurchaseDefinition*>(item))
        sprite = purchase->image;
    // One check serves two cases: a type with no branch above, such as an upgrade card, and a
    // known item whose image field is blank.
    if (sprite.empty()) Log().Error("Unable to get icon for item:" + AssetName(item));
    return sprite;
}

// Only currencies, boons and store purchases give an id here. An upgrade card or a null item is
// logged and yields an empty string, so callers should test for that before using the id.
std::string ZBPlayerInventory::GetItemId(const engine::DataAsset* item) {
    if (const auto* currency = dynamic_cast<const ZBCurrencyDefinition*>(item)) return currency->itemId;
    if (const auto* boon = dynamic_cast<const ZBBoon*>(item)) return boon->id;
    if (const auto* purchase = dynamic_cast<const ZBStorePurchaseDefinition*>(item)) return purchase->id;
    Log().Error("Item not found or is not valid");
    return {};
}
