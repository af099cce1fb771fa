/*
 * Collects into one value what the scripted events need to know about the running game: the app,
 * level, profile, dialog, menu and hooks. Gather reads it from a given app and leaves null what is
 * not there, while Current starts from the current app and fills in a missing level. The scene
 * questions all rest on Scene.
 */
#include "profile/ZBEventContext.h"

#include "core/ZBAppContext.h"
#include "core/ZBSceneManager.h"
#include "events/ZBActionsProfile.h"
#include "events/ZBDialogPlayer.h"
#include "events/ZBEventTargetMapBuildings.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBLevelContext.h"
#include "menus/ZBUiMenuController.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/economy/ZBUpgradesTimersController.h"

std::string_view ZBEventContext::Scene() const { return app ? std::string_view(app->currSceneId) : std::string_view(); }

bool ZBEventContext::OnMainMenu() const { return Scene() == ZBSceneManager::SCENE_ID_MAINMENU; }

// Decided by exclusion: a scene id not listed here counts as a game scene, so a new non-game scene
// must be added. An empty id, as with no app, does not count.
bool ZBEventContext::OnGameScene() const {
    const std::string_view scene = Scene();
    return !scene.empty() && scene != ZBSceneManager::SCENE_ID_STARTUP && scene != ZBSceneManager::SCENE_ID_MAINMENU &&
           scene != ZBSceneManager::SCENE_ID_CINEMATICPLAYER;
}

// The one place the scripted events learn what is loaded; everything under the event system
// and the dialog player reads the value made here.
ZBEventContext ZBEventContext::Gather(ZBAppContext& app) {
    ZBEventContext ctx;
    // The scene manager's first question also sets the scene path up.
    ZBSceneManager::IsOnGameScene(app);
    ctx.app = &app;
    ZBGameManager* root = app.levelRoot.Get();
    ctx.root = root;
    ctx.level = root ? root->LevelContext() : nullptr;
    ctx.profile = ZBPlayerProfile::TryGet();
    ctx.dialog = app.dialogPlayer;
    ctx.menu = ZBUiMenuController::Instance;
    ZBUiMenuController* menu = ctx.menu.Get();
    ctx.upgradeTimers = menu ? menu->timedUpgradesController.Get() : nullptr;
    ctx.menuHooks = &ZBMenuStepHooks::Get();
    ctx.mapHooks = &ZBMapTargetHooks::Get();
    return ctx;
}

ZBEventContext ZBEventContext::Current() {
    ZBEventContext ctx = Gather(ZBAppContext::Current());
    // Level and root are replaced together, so both come from the same level context.
    if (!ctx.level) {
        ZBLevelContext& level = ZBLevelContext::Current();
        ctx.level = &level;
        ctx.root = level.gameManager;
    }
    return ctx;
}
