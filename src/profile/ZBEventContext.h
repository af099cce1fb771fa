#pragma once

#include <string_view>

#include "engine/core/Object.h"

class ZBAppContext;
class ZBDialogPlayer;
class ZBGameManager;
class ZBLevelContext;
class ZBPlayerProfile;
class ZBUiMenuController;
class ZBUpgradesTimersController;
struct ZBMapTargetHooks;
struct ZBMenuStepHooks;
struct ZBStep;

// What a scripted step, a condition or an event target reads of the game around it. The one
// who runs them builds it and hands it down: the event system and the dialog player once a
// frame (Gather), the fixed step from its own value (ForStep), the profile for its own data's
// conditions (ForProfile). Steps and conditions read it, never a global, so what each can
// reach is what its owner gave it. The handles resolve on every read: a screen that went
// away with its scene reads as null.
struct ZBEventContext {
    ZBAppContext* app = nullptr;             // scene paths and the kept objects
    engine::Ref<ZBGameManager> root;         // the level root; null outside a level
    ZBLevelContext* level = nullptr;         // the level's registry and managers; null outside one
    ZBPlayerProfile* profile = nullptr;      // null before the player's data exists
    engine::Ref<ZBDialogPlayer> dialog;      // the overlay, if one lives
    engine::Ref<ZBUiMenuController> menu;    // the main menu's controller; null elsewhere
    ZBUpgradesTimersController* upgradeTimers = nullptr;  // the menu's timed upgrades
    const ZBMenuStepHooks* menuHooks = nullptr;  // the main menu's screens the steps reach
    const ZBMapTargetHooks* mapHooks = nullptr;  // the map's building panels
    // Inside the fixed step: all a condition may read (the level, its rules, the root's
    // facts). Every other field is empty then.
    ZBStep* step = nullptr;

    std::string_view Scene() const;  // the current scene's path; empty without the app
    bool OnMainMenu() const;
    // A level's scene: not the start-up, the main menu or the cinematic player.
    bool OnGameScene() const;

    // What the frame holds in that application: the level it plays and its root, the profile,
    // the overlay, the menu and its upgrade timers, and the installed hooks. Its owners (the
    // event system, the dialog player) call it once a frame.
    static ZBEventContext Gather(ZBAppContext& app);
    // Gather of the application's context for a caller that holds none, with the loaded
    // level even where no root plays it.
    static ZBEventContext Current();
    // Only the step: a condition evaluated inside the fixed step sees nothing else.
    static ZBEventContext ForStep(ZBStep& step) {
        ZBEventContext ctx;
        ctx.step = &step;
        return ctx;
    }
    // Only the profile: what a level's or a map building's opening condition reads.
    static ZBEventContext ForProfile(ZBPlayerProfile& profile) {
        ZBEventContext ctx;
        ctx.profile = &profile;
        return ctx;
    }
};
