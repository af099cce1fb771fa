#include "level_ui/ZBUIGame.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"
#include "level/ZBGameManager.h"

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

void ZBUIGame::SetAllUiActive(bool active) { gameObject()->SetActive(active); }
