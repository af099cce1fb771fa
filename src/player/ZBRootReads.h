#pragma once

#include "level/ZBGameManager.h"
#include "level/ZBLevelRules.h"
#include "level_ui/ZBUIGame.h"
#include "level_ui/ZBUIGameplay.h"
#include "pawns/ZBPawnManager.h"

// What the frame side's managers read of the level root that initialised them. Each takes the
// root it was handed (null in a bare fixture) and answers as a level without it would.
namespace ZBRootReads {

inline const ZBLevelRules& Rules(const ZBGameManager* root) {
    static const ZBLevelRules defaults;
    return root ? root->rules() : defaults;
}

inline ZBPawnManager* Pawns(const ZBGameManager* root) { return root ? root->pawnManager.Get() : nullptr; }

inline ZBUIGameplay* Hud(const ZBGameManager* root) {
    const ZBUIGame* ui = root ? root->uiGame.Get() : nullptr;
    return ui ? ui->uiGameplay.Get() : nullptr;
}

}  // namespace ZBRootReads
