#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

class ZBAppContext;

// The bookkeeping of scenes: the three special scenes, the current and the previous scene
// path, and the last played level carried from a level back to the world map.
class ZBSceneManager {
public:
    static constexpr std::string_view SCENE_ID_STARTUP = "scenes/Startup";
    static constexpr std::string_view SCENE_ID_MAINMENU = "scenes/MainMenu";
    static constexpr std::string_view SCENE_ID_CINEMATICPLAYER = "scenes/CinematicPlayer";

    // The current and previous scene paths and the last played level are the application's
    // (ZBAppContext): they outlive every scene.

    // The set-up of the first use: the application's context follows the engine's scene
    // changes from then on and takes the active scene as the current one. Every operation here
    // runs it; the start-up scene runs it too, so the fields are right before anyone reads them.
    static void EnsureSetUp(ZBAppContext& app);
    // The same for the application's context, for a caller that holds none (the start-up
    // scene's controller as it wakes, a scene load).
    static void EnsureSetUp();

    static bool IsOnGameScene(ZBAppContext& app);
    // The cinematic player counts as a game scene here: coming back from it is coming back
    // from play.
    static bool LastSceneWasGame(ZBAppContext& app);
    // The old scene is not needed: the previous path is the one recorded before.
    static void OnSceneChange(ZBAppContext& app, std::string_view oldScenePath, std::string_view newScenePath);

    // Loads the scene by its path, replacing the current one. The engine applies a load
    // asked for during a frame at the end of that frame.
    static void StartSceneTransition(const std::string& sceneId);
    // StartSceneTransition, then one frame, after which the new scene is active.
    static engine::Routine StartSceneTransitionAndWait(std::string sceneId);

    // Called before every scene load: what a scene change must clear on the floors above
    // (the dialog player installs it). Null: nothing to clear.
    static inline void (*beforeSceneChange)() = nullptr;

private:
    // Once a process: the engine keeps the listener it installs for the process's lifetime.
    static inline bool setUp_ = false;
};
