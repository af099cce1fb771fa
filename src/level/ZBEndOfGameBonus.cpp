/*
 * Decides which bonuses a finished round earns. The list asset asks its bonuses in turn, handing
 * over the same team counters and pawn manager, and collects those that answer yes in a work list
 * of its own. Get and Bundled share one static reference, so whichever loads the asset first
 * serves both.
 */
#include "level/ZBEndOfGameBonus.h"

#include "core/ZBUtils.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "level/ZBGameStats.h"
#include "pawns/ZBPawnManager.h"

ZB_REGISTER_ASSET(ZBEndOfGameBonus);
ZB_REGISTER_ASSET(ZBEndOfGameBonusPerfect);
ZB_REGISTER_ASSET(ZBEndOfGameBonusList);

void ZBEndOfGameBonus::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, bonusId);
    // "type" names the asset's class in our data files.
    v.Field("bonusType", type);
    ZB_FIELD(v, nameLocalize);
    ZB_FIELD(v, descriptionLocalize);
    ZB_FIELD(v, bonusPoints);
}

void ZBEndOfGameBonusPerfect::Validate() {
    // Runs after loading too, so values stored in the asset for these two fields are replaced.
    type = EndOfGameBonusTypes::Perfect;
    bonusId = "Perfect";
}

bool ZBEndOfGameBonusPerfect::ShouldGiveBonus(const ZBTeamStats& teamStats, const ZBPawnManager* pawns) const {
    // Team 0 is read by index, so the empty test must come first. The match is exact: with
    // maxPawns 20, 19 at the goal earn nothing.
    if (!pawns || pawns->teams.empty()) return false;
    return pawns->teams[0].maxPawns == teamStats.pawnsAtGoal;
}

ZBEndOfGameBonusList* ZBEndOfGameBonusList::Get() { return ZBUtils::GetAsset(instance, kAssetPath); }

ZBEndOfGameBonusList* ZBEndOfGameBonusList::Bundled() {
    if (!instance) instance = engine::Resources::Load<ZBEndOfGameBonusList>(kAssetPath);
    return instance.Get();
}

const std::vector<ZBEndOfGameBonus*>& ZBEndOfGameBonusList::GetAllDoneBonuses(const ZBTeamStats& teamStats,
                                                                             const ZBPawnManager* pawns) {
    currDoneBonuses.clear();
    for (const auto& ref : bonusesList)
        if (ZBEndOfGameBonus* bonus = ref.Get(); bonus && bonus->ShouldGiveBonus(teamStats, pawns))
            currDoneBonuses.push_back(bonus);
    return currDoneBonuses;
}

void ZBEndOfGameBonusList::LogBonusNotFound(std::string_view typeName) {
    engine::Log::Error("Bonus not found for type: " + std::string(typeName));
}
