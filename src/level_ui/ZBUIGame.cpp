#include "level_ui/ZBUIGame.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"
#include "level/ZBGameManager.h"
#include "profile/ZBQuestInventory.h"

ZB_REGISTER_COMPONENT(ZBUIGame);

void ZBUIGame::EarlyInit(ZBGameManager* gm) { gameManager = gm; }

void ZBUIGame::Init(ZBGameManager* gm) { gameManager = gm; }

void ZBUIGame::Restart() {
    deathStreak = 0;
    if (ZBUIGameplay* hud = uiGameplay.Get()) {
        hud->wantsEndGame = false;
        hud->SetEndGameButtonVisibility(false, false);
    }
}

void ZBUIGame::SetUIState(ZBGameState state) {
    uiState = state;
    if (state != ZBGameState::Ended) return;
    if (ZBQuestInventory* quests = ZBQuestInventory::Current())
        if (const ZBGameManager* gm = gameManager.Get()) quests->RegisterLevelCompletion(*gm);
}

void ZBUIGame::Tick(float /*deltaTime*/) {
    if (const ZBGameManager* gm = gameManager.Get(); gm && uiState != gm->gameState) SetUIState(gm->gameState);
}

void ZBUIGame::SetAllUiActive(bool active) { gameObject()->SetActive(active); }
