#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/loc/LocalizedString.h"
#include "core/CurrencyTypes.h"
#include "core/BoonsType.h"
#include "profile/ProfileFwd.h"
#include "profile/economy/ZBGachaItemType.h"

// A held amount of one currency. Saved as the currency's kind, found again through the list.
struct ZBItem {
    engine::Ref<ZBCurrencyDefinition> itemDefinition;
    int32_t amount = 0;

    // NONE without a definition.
    CurrencyTypes currencyType() const;
    // Looks the definition up by kind (none, logged, for a kind that is not listed).
    void SetCurrencyType(CurrencyTypes type);
};

// Older shard storage per upgrade folder, still carried in saved games.
struct ZBShardStorage {
    std::string ownerFolderName;
    int32_t amount = 0;
};

// What the player owns apart from upgrade cards.
struct ZBPlayerInventory {
    std::vector<const ZBSpells*> ownedSpells;      // run time: rebuilt by GetOwnedSpells
    std::optional<std::vector<int32_t>> spellIds;  // indices into the "Spells" list; missing: none owned
    std::optional<std::vector<int32_t>> spellsCastedFirstTime;
    std::optional<std::vector<int32_t>> boonsInInventory;  // by BoonsType
    int64_t freeChestLastClaimTime = 0;                    // Unix ms
    std::optional<std::vector<ZBItem>> currencies;         // in the order of "ItemsList"
    int64_t lastEnergyMillis = 0;
    std::optional<std::vector<ZBShardStorage>> _shardsPerUpgradesFolder;

    // ---- Spells (saved by their index in "Spells") ----

    // An owned spell only logs.
    void GiveSpell(const ZBSpells* spell);
    // The reused ownedSpells, in ownership order; a saved index the list lacks gives null.
    const std::vector<const ZBSpells*>& GetOwnedSpells();
    bool CheckIfHasSpell(const ZBSpells* spell) const;
    void SetSpellCastedFirstTime(const ZBSpells* spell);
    bool CheckSpellCastedFirstTime(const ZBSpells* spell) const;

    // ---- Boons (no maximum) ----

    // One slot per boon of "BoonOptions", existing counts kept.
    void EnsurePlayerBoons();
    // A kind without a slot reads 0; writes to it are logged and dropped.
    int32_t GetBoons(BoonsType type) const;
    static int32_t GetBoonIdx(BoonsType type) { return static_cast<int32_t>(type); }
    void SetBoons(BoonsType type, int32_t amount);
    void GiveBoons(BoonsType type, int32_t amount);
    bool CheckIfHasBoons(BoonsType type, int32_t amount) const { return GetBoons(type) >= amount; }
    bool SpendIfHasBoons(BoonsType type, int32_t amount);

    // ---- Currencies, clamped to 0 .. the current profile's maximum ----

    // The entry at the kind's position in "ItemsList"; an empty entry for an unlisted kind.
    ZBItem GetCurrency(CurrencyTypes type) const;
    int32_t GetCurrencyAmount(CurrencyTypes type) const { return GetCurrency(type).amount; }
    // Returns the amount now held (unchanged for an unlisted kind).
    int32_t SetCurrency(CurrencyTypes type, int64_t amount);
    // A negative amount takes, never below 0. Returns what the clamp let through (negative
    // for a take), which is what callers report.
    int32_t GiveCurrency(CurrencyTypes type, int32_t amountToAdd);
    bool CheckIfHasCurrency(CurrencyTypes type, int32_t amountToHave) const {
        return GetCurrencyAmount(type) >= amountToHave;
    }
    bool SpendIfHasCurrency(CurrencyTypes type, int32_t amountToHave);

    // Reshapes the currencies to "ItemsList" (amounts kept by definition) and the boons to
    // "BoonOptions". Run at every load and before every upload.
    void Validate();

    std::optional<std::vector<ZBShardStorage>>& shardsPerUpgradesFolder() { return _shardsPerUpgradesFolder; }

    // ---- Item assets: a currency definition, an upgrade card, a boon or a store purchase ----

    // The asset of a chest-table item id of that kind; null, logged, when none.
    static engine::DataAsset* GetItem(std::string_view itemId, ZBGachaItemType itemType);
    // Null, logged, for an asset of another kind or one whose text is not set.
    static const engine::loc::LocalizedString* GetLocalizedName(const engine::DataAsset* item, bool pluralName);
    static const engine::loc::LocalizedString* GetLocalizedDescription(const engine::DataAsset* item);
    // The texture resource name; empty, logged, when none.
    static std::string GetItemSprite(const engine::DataAsset* item);
    // Empty, logged, for an asset that has no id of its own (an upgrade card, an unknown kind).
    static std::string GetItemId(const engine::DataAsset* item);
};
