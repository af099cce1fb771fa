/*
 * Tracks the current and previous scene paths in the app context and starts scene loads. A
 * scene-loaded listener, added on first use, feeds OnSceneChange, which shifts current to last.
 * The queries set this up themselves, so they can be called first.
 */
#include "core/ZBSceneManager.h"

#include "core/ZBAppContext.h"
#include "core/ZBDebug.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

void ZBSceneManager::EnsureSetUp(ZBAppContext& app) {
    if (setUp_) return;
    // Set first because OnSceneChange calls back into EnsureSetUp; the listener is added once.
    setUp_ = true;
    // The last played level starts cleared with the application; clearing it here would drop
    // a level the level root recorded before the first call.
    engine::SceneManager::AddSceneLoadedListener([&app](engine::Scene& scene) {
        OnSceneChange(app, engine::SceneManager::LastScenePath(), scene.path());
    });
    app.currSceneId = engine::SceneManager::ActiveScenePath();
}

void ZBSceneManager::EnsureSetUp() { EnsureSetUp(ZBAppContext::Current()); }

bool ZBSceneManager::IsOnGameScene(ZBAppContext& app) {
    EnsureSetUp(app);
    const std::string& current = app.currSceneId;
    return !current.empty() && current != SCENE_ID_STARTUP && current != SCENE_ID_MAINMENU &&
           current != SCENE_ID_CINEMATICPLAYER;
}

bool ZBSceneManager::LastSceneWasGame(ZBAppContext& app) {
    EnsureSetUp(app);
    const std::string& last = app.lastSceneId;
    return !last.empty() && last != SCENE_ID_MAINMENU && last != SCENE_ID_STARTUP;
}

void ZBSceneManager::OnSceneChange(ZBAppContext& app, std::string_view /*oldScenePath*/, std::string_view newScenePath) {
    EnsureSetUp(app);
    // Must precede the next line: going from A to B leaves last = A and current = B.
    app.lastSceneId = app.currSceneId;
    app.currSceneId = std::string(newScenePath);
}

void ZBSceneManager::StartSceneTransition(const std::string& sceneId) {
    EnsureSetUp();
    ZBDebug::New("ZBSceneManager").Log("Starting transition to scene: " + sceneId);
    // Runs before the load is tried, so it has run even when the load fails.
    if (beforeSceneChange) beforeSceneChange();
    const engine::SceneManager::LoadResult result = engine::SceneManager::LoadScene(sceneId);
    if (!result.ok) {
        const std::string why = result.errors.empty() ? std::string("unknown error") : result.errors.front();
        ZBDebug::New("ZBSceneManager").Error("Scene " + sceneId + " not loaded: " + why);
    }
}

// The id is taken by value so that the coroutine owns its copy.
engine::Routine ZBSceneManager::StartSceneTransitionAndWait(std::string sceneId) {
    ZBDebug::New("ZBSceneManager").Log("Transitioning to scene: " + sceneId);
    StartSceneTransition(sceneId);
    // The wait follows a failed load too; the caller is not told of the failure.
    co_await engine::NextFrame{};
}
