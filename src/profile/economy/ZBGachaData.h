#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Result.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/economy/ZBGachaItemType.h"

namespace engine {
class RandomStream;
}

// Stored in data as the numbers.
enum class ZBGachaItemRarity : int32_t { None = 0, Common = 1, Rare = 2, Epic = 3, Legendary = 4 };

// Something a chest can give: the table's own id and the game object it stands for.
struct ZBGachaItem {
    std::string id;
    std::string gameId;
    ZBGachaItemType itemType = ZBGachaItemType::Currency;
    int32_t lootLevel = 0;  // least account level a pool may give it at; 0 or less means any
    ZBGachaItemRarity rarity = ZBGachaItemRarity::None;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, id);
        ZB_FIELD(v, gameId);
        ZB_FIELD(v, itemType);
        ZB_FIELD(v, lootLevel);
        ZB_FIELD(v, rarity);
    }
};

struct ZBGachaPoolItem {
    std::string id;  // an item id
    float weight = 0.0f;
    int32_t drain = 0;                 // how much of the roll's amount one draw uses
    std::vector<std::string> filters;  // each must give at least 1 for the entry to be drawn
    std::string modifier;              // how many one draw gives; empty is 1

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, id);
        ZB_FIELD(v, weight);
        ZB_FIELD(v, drain);
        ZB_FIELD(v, filters);
        ZB_FIELD(v, modifier);
    }
};

struct ZBGachaPool {
    std::string id;
    std::vector<ZBGachaPoolItem> items;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, id);
        ZB_FIELD(v, items);
    }
};

struct ZBGachaChestReward {
    std::string rewardId;  // an item id or a pool id
    int32_t amountMin = 0;
    int32_t amountMax = 0;
    int32_t maxUniqueItems = 0;        // different items a pool reward may give; 0 or less is no limit
    std::string modifier;              // carried by the table, not read by rolls
    std::vector<std::string> filters;  // likewise

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, rewardId);
        ZB_FIELD(v, amountMin);
        ZB_FIELD(v, amountMax);
        ZB_FIELD(v, maxUniqueItems);
        ZB_FIELD(v, modifier);
        ZB_FIELD(v, filters);
    }
};

struct ZBGachaChest {
    std::string id;
    std::vector<ZBGachaChestReward> rewards;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, id);
        ZB_FIELD(v, rewards);
    }
};

struct GachaRewardCount {
    std::string id;  // a ZBGachaItem id
    int32_t count = 0;
    bool operator==(const GachaRewardCount&) const = default;
};

// The chest tables, loaded once from "GachaData". A roll draws from the generator it is given
// and reads the account level it is given, nothing else, so a seeded roll replays.
class ZBGachaData : public engine::DataAsset {
    ZB_TYPE(ZBGachaData, engine::DataAsset)

public:
    static constexpr std::string_view kResourceName = "GachaData";
    // A pool roll draws at least once per unit of amount; tables give tens, so a larger
    // amount is a broken table rather than a loop to sit through.
    static constexpr int32_t kMaxPoolAmount = 10000;

    std::string itemsPath, poolsPath, chestsPath;  // sources of the import
    std::vector<ZBGachaItem> items;
    std::vector<ZBGachaPool> pools;
    std::vector<ZBGachaChest> chests;
    std::vector<std::string> errors;
    std::vector<std::string> csvErrors;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, itemsPath);
        ZB_FIELD(v, poolsPath);
        ZB_FIELD(v, chestsPath);
        ZB_FIELD(v, items);
        ZB_FIELD(v, pools);
        ZB_FIELD(v, chests);
        ZB_FIELD(v, errors);
        ZB_FIELD(v, csvErrors);
    }

    static ZBGachaData* Get();

    // One opening: each id once, at its first place, with the summed count. A chest that is
    // not in the table gives nothing. A broken filter or modifier, or a pool with nothing left
    // to draw, fails the whole roll.
    engine::Result<std::vector<GachaRewardCount>> RollChest(std::string_view chestId, int32_t accountLevel,
                                                            engine::RandomStream& random) const;
    // Appends the pool's draws to outRewards; on failure outRewards is left as it was.
    engine::Result<void> RollPool(const ZBGachaPool& pool, int32_t amount, int32_t maxUniqueItems, int32_t accountLevel,
                                  engine::RandomStream& random, std::vector<GachaRewardCount>& outRewards) const;

    // Rebuilds `errors`: the import's messages, then references to items and pools that do not
    // exist. Whether each item's game object exists is left to the inventory.
    void ValidateTables();

    const ZBGachaItem* FindItem(std::string_view id) const;
    const ZBGachaPool* FindPool(std::string_view id) const;
};
