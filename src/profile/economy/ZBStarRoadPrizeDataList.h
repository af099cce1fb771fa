#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

class ZBGachaData;

enum class ZBStarRoadPrizeType : int32_t { Item = 0, Chest = 1 };

struct ZBStarRoadPrizeReward {
    std::string itemId;  // a chest-table item, or a purchase definition's id for a chest
    ZBStarRoadPrizeType itemType = ZBStarRoadPrizeType::Item;
    engine::Ref<engine::DataAsset> itemToGive;  // run time: filled when claimed
    int32_t amount = 0;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, itemId);
        ZB_FIELD(v, itemType);
        ZB_FIELD(v, amount);
    }
};

struct ZBStarRoadPrize {
    int32_t starRequirement = 0;   // total stars
    int32_t level = 0;             // rank number
    std::string rankUnlockedPawn;  // chest-table item id
    std::vector<ZBStarRoadPrizeReward> rewards;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, starRequirement);
        ZB_FIELD(v, level);
        ZB_FIELD(v, rankUnlockedPawn);
        ZB_FIELD(v, rewards);
    }
};

struct ZBStarRoadPrizeArt {
    engine::loc::LocalizedString rankName, rankPawnLocked, rankPawnUnlocked, rankPawnObtained;
    std::string comic, pawnBgLocked, pawnBgUnlocked, pawnLocked, pawnUnlocked;  // texture resource names

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, rankName);
        ZB_FIELD(v, rankPawnLocked);
        ZB_FIELD(v, rankPawnUnlocked);
        ZB_FIELD(v, rankPawnObtained);
        ZB_FIELD(v, comic);
        ZB_FIELD(v, pawnBgLocked);
        ZB_FIELD(v, pawnBgUnlocked);
        ZB_FIELD(v, pawnLocked);
        ZB_FIELD(v, pawnUnlocked);
    }
};

// The star road's ranks, filled from a table file in the editor.
class ZBStarRoadPrizeDataList : public engine::DataAsset {
    ZB_TYPE(ZBStarRoadPrizeDataList, engine::DataAsset)
public:
    std::string prizesPath;
    std::vector<ZBStarRoadPrize> prizes;
    std::vector<ZBStarRoadPrizeArt> prizesArt;  // same index as prizes
    std::vector<std::string> errors;
    std::vector<std::string> csvErrors;

    void Fields(engine::FieldVisitor& v) override;

    // Editor-time: rebuilds `errors` against the chest tables and the purchase list, and
    // gives every prize an art entry.
    void ValidatePrizes(const ZBGachaData& gacha);
};
