#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level/LevelFwd.h"
#include "core/ZBRoundState.h"
#include "level_ui/ZBUIEndgame.h"
#include "level_ui/ZBUIGameplay.h"
#include "level_ui/ZBUIPause.h"
#include "menus/MenusFwd.h"
#include "player/PlayerFwd.h"

// The root of a level's interface, made by the level root from its template and ticked by
// it once a frame: it switches the HUD and the end report with the round state, shows the
// pause menu while the level is paused (and then ticks nothing else), and leads back to the
// main menu.
class ZBUIGame : public engine::Script {
    ZB_TYPE(ZBUIGame, engine::Script)
public:
    static constexpr std::string_view kTemplateName = "UI/UIGame";

    engine::Ref<ZBUIGameplay> uiGameplay;
    engine::Ref<ZBUIEndgame> uiEndgame;
    engine::Ref<ZBUIPause> uiPause;
    // Made by the first tap on the HUD's energy bar, which opens it, without the menu's chip:
    // most rounds never open it, and making it is a good part of a level's set-up.
    engine::Ref<ZBUIEnergyWindow> energyWindow;
    // While set, ReturnToMenu stays in the level so that an event sequence can lead instead.
    bool needOverrideEndGameTransition = false;
    engine::Ref<ZBSimpleInputManager> sInputManager;
    engine::Ref<ZBGameManager> gameManager;
    ZBGameState uiState = ZBGameState::GameIntro;

    void Fields(engine::FieldVisitor& v) override;

    void EarlyInit(ZBGameManager* gm);
    void Init(ZBGameManager* gm);
    void SetUIState(ZBGameState state);
    // At each round start.
    void Restart();
    void ShowHintHelp() {}
    void Tick(float deltaTime);
    // Cinematics hide the whole interface; the end of a round shows it again.
    void SetAllUiActive(bool active);
    // Leaves the level for the main menu. A saved game state hands a running reset sequence
    // to the menu, which restarts it when it opens.
    static void ReturnToMenu(ZBGameManager* root, bool saveGameState);

private:
    // The energy window, made now if it was not.
    ZBUIEnergyWindow* EnergyWindow();
    // Points the window at the HUD's bar and the level, and starts it.
    void WireEnergyWindow(ZBUIEnergyWindow& window);
};
