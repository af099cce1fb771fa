/*
 * Hands out the live game manager's rules, or plain defaults without one.
 */
#include "level/ZBLevelRules.h"

#include "level/ZBGameManager.h"

const ZBLevelRules& ZBLevelRules::Active() {
    static const ZBLevelRules defaults;
    const ZBGameManager* root = ZBGameManager::Instance();
    return root ? root->rules() : defaults;
}
