#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "core/BoonsType.h"
#include "core/CurrencyTypes.h"

struct ZBTransactionItem {
    std::string id;  // the upgrade card's unique id
    int32_t amount = 0;
};

struct ZBTransactionCurrency {
    CurrencyTypes id = CurrencyTypes::NONE;
    int32_t amount = 0;
};

struct ZBTransactionBoon {
    BoonsType id = BoonsType::hint;
    int32_t amount = 0;
};

// Changes several holdings of the current player at once, all or nothing: Init with a context,
// queue gives and takes, Commit. Static: every caller shares it, on the main thread.
//
// Init while another transaction is open and not committed opens a nested one; the outer one
// waits, with its queues, and is current again once the nested one is committed. So every Init
// is matched by exactly one Commit.
class ZBTransaction {
public:
    // Context types the game's callers send with the economy events.
    static constexpr std::string_view kCompleteLevel = "complete_level";
    static constexpr std::string_view kUpgradeCard = "upgrade_card";
    static constexpr std::string_view kShopCurrencyPack = "shop_currency_pack";
    static constexpr std::string_view kShopTimedChest = "shop_timed_chest";
    static constexpr std::string_view kShopBiomeBundle = "shop_biome_bundle";
    static constexpr std::string_view kCollectChest = "collect_chest";
    static constexpr std::string_view kQuestComplete = "quest_complete";
    static constexpr std::string_view kQuestRefresh = "quest_refresh";
    static constexpr std::string_view kCollectStatue = "collect_statue";
    static constexpr std::string_view kSpeedBoons = "speed_boons";
    static constexpr std::string_view kRefillEnergy = "refill_energy";
    static constexpr std::string_view kCollectCurrencyInGame = "transaction_context_collect_currency_in_game";
    static constexpr std::string_view kStormCloudSpendGems = "transaction_context_storm_cloud_spend_gems";
    static constexpr std::string_view kStormCloudReward = "transaction_context_storm_cloud_minigame_reward";

    static void Init(std::string_view contextType, std::string_view contextId);

    // Queued in the order given; equal entries are kept apart. Amounts are used as given
    // (callers pass positive amounts).
    static void GiveItem(std::string_view itemId, int32_t inAmount);
    static void GiveCurrency(CurrencyTypes itemId, int32_t inAmount);
    static void GiveBoon(BoonsType itemId, int32_t inAmount);
    static void TakeItem(std::string_view itemId, int32_t inAmount);
    static void TakeCurrency(CurrencyTypes itemId, int32_t inAmount);
    static void TakeBoon(BoonsType itemId, int32_t inAmount);
    // By the asset's kind: an upgrade card, a currency definition or a boon. Anything else
    // is logged and not queued.
    static void GiveInventory(const engine::DataAsset* item, int32_t amount);

    // True when applied. Every take, summed per kind and id, is checked against the current
    // holdings before anything changes; when one is not covered nothing changes at all.
    static bool Commit();

    // The open (or last committed) transaction.
    static const std::string& contextType();
    static const std::string& contextId();
    static bool inited();
    static bool attempted();
    static bool success();
    // Transactions waiting for a nested one's commit.
    static int openOuterCount();

    static const std::vector<ZBTransactionItem>& giveItems();
    static const std::vector<ZBTransactionItem>& takeItems();
    static const std::vector<ZBTransactionCurrency>& giveCurrencies();
    static const std::vector<ZBTransactionCurrency>& takeCurrencies();
    static const std::vector<ZBTransactionBoon>& giveBoons();
    static const std::vector<ZBTransactionBoon>& takeBoons();

    // Tests: back to the state at start-up (nothing ever opened).
    static void Reset();
};
