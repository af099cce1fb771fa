/*
 * Brings up the map's 3D world and turns a tap on a level into a change of scene. TryToSelectLevel
 * runs the map-side checks, from the level's data to the camera's aim, and HandOffToLevel then
 * checks the scene and the energy. Only when both pass is goToGameLevel set, and it stays set
 * until Init clears it.
 */
#include "world_map/ZB3DWorldMenuController.h"

#include "core/ZBAppContext.h"
#include "core/ZBDebug.h"
#include "core/ZBTime.h"
#include "engine/serialize/Register.h"
#include "level/ZBGameModeRules.h"
#include "menus/ZBUIEnergyWindow.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "profile/ScriptableLevelData.h"
#include "profile/economy/ZBEnergy.h"

ZB_REGISTER_COMPONENT(ZB3DWorldMenuController);

void ZB3DWorldMenuController::Show3DWorld() {
    if (world3DRoot) world3DRoot->SetActive(true);
    // The flag is cleared before PanelShow, so the panel comes up with it already false.
    if (ZBMap3DController* map = map3DController.Get()) {
        map->openFromMap = false;
        map->PanelShow();
    }
}

bool ZB3DWorldMenuController::TryToSelectLevel(ZBMap3DLevel* level) {
    const ZBDebug logger = ZBDebug::New("ZB3DWorldMenuController");
    // A null level and a level without data end in the same error below.
    const ScriptableLevelData* data = level ? level->levelData.Get() : nullptr;
    if (!data) {
        logger.Error("Trying to select a level that is not on current island");
        return false;
    }
    if (level->selectionBlocked) {
        logger.Warn("Trying to select a level but is blocked. Check if there´s an action blocking the level selection");
        return false;
    }
    if (!level->GetCanPlayLevel()) return false;
    // A first tap on a button away from the camera's aim only brings the camera to it.
    if (ZBMap3DController* map = map3DController.Get()) {
        ZBDragCamera* camera = map->dragCamera.Get();
        // A highlighted level skips the distance test, so one tap is enough for it however far the
        // camera is.
        if (camera && !level->isHighLight && !map->CheckDistanceIsNearToActivate(level->transform()->position())) {
            camera->MoveToSpecificSpaceWithLerp(NearObjectType::Level, level, false, 0.0f, true);
            return false;
        }
    }
    if (!app || !HandOffToLevel(*app, *data)) return false;
    goToGameLevel = true;
    return true;
}

bool ZB3DWorldMenuController::HandOffToLevel(ZBAppContext& app, const ScriptableLevelData& level) {
    if (!level.sceneRef.IsSet()) {
        ZBDebug::New("ZB3DWorldMenuController")
            .Error("level '" + level.levelId + "': sceneRef: no scene to play it in");
        return false;
    }
    // Taken at the level's start; without enough the level is not loaded and the energy window
    // says why.
    ZBEnergy::RefillByTime(ZBTime::NowMillis());
    // The refill above runs first, so energy that came due by now counts. Nothing is paid here: a
    // cost of 5 with 5 held passes, and needToConsumeEnergy leaves the taking to the level's
    // start.
    if (const int cost = ZBGameModeRuleEnergyCostPerRound::CostOf(&level); !ZBEnergy::CanPay(cost)) {
        if (ZBUIEnergyWindow* window = ZBUIEnergyWindow::Instance.Get()) window->ShowOutOfEnergy(cost);
        return false;
    }
    // Both flags are set before the fade starts, so they are in place whenever the new scene reads
    // them.
    app.needToShowIntro = true;
    app.needToConsumeEnergy = true;
    ZBUITransitionFadePanel::StartFadeToScene(app, level.sceneRef.scenePath, true);
    return true;
}

bool ZB3DWorldMenuController::SceneFadeVisible() {
    const ZBUITransitionFadePanel* fade = ZBAppContext::Current().transitionFadePanel.Get();
    return fade && (fade->isVisible || fade->isFadingIn || fade->isFadingOut);
}
