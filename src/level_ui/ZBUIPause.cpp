/*
 * Runs the pause menu by polling: Tick asks each button whether it was clicked and passes the
 * action to the game manager. Init hands the canvas its camera and hides the three debug buttons,
 * whose clicks then count only if something shows them again. The buttons are tested one after
 * another, not as alternatives, so handling one click does not skip the tests after it.
 */
#include "level_ui/ZBUIPause.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Register.h"
#include "core/ZBAppContext.h"
#include "events/ZBEventsSystem.h"
#include "core/ZBAppContext.h"
#include "level/ZBGameManager.h"
#include "level/ZBRoundScores.h"
#include "level_ui/ZBUIGame.h"

ZB_REGISTER_COMPONENT(ZBUIPause);

void ZBUIPause::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, canvas);
    ZB_FIELD(v, buttonResume);
    ZB_FIELD(v, buttonRestart);
    ZB_FIELD(v, buttonHome);
    ZB_FIELD(v, btnCheatWin1);
    ZB_FIELD(v, btnCheatWin2);
    ZB_FIELD(v, btnEventSystemActive);
    ZB_FIELD(v, eventSystemText);
    ZB_FIELD(v, onText);
    ZB_FIELD(v, offText);
}

void ZBUIPause::Init(engine::Camera* camera) {
    if (engine::ui::Canvas* c = canvas.Get(); c && camera) c->worldCamera = camera;
    for (ZBUIButton* debug : {btnCheatWin1.Get(), btnCheatWin2.Get(), btnEventSystemActive.Get()})
        if (debug) debug->gameObject()->SetActive(false);
}

void ZBUIPause::SetVisible(bool value) {
    visible = value;
    gameObject()->SetActive(value);
}

namespace {
// A hidden button cannot be pressed by the player; a click made on it from code is dropped.
bool Clicked(ZBUIButton* button) {
    return button && button->CheckIfClicked() && button->gameObject()->activeInHierarchy();
}
}  // namespace

void ZBUIPause::Tick(ZBGameManager* gm) {
    if (Clicked(buttonResume.Get()) && gm) gm->SetGamePause(false);
    if (Clicked(buttonRestart.Get()) && gm) {
        gm->SendMissionAnalytics(MissionStatus::Exit, "restart");
        gm->SetGamePause(false);
        // Raised before the end check, so CheckEndGameCondition is called with the round already
        // marked as reset; Restart comes last.
        gm->roundWasReseted = true;
        gm->CheckEndGameCondition(false);
        gm->Restart(true, true);
    }
    // Home needs no manager: without one the analytics are skipped, but ReturnToMenu is still
    // called.
    if (Clicked(buttonHome.Get())) {
        if (gm) gm->SendMissionAnalytics(MissionStatus::Exit, "abandon");
        ZBUIGame::ReturnToMenu(gm, true);
    }
    if (Clicked(btnCheatWin1.Get()) && gm) {
        gm->EndGameCheat(1);
        gm->SetGamePause(false);
    }
    if (Clicked(btnCheatWin2.Get()) && gm) {
        gm->EndGameCheat(3);
        gm->SetGamePause(false);
    }
    if (ZBUIButton* toggle = btnEventSystemActive.Get(); Clicked(toggle)) {
        if (ZBEventsSystem* events = gm && gm->app ? ZBEventsSystem::Of(*gm->app) : nullptr) {
            events->SetActive(!events->eventSystemActive);
            // The flag is read again after SetActive, so the label follows the state now in force;
            // that text is then passed to eventSystemText as its argument.
            const engine::loc::LocalizedString& state = events->eventSystemActive ? onText : offText;
            toggle->SetBtnText(eventSystemText.GetLocalizedString(state.GetLocalizedString()));
        }
    }
}
