/*
 * Checks the star road's prize list against the chest tables, the game's assets and the purchase
 * definitions, and collects what is missing as readable messages. ValidatePrizes walks the prizes
 * and sends item ids to CheckItem, while chest ids are looked up directly. Problems don't stop the
 * walk, so one run reports them all.
 */
#include "profile/economy/ZBStarRoadPrizeDataList.h"

#include "profile/ZBPlayerInventory.h"

#include "engine/serialize/Register.h"
#include "profile/economy/ZBGachaData.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"

ZB_REGISTER_ASSET(ZBStarRoadPrizeDataList);

namespace {

// There is no default case, so a compiler with switch warnings on can point out a new enumerator.
// A value outside the enum reads as "?".
const char* ItemTypeName(ZBGachaItemType type) {
    switch (type) {
        case ZBGachaItemType::Currency:
            return "Currency";
        case ZBGachaItemType::Power:
            return "Power";
        case ZBGachaItemType::Boon:
            return "Boon";
        case ZBGachaItemType::StorePurchaseDefinition:
            return "StorePurchaseDefinition";
    }
    return "?";
}

// An id can fail at two points, each with its own message: it has no row in the chest tables, or
// its row leads to no game asset.
void CheckItem(const ZBGachaData& gacha, const std::string& id, std::vector<std::string>& errors) {
    const ZBGachaItem* item = gacha.FindItem(id);
    if (!item) {
        errors.push_back("item " + id + " wasn't found in gacha items");
        return;
    }
    if (!ZBPlayerInventory::GetItem(item->gameId, item->itemType))
        errors.push_back("item " + item->id + " gameid:" + item->gameId + " type:" + ItemTypeName(item->itemType) +
                         " wasn't found in game data");
}

}  // namespace

void ZBStarRoadPrizeDataList::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, prizesPath);
    ZB_FIELD(v, prizes);
    ZB_FIELD(v, prizesArt);
    ZB_FIELD(v, errors);
    ZB_FIELD(v, csvErrors);
}

void ZBStarRoadPrizeDataList::ValidatePrizes(const ZBGachaData& gacha) {
    // Starting from the import's messages keeps them at the front and drops those of the previous
    // check, so repeated runs don't pile up duplicates.
    errors = csvErrors;
    for (const ZBStarRoadPrize& prize : prizes) {
        if (prize.rankUnlockedPawn.empty())
            errors.push_back("rank " + std::to_string(prize.level) + " doesn't have an unlockable pawn");
        else
            CheckItem(gacha, prize.rankUnlockedPawn, errors);
        for (const ZBStarRoadPrizeReward& reward : prize.rewards) {
            if (reward.itemType == ZBStarRoadPrizeType::Chest) {
                if (!ZBStorePurchaseDefinition::FromId(reward.itemId))
                    errors.push_back("chest " + reward.itemId + " wasn't found in chest scriptables");
            } else {
                CheckItem(gacha, reward.itemId, errors);
            }
        }
    }
    // Only grows the list: 5 prizes with 3 art entries gain 2 blank ones, while 3 prizes with 5
    // entries keep all 5. Existing art stays at its index.
    if (prizesArt.size() < prizes.size()) prizesArt.resize(prizes.size());
}
