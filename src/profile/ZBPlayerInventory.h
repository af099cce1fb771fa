#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "profile/CurrencyTypes.h"
#include "player/BoonsType.h"
#include "profile/ProfileFwd.h"
#include "profile/economy/ZBGachaItemType.h"

// A held amount of one currency. Saved as the currency's kind, found again through the list.
struct ZBItem {
    engine::Ref<ZBCurrencyDefinition> itemDefinition;
    int32_t amount = 0;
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
};
