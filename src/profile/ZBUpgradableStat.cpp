/*
 * Lists the serialised fields of a card's stat change and applies the operand of one upgrade level
 * to a base value.
 */
#include "profile/ZBUpgradableStat.h"

#include <string>

#include "engine/core/Log.h"
#include "profile/ZBPresetStats.h"
#include "profile/ZBSpells.h"

void ZBUpgradableStat::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, upgradeType);
    ZB_FIELD(v, ownerSpell);
    ZB_FIELD(v, pawnOnwerStats);
    ZB_FIELD(v, ownerCurrency);
    ZB_FIELD(v, unitType);
    ZB_FIELD(v, connectedStat);
    ZB_FIELD(v, operation);
    ZB_FIELD(v, valuesPerLevel);
    ZB_FIELD(v, upgradeIcon);
}

float ZBUpgradableStat::GetUpgradedValue(float baseValue, int level) const {
    // With three values, levels 0 to 2 are valid; -1, often an unlevelled card, and 3 both log and
    // return the base.
    if (level < 0 || level >= static_cast<int>(valuesPerLevel.size())) {
        const ZBStatsId* stat = connectedStat.Get();
        engine::Log::Error("Upgrade level " + std::to_string(level) + " outside the " +
                           std::to_string(valuesPerLevel.size()) + " values of stat `" + (stat ? stat->id : "") + "`");
        return baseValue;
    }
    return AttrUtils::Operate(operation, baseValue, valuesPerLevel[static_cast<size_t>(level)]);
}
