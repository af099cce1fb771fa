#pragma once

#include <map>
#include <utility>
#include <vector>

#include "pawns/ZBPawn.h"
#include "profile/ZBUpgradeData.h"

namespace zbtest {

// A pawn-kind stat of a card, for any preset.
inline ZBUpgradableStat PawnStat(ZBStatsId* stat, AttributeOperation operation, std::vector<float> values) {
    ZBUpgradableStat s;
    s.upgradeType = UpgradableStatType::pawn;
    s.connectedStat = stat;
    s.operation = operation;
    s.valuesPerLevel = std::move(values);
    return s;
}

// A profile's upgrade cards as a test owns them: every card that names a stat applies to it,
// at the level the test gives the card (below 0: not owned).
class OwnedUpgrades : public iZBPawnUpgradesSource {
public:
    std::vector<const ZBUpgradeData*> cards;
    std::map<const ZBUpgradeData*, int> levels;

    bool HasUpgradesForGivenPawn(const ZBPresetStats*) const override { return !cards.empty(); }
    bool GetUpgradablesForPawnStatId(const ZBStatsId* stat, const ZBPresetStats*,
                                     std::vector<const ZBUpgradeData*>& out) const override {
        out.clear();
        for (const ZBUpgradeData* card : cards)
            if (card->GetUpgradableStatValueForStatId(stat)) out.push_back(card);
        return !out.empty();
    }
    int GetUpgradeLevel(const ZBUpgradeData* card) const override { return levels.at(card); }
};

}  // namespace zbtest
