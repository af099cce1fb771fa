#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "profile/ProfileFwd.h"
#include "profile/economy/ZBStarRoadPrizeDataList.h"

class ZBStorePurchaseDefinition;

// Where an amount of stars stands on the road: the last prize reached before the first one
// not reached, and that first one (-1 when every prize is reached).
struct ZBStarRoadSpan {
    int prevIndex = -1;
    int nextIndex = -1;
    int32_t starsToPrevLevel = 0;
    int32_t starsToNextLevel = 0;  // starsToPrevLevel when every prize is reached
};

// The star road's rules on the profile: which prizes the stars reach, and the claim that pays
// one prize once. The screens only present what these decide.
class ZBStarRoadClaim {
public:
    enum class Refusal { None, NoPrize, NotReached, AlreadyClaimed, NotApplied };

    struct GrantedItem {
        int rewardIndex = 0;  // in the prize's rewards
        engine::Ref<engine::DataAsset> asset;
        int32_t amount = 0;
    };
    struct Outcome {
        Refusal refused = Refusal::None;
        std::vector<GrantedItem> items;
        int chests = 0;
        bool rankRaised = false;
        int32_t accountLevel = 0;  // after the claim
    };
    // Grants one chest with its rewards (the store's chest grant).
    using ChestGrant = std::function<void(const ZBStorePurchaseDefinition& chest)>;

    // The stars total for Stars, else the held amount of that currency.
    static int32_t RoadAmount(const ZBPlayerProfile& profile, CurrencyTypes currency);
    static ZBStarRoadSpan SpanFor(const std::vector<ZBStarRoadPrize>& prizes, int32_t amount);
    static bool IsClaimable(const ZBPlayerProfile& profile, const std::vector<ZBStarRoadPrize>& prizes, int index,
                            int32_t amount);
    // The first prize reached and not claimed, or -1.
    static int FirstClaimable(const ZBPlayerProfile& profile, const std::vector<ZBStarRoadPrize>& prizes,
                              int32_t amount);

    // Pays prize `index` of the current profile: its items in one transaction, its chests
    // through grantChest, then the claimed flag and, for a rank, the next account level, and
    // one save. All of it happens in this call, so no save can hold a part of it; a prize not
    // reached, already claimed, or whose items are refused changes nothing. An item reward
    // that names no asset is logged and skipped.
    static Outcome Claim(const std::vector<ZBStarRoadPrize>& prizes, int index, int32_t amount,
                         const ChestGrant& grantChest);

    // The rank's level-up: analytics with the play time since the last one, the level + 1.
    static void RaiseRank(ZBPlayerProfile& profile);

    // The asset of a chest-table item id through the chest tables, or null (logged).
    static engine::DataAsset* ResolveItem(const std::string& itemId);
};
