#include "level/ZBHeadlessRun.h"

#include <cmath>

#include "level/ZBGameManager.h"
#include "level/ZBSceneManager.h"
#include "menus/ZBUITransitionFadePanel.h"

namespace {

// Generous budgets in simulated seconds: each stage takes a few frames when all is well.
constexpr float kStageBudgetSeconds = 60.0f;

template <class Done> bool RunUntil(Done done, float frameTime, int& frames) {
    const int budget = static_cast<int>(std::ceil(kStageBudgetSeconds / frameTime));
    for (frames = 0; frames < budget && !engine::Application::IsQuitting(); ++frames) {
        if (done()) return true;
        engine::Application::RunFrame(frameTime);
    }
    return done();
}

}  // namespace

const char* ZBHeadlessRun::StateName(ZBGameState state) {
    switch (state) {
        case ZBGameState::GameIntro: return "GameIntro";
        case ZBGameState::Waiting: return "Waiting";
        case ZBGameState::Running: return "Running";
        case ZBGameState::Ended: return "Ended";
        case ZBGameState::Paused: return "Paused";
    }
    return "?";
}

bool ZBHeadlessRun::StartUpToLevel(const engine::ApplicationSettings& settings, const std::string& levelScene,
                                   float levelSeconds, Report& report, std::string& error) {
    engine::ApplicationSettings startUp = settings;
    startUp.startScene = ZBSceneManager::SCENE_ID_STARTUP;
    if (!engine::Application::Begin(startUp, error)) return false;
    const float frame = settings.frameTime;

    if (!RunUntil([] { return ZBSceneManager::currSceneId == ZBSceneManager::SCENE_ID_MAINMENU; }, frame,
                  report.startUpFrames)) {
        error = "the start-up did not reach the main menu (still in '" + ZBSceneManager::currSceneId + "')";
        return false;
    }

    // As the world map does when a level is chosen.
    ZBGameManager::needToShowIntro = true;
    ZBUITransitionFadePanel* fade = ZBUITransitionFadePanel::Get();
    if (!fade) {
        error = "no transition screen to change scenes with";
        return false;
    }
    fade->StartFadeToScene(levelScene, true);
    report.levelScene = levelScene;
    if (!RunUntil([] { return ZBGameManager::instance && ZBGameManager::instance->setup; }, frame,
                  report.levelLoadFrames)) {
        error = "the level '" + levelScene + "' did not finish its start (active scene '" + ZBSceneManager::currSceneId +
                "')";
        return false;
    }

    const int frames = static_cast<int>(std::lround(levelSeconds / frame));
    engine::Application::RunFrames(frames);
    const ZBGameManager* gm = ZBGameManager::instance;
    if (!gm) {
        error = "the level's root is gone";
        return false;
    }
    report.state = gm->gameState;
    report.ticks = gm->ticks;
    report.roundTime = gm->GetRoundTime();
    report.levelTime = gm->time;
    return true;
}
