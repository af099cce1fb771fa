/*
 * Turns the profile's upgrade cards into attribute modifiers, one stat at a time. ApplyForStat
 * asks the upgrade source for the cards that touch the stat, picks each owned card's value for its
 * level, and either rewrites the modifier it registered before or registers a new one. The entries
 * remember which modifier belongs to which stat and card.
 */
#include "pawns/ZBUpgradeModifiers.h"

#include <string>

#include "core/AttributeOperation.h"
#include "core/ZBAttribute.h"
#include "core/ZBAttributeController.h"
#include "core/ZBAttributeModifier.h"
#include "core/ZBDebug.h"
#include "core/ZBStatsId.h"
#include "pawns/ZBPawn.h"
#include "profile/ZBUpgradeData.h"

void ZBUpgradeModifiers::ApplyForStat(engine::Object* owner, const ZBDebug& logger, std::string_view pawnName,
                                      ZBAttributeController& attributes, const ZBStatsId* stat,
                                      const ZBPresetStats* preset) {
    const iZBPawnUpgradesSource* source = ZBPawn::upgradesSource;
    if (!stat || !source || !attributes.HasAttribute(stat->id)) return;
    std::vector<const ZBUpgradeData*> upgrades;
    if (!source->GetUpgradablesForPawnStatId(stat, preset, upgrades)) return;
    ZBAttribute* attribute = attributes.GetAttribute(stat->id);
    for (const ZBUpgradeData* upgrade : upgrades) {
        const int level = source->GetUpgradeLevel(upgrade);
        if (level < 0) continue;  // not owned
        const ZBUpgradableStat* entry = upgrade->GetUpgradableStatValueForStatId(stat);
        if (!entry) continue;
        // Levels index the values from zero: with three values, level 2 is the last that fits, and
        // level 3 is warned about and skipped.
        if (static_cast<size_t>(level) >= entry->valuesPerLevel.size()) {
            logger.Warn("Upgrade " + upgrade->name + " has no value for level " + std::to_string(level), owner);
            continue;
        }
        const float value = entry->valuesPerLevel[static_cast<size_t>(level)];
        logger.Log("Found upgrade for pawn: " + std::string(pawnName) + " For stat: " + stat->id + " Giver: " +
                       upgrade->name + " Operation: " + AttrUtils::OperationName(entry->operation) +
                       " Value: " + AttrUtils::FloatText(value),
                   owner);

        Entry* known = nullptr;
        for (Entry& e : entries_)
            if (e.stat == stat && e.upgrade == upgrade) known = &e;
        // The attribute may have lost the modifier since the last call, so a known one is
        // rewritten only while it is still in the attribute's list.
        if (known) {
            bool stillOnAttribute = false;
            for (const auto& m : attribute->modifiers) stillOnAttribute = stillOnAttribute || m == known->modifier;
            if (stillOnAttribute) {
                known->modifier->modifierValue = value;
                known->modifier->Operation = entry->operation;
                // The modifier's fields are written directly, with no register call, so the change
                // is flagged here.
                attributes.hasChanges = true;
                continue;
            }
        }
        auto modifier = std::make_shared<ZBAttributeModifier>(owner, value, entry->operation);
        attribute->RegisterModifierOnlyIfNew(modifier);
        // The existing entry takes the new modifier, which keeps it at one entry per stat and
        // card.
        if (known) known->modifier = modifier;
        else entries_.push_back({stat, upgrade, modifier});
    }
}
