/*
 * Tracks which scene is current and which came before it, and starts the load of the next one.
 * State is static and set up lazily: the public queries and transitions first call EnsureSetUp,
 * which hooks the scene-loaded listener and reads the active scene. From then on each loaded scene
 * goes through OnSceneChange, which shifts the current id into the last one.
 */
#include "level/ZBSceneManager.h"

#include "core/ZBDebug.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "events/ZBDialogPlayer.h"

void ZBSceneManager::EnsureSetUp() {
    if (setUp_) return;
    // Set before the listener is added, so the EnsureSetUp call inside OnSceneChange returns at
    // once.
    setUp_ = true;
    // lastPlayedLevel and lastPlayedLevelWasComplete start cleared as statics; clearing them
    // here would drop a level the level root recorded before its first call.
    engine::SceneManager::AddSceneLoadedListener([](engine::Scene& scene) {
        OnSceneChange(engine::SceneManager::LastScenePath(), scene.path());
    });
    currSceneId = engine::SceneManager::ActiveScenePath();
}

bool ZBSceneManager::IsOnGameScene() {
    EnsureSetUp();
    return !currSceneId.empty() && currSceneId != SCENE_ID_STARTUP && currSceneId != SCENE_ID_MAINMENU &&
           currSceneId != SCENE_ID_CINEMATICPLAYER;
}

bool ZBSceneManager::LastSceneWasGame() {
    EnsureSetUp();
    return !lastSceneId.empty() && lastSceneId != SCENE_ID_MAINMENU && lastSceneId != SCENE_ID_STARTUP;
}

void ZBSceneManager::OnSceneChange(std::string_view /*oldScenePath*/, std::string_view newScenePath) {
    EnsureSetUp();
    // Must come before the overwrite below; the previous id is taken from here, not from the
    // ignored oldScenePath.
    lastSceneId = currSceneId;
    currSceneId = std::string(newScenePath);
}

void ZBSceneManager::StartSceneTransition(const std::string& sceneId) {
    EnsureSetUp();
    ZBDebug::New("ZBSceneManager").Log("Starting transition to scene: " + sceneId);
    ZBDialogPlayer::PreChangeScene();
    const engine::SceneManager::LoadResult result = engine::SceneManager::LoadScene(sceneId);
    if (!result.ok) {
        // Only the first load error is logged.
        const std::string why = result.errors.empty() ? std::string("unknown error") : result.errors.front();
        ZBDebug::New("ZBSceneManager").Error("Scene " + sceneId + " not loaded: " + why);
    }
}

// Takes the id by value so the coroutine frame owns it. It resumes one frame later even if the
// load failed.
engine::Routine ZBSceneManager::StartSceneTransitionAndWait(std::string sceneId) {
    ZBDebug::New("ZBSceneManager").Log("Transitioning to scene: " + sceneId);
    StartSceneTransition(sceneId);
    co_await engine::NextFrame{};
}
