#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/AttributeOperation.h"
#include "core/ZBStatsId.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "core/ZBPawnType.h"
#include "core/CurrencyTypes.h"
#include "profile/ProfileFwd.h"

class ZBPresetStats;  // a pawn preset, named by handle

// Stored in data as the number.
enum class UpgradableStatType : int32_t {
    spell = 0,
    pawn = 1,
    currency = 2,
    profile = 3,
    shrine = 4,
};

// One stat change of an upgrade card: the operand of each upgrade level for one stat.
class ZBUpgradableStat {
public:
    UpgradableStatType upgradeType = UpgradableStatType::spell;
    engine::Ref<ZBSpells> ownerSpell;                    // spell kind
    engine::Ref<ZBPresetStats> pawnOnwerStats;           // pawn kind
    CurrencyTypes ownerCurrency = CurrencyTypes::NONE;  // currency kind
    ZBPawnType unitType = ZBPawnType::Invalid;          // shrine kind: the shrine's pawn type
    engine::Ref<ZBStatsId> connectedStat;
    AttributeOperation operation = AttributeOperation::Sum;
    std::vector<float> valuesPerLevel;  // index 0 is the first level
    std::string upgradeIcon;            // texture resource name, for the level-up lines

    void Fields(engine::FieldVisitor& v);

    // Operate(operation, baseValue, valuesPerLevel[level]). A level the card's data does
    // not reach is logged and leaves baseValue unchanged.
    float GetUpgradedValue(float baseValue, int level) const;
};
