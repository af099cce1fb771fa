#pragma once

#include <cstdint>
#include <string_view>

#include "profile/ProfileFwd.h"

class ZBGachaData;
class ZBStarRoadPrizeDataList;

// What a spell card's next level asks of the player, read once from the profile so that the
// collection, the power detail and the level-up agree.
struct ZBSpellLevelUpQuote {
    bool owned = false;  // the profile has an entry for the card
    int32_t level = 0;   // the card's level (below 0: seen but never levelled)
    int32_t shards = 0;
    int32_t shardCost = 0;  // of leaving the level
    int32_t coinNeed = 0;   // held to level up; the level-up takes only shards
    int32_t coins = 0;
    int32_t gems = 0;
    bool hasNextLevel = false;
    bool waiting = false;  // a timed level-up runs, or waits to be claimed
    bool enoughShards = false;
    bool enoughCoins = false;
    int32_t missingCoins = 0;         // 0 when there are enough
    int32_t gemsForMissingCoins = 0;  // rounded down: a shortfall under one gem's worth is free

    bool Ready() const { return hasNextLevel && !waiting && enoughShards && enoughCoins; }
};

enum class ZBSpellLevelUpResult {
    LeveledUp,
    NoCard,
    AtMaxLevel,
    Waiting,
    NotEnoughShards,
    NotEnoughCoins,
    NotEnoughGems,
    Refused,  // the transaction or the profile said no; nothing changed
};

// The spell card level-up of the collection screens, on the profile.
class ZBSpellLevelUp {
public:
    // Missing coins over one gem's worth of gold, rounded down, for every screen that sells the
    // coins a purchase lacks (the power detail, the store). A store without a positive
    // gem value sells no coins: the price is out of any purse's reach.
    static int32_t GemsForMissingCoins(int32_t missingCoins, float gemValueInGold);

    static ZBSpellLevelUpQuote Quote(const ZBPlayerProfile& profile, const ZBUpgradeData& card, float gemValueInGold);

    // One transaction: the shards of the level, and with buyMissingCoins the gems for the
    // missing coins and those coins; the level is applied in the same call. Nothing changes
    // unless the result is LeveledUp.
    static ZBSpellLevelUpResult LevelUp(ZBPlayerProfile& profile, const ZBUpgradeData& card, bool buyMissingCoins,
                                        float gemValueInGold);

    // The star-road rank whose Item rewards include a chest item of kind Power naming the
    // card; 0 when none does (or without the data).
    static int32_t UnlockRank(const ZBStarRoadPrizeDataList* prizes, const ZBGachaData* gacha,
                              std::string_view upgradeId);

    static const char* ResultName(ZBSpellLevelUpResult result);
};
