/*
 * Keeps the level's interface in step with the game manager. Each Tick compares the manager's
 * state with uiState and, on a change, lets SetUIState switch between the HUD and the end report
 * before either is ticked. A visible pause panel takes over the whole tick. The energy window is
 * made on the first tap of the energy bar if none is set, and wired to that bar and the manager.
 * Init must have stored the manager, since Tick does nothing without it.
 */
#include "level_ui/ZBUIGame.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"
#include "events/ZBEventSequence.h"
#include "core/ZBAppContext.h"
#include "level/ZBDeathCounterItem.h"
#include "level/ZBDeathCounterManager.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "level_objects/ZBLevelContext.h"
#include "core/ZBSceneManager.h"
#include "level_ui/ZBUIPawnsOverlay.h"
#include "level_ui/ZBUIEnergyBar.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIEnergyWindow.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "player/ZBSimpleInputManager.h"
#include "presentation/camera/ZBCameraCinematicTrigger.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBQuestInventory.h"

ZB_REGISTER_COMPONENT(ZBUIGame);

namespace {

// A tap on a death counter plays its cinematic again: off and on, as a trigger that starts on
// being enabled starts over. Button and cinematic are both the frame's; the counts stay the
// step's. Nothing is read while the simulation stands or after the round.
void ReplayTappedDeathCounters(const ZBGameManager& gm) {
    const ZBLevelContext* level = gm.LevelContext();
    if (!level || !gm.simulating || gm.paused || gm.gameState == ZBGameState::Ended) return;
    for (const auto& ref : level->deathCounterItems) {
        const ZBDeathCounterItem* counter = ref.Get();
        if (!counter || !counter->gameObject()->activeInHierarchy()) continue;
        // Hidden counters were passed over above, so their buttons are not read.
        ZBUIButton* tap = counter->tapButton.Get();
        if (!tap || !tap->CheckIfClicked()) continue;
        if (ZBCameraCinematicTrigger* cinematic = counter->cameraCinematic.Get()) {
            cinematic->SetEnabled(false);
            cinematic->SetEnabled(true);
        }
    }
}

}  // namespace

void ZBUIGame::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, uiGameplay);
    ZB_FIELD(v, uiEndgame);
    ZB_FIELD(v, uiPause);
    ZB_FIELD(v, needOverrideEndGameTransition);
}

void ZBUIGame::EarlyInit(ZBGameManager* gm) {
    gameManager = gm;
    if (ZBUIGameplay* hud = uiGameplay.Get()) hud->EarlyInit(gm);
}

void ZBUIGame::Init(ZBGameManager* gm) {
    sInputManager = gm ? gm->inputsManager.Get() : nullptr;
    gameManager = gm;
    if (ZBUIGameplay* hud = uiGameplay.Get()) hud->Init(gm);
    if (ZBUIEndgame* report = uiEndgame.Get()) report->Init(gm);
    if (ZBUIPause* pause = uiPause.Get()) {
        // No interface camera: the level's canvases draw as overlays.
        pause->Init(nullptr);
        pause->SetVisible(false);
    }
    // A window that is already there is wired here, after gameManager is set, because the wiring
    // passes it on. Otherwise EnergyWindow does this when it makes one.
    if (ZBUIEnergyWindow* window = energyWindow.Get()) WireEnergyWindow(*window);
}

void ZBUIGame::WireEnergyWindow(ZBUIEnergyWindow& window) {
    // The references go in before the window's own Init runs. Without a HUD the window gets no
    // bar.
    window.energyBar = uiGameplay ? uiGameplay->energyBar.Get() : nullptr;
    window.levelRoot = gameManager.Get();
    window.Init();
}

ZBUIEnergyWindow* ZBUIGame::EnergyWindow() {
    if (ZBUIEnergyWindow* window = energyWindow.Get()) return window;
    ZBUIEnergyWindow* window = ZBUIEnergyWindow::Create(transform(), false);
    // Kept so that later calls return the same window. If Create gives null, the caller gets null
    // and the next tap tries again.
    energyWindow = window;
    if (window) WireEnergyWindow(*window);
    return window;
}

