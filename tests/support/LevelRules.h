#pragma once

#include "level/ZBGameManager.h"
#include "level/ZBGameModes.h"
#include "level_objects/ZBLevelContext.h"
#include "level/ZBLevelRules.h"

namespace zbtest {

// Hands out the record it is applied to, through the same door a game mode's rules use.
class RulesDoor : public ZBGameModeRuleData {
public:
    mutable ZBLevelRules* record = nullptr;

protected:
    void WriteRules(ZBLevelRules& rules) const override { record = &rules; }
};

// A root's rules, writable as its game mode would write them, so a test sets a case's rules
// without a mode asset for each.
inline ZBLevelRules& Rules(ZBGameManager& gm) {
    RulesDoor door;
    door.ApplyRule(gm);
    return *door.record;
}

// The live root's.
inline ZBLevelRules& Rules() { return Rules(*ZBGameManager::Instance()); }

}  // namespace zbtest