void ZBUIGame::SetUIState(ZBGameState state) {
    // Stored before the panels are switched. Tick calls this only when the states differ, so a
    // finished round is reported and registered once, not every frame.
    uiState = state;
    ZBUIGameplay* hud = uiGameplay.Get();
    ZBUIEndgame* report = uiEndgame.Get();
    if (state == ZBGameState::Ended) {
        // Even when a cinematic had hidden the interface.
        gameObject()->SetActive(true);
        if (hud) {
            hud->OnGameEnded();
            hud->SetUIActive(false, false, true);
        }
        if (const ZBGameManager* gm = gameManager.Get()) {
            if (report && gm->gameStats) report->ShowAfterAction(*gm->gameStats);
            if (ZBQuestInventory* quests = ZBQuestInventory::Current(); quests && gm->gameStats)
                quests->RegisterLevelCompletion(gm->gameStats->Completion(), gm->currentLevelData.Get());
        }
        return;
    }
    // Every state other than Ended shows the HUD and hides the report, which is how a restart
    // clears the last round's report. The switch below only adds what a state needs beyond that.
    if (hud) hud->SetUIActive(true, false, true);
    if (report) report->Hide();
    if (!hud) return;
    switch (state) {
        case ZBGameState::GameIntro:
            hud->OnGameIntro();
            break;
        case ZBGameState::Waiting:
            hud->OnGameIsReadyToStart();
            break;
        case ZBGameState::Running:
            hud->StartGame();
            break;
        default:
            break;
    }
}

// Leaves uiState alone; the next Tick brings the panels in line with the manager's state.
void ZBUIGame::Restart() {
    if (ZBUIGameplay* hud = uiGameplay.Get()) {
        hud->lastStreakValue = 0.0f;
        hud->ResetStrike();
        hud->Restart();
    }
}

void ZBUIGame::Tick(float deltaTime) {
    ZBGameManager* gm = gameManager.Get();
    if (!gm) return;
    if (ZBUIPause* pause = uiPause.Get()) {
        // The panel follows gm->paused, so resuming only has to clear that flag. While it is
        // visible the return below holds back the HUD, the report, the counter taps and the energy
        // window. Without a pause panel the tick runs on even when paused.
        if (pause->visible != gm->paused) pause->SetVisible(gm->paused);
        if (pause->visible) {
            pause->Tick(gm);
            return;
        }
    }
    ReplayTappedDeathCounters(*gm);
    // Applied before the new state's panel is ticked, in the same frame.
    if (uiState != gm->gameState) SetUIState(gm->gameState);
    if (uiState == ZBGameState::Ended) {
        if (ZBUIEndgame* report = uiEndgame.Get()) report->Tick(deltaTime);
    } else if (ZBUIGameplay* hud = uiGameplay.Get()) {
        hud->Tick(deltaTime);
    }
    // Also after the round ends, so the off-screen markers go away.
    if (ZBUIGameplay* hud = uiGameplay.Get())
        if (ZBUIPawnsOverlayController* overlay = hud->pawnOverlayController.Get()) overlay->Tick();
    ZBUIEnergyBar* bar = uiGameplay ? uiGameplay->energyBar.Get() : nullptr;
    // The tap is read before the window is checked, so a tap made while the window is open is used
    // up and does not reopen it later. A window made here is also ticked in this same frame.
    if (bar && bar->CheckIfTapped())
        if (ZBUIEnergyWindow* window = EnergyWindow(); window && !window->IsShowing()) window->Show(false);
    // Until it is made it shows nothing, so it has nothing to tick.
    if (ZBUIEnergyWindow* window = energyWindow.Get()) window->Tick(deltaTime);
}

void ZBUIGame::SetAllUiActive(bool active) {
    gameObject()->SetActive(active);
    // The pawns overlay and the death counters are switched by calls of their own, besides this
    // object.
    if (ZBUIGameplay* hud = uiGameplay.Get()) hud->TogglePawnsOverlay(active);
    if (const ZBGameManager* gm = gameManager.Get())
        if (ZBDeathCounterManager* deaths = gm->deathCounterManager.Get()) deaths->ToggleVisible(active);
}

void ZBUIGame::ReturnToMenu(ZBGameManager* gm, bool saveGameState) {
    // Comes before the sequence and the fade are dealt with, so the end check runs even when the
    // transition is overridden below.
    if (gm) gm->CheckEndGameCondition(true);
    if (saveGameState && gm)
        if (ZBEventSequence* sequence = gm->sequenceToReset.Get(); sequence && sequence->runtimeInfo.running)
            if (gm->app) gm->app->restartSequenceOnMenuEnter = sequence;
    const ZBUIGame* ui = gm ? gm->uiGame.Get() : nullptr;
    // The override stops only the fade to the menu; a running sequence has already been handed to
    // the app to restart there.
    if (ui && ui->needOverrideEndGameTransition) return;
    if (gm && gm->app)
        ZBUITransitionFadePanel::StartFadeToScene(*gm->app, std::string(ZBSceneManager::SCENE_ID_MAINMENU), false);
}
