#include "level/ZBHeadlessRun.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Script.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "level/ZBGameManager.h"
#include "level/ZBSceneManager.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBGameAccountsManager.h"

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

// Feeds a pointer script with times counted from the round's set-up. It runs before every
// other script of the frame: the down and up flags last one frame, so an event fed after
// the input was read would be lost. The frame loop has already let the interface see this
// frame's input, with nothing new in it; it sees it again once the script's events are in.
class ZBPlayScriptFeeder : public engine::Script {
    ZB_TYPE(ZBPlayScriptFeeder, engine::Script)
public:
    engine::InputScript script;
    int startFrame = 0;
    float frameTime = 0.02f;

protected:
    void Update() override {
        // Whole frames since the set-up, not a difference of clock readings: the rounding of
        // a subtraction moves with the clock, and an event must land on the same frame in
        // every round.
        const float now = static_cast<float>(engine::Time::FrameCount() - startFrame) * frameTime;
        size_t due = fed_;
        while (due < script.events().size() && script.events()[due].time <= now) ++due;
        if (due == fed_) return;
        script.FeedUntil(now);
        fed_ = due;
        engine::ui::EventSystem::Process();
    }

private:
    size_t fed_ = 0;
};

// Puts a new root object with the feeder first in the active scene's order.
engine::GameObject* AddFeeder(const engine::InputScript& script, float frameTime) {
    engine::Scene& scene = engine::SceneManager::ActiveScene();
    engine::GameObject* go = engine::GameObject::Create("PlayScriptFeeder");
    auto* feeder = go->AddComponent<ZBPlayScriptFeeder>();
    feeder->script = script;
    feeder->startFrame = engine::Time::FrameCount();
    feeder->frameTime = frameTime;
    std::vector<engine::GameObject*> roots;
    scene.GetRootGameObjects(roots);
    std::vector<std::unique_ptr<engine::GameObject>> rest;
    for (engine::GameObject* root : roots)
        if (root != go) rest.push_back(scene.TakeRoot(root));
    for (auto& root : rest) scene.AddRoot(std::move(root));
    return go;
}

bool RoundSetUp(const ZBGameManager* gm) { return gm && gm->setup && gm->startRoundInitDone; }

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
    // Until the player has a message box to answer, an unreadable saved game ends the run.
    if (const ZBGameAccountsManager* accounts = ZBGameAccountsManager::Get();
        accounts && accounts->IsStoredProfileUnreadable()) {
        error = accounts->UnreadableProfileMessage();
        return false;
    }

    // As the world map does when a level is chosen.
    ZBGameManager::needToShowIntro = true;
    ZBUITransitionFadePanel* fade = ZBUITransitionFadePanel::Get();
    if (!fade) {
        error = "no transition screen to change scenes with";
        return false;
    }
    // A listed level, by its id or its scene, is loaded through its definition's scene reference.
    const std::string scene = ScriptableActiveLevels::LevelScene(levelScene, levelScene);
    fade->StartFadeToScene(scene, true);
    report.levelScene = scene;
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

std::string ZBHeadlessRun::LevelScenePath(const std::string& level) {
    std::string path = level;
    const std::string suffix = ".scene.json";
    if (path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        path.resize(path.size() - suffix.size());
    if (path.rfind("data/", 0) == 0) path = path.substr(5);
    if (path.find('/') == std::string::npos) return "scenes/Levels/" + path;
    if (path.rfind("scenes/", 0) == 0) return path;
    return "scenes/" + path;
}

std::string ZBHeadlessRun::LevelSceneFile(const std::string& dataRoot, const std::string& scenePath) {
    return (std::filesystem::path(dataRoot) / (scenePath + ".scene.json")).string();
}

ZBHeadlessRun::PlayStatus ZBHeadlessRun::Play(const PlaySettings& settings, ZBPlayReport& report,
                                              std::string& error) {
    engine::InputScript script;
    if (!settings.inputScript.empty() && !script.LoadFile(settings.inputScript, error)) return PlayStatus::BadScript;

    // A listed level is played in the scene its definition names.
    engine::Resources::SetDataRoot(settings.dataRoot);
    engine::Resources::ClearCache();
    const std::string scene = ScriptableActiveLevels::LevelScene(settings.level, LevelScenePath(settings.level));
    const std::string file = LevelSceneFile(settings.dataRoot, scene);
    if (!std::filesystem::is_regular_file(file)) {
        error = "cannot load the level '" + settings.level + "': no scene file " + file;
        return PlayStatus::BadLevel;
    }
    engine::ApplicationSettings app;
    app.dataRoot = settings.dataRoot;
    app.startScene = scene;
    app.frameTime = settings.frameTime;
    app.maxFrames = 0;
    if (!engine::Application::Begin(app, error)) {
        error = "cannot load the level '" + settings.level + "' (" + file + "): " + error;
        return PlayStatus::BadLevel;
    }
    if (!ZBGameManager::instance) {
        error = "the level '" + settings.level + "' (" + file + ") has no level root (ZBGameManager)";
        return PlayStatus::BadLevel;
    }
    const std::string name = std::filesystem::path(scene).filename().string();
    return PlayRound(settings.inputScript.empty() ? nullptr : &script, settings, name, report, error)
               ? PlayStatus::Played
               : PlayStatus::Failed;
}

bool ZBHeadlessRun::PlayRound(const engine::InputScript* script, const PlaySettings& settings,
                              const std::string& levelName, ZBPlayReport& report, std::string& error) {
    const float frame = settings.frameTime;
    int frames = 0;
    // A restart first takes the round down, then sets the next one up.
    if (!RunUntil([] { return RoundSetUp(ZBGameManager::instance); }, frame, frames)) {
        error = "the level '" + levelName + "' did not set its round up";
        return false;
    }
    ZBGameManager* gm = ZBGameManager::instance;
    ScriptableLevelData* level = gm->currentLevelData.Get();
    if (level) level->firstMismatch = -1;

    engine::Ref<engine::GameObject> feeder;
    if (script) feeder = engine::Ref<engine::GameObject>(AddFeeder(*script, frame));

    auto runFrame = [&] {
        const int before = gm->ticks;
        engine::Application::RunFrame(frame);
        gm = ZBGameManager::instance;
        if (!gm || gm->ticks == before || !level) return;
        ZBPlayReport::PushStep(*gm, level->currentChain);
    };

    const int budget = static_cast<int>(std::lround(settings.seconds / frame));
    std::string reason = "round ended";
    for (int i = 0; i < budget && gm && gm->gameState != ZBGameState::Ended && !engine::Application::IsQuitting(); ++i)
        runFrame();
    if (gm && gm->gameState != ZBGameState::Ended) {
        reason = "time limit";
        // The player leaves, as from the pause menu: the round ends only if they had asked to finish.
        gm->CheckEndGameCondition(true);
        if (!gm->endGameSecuence.IsNull())
            for (int i = 0; i < static_cast<int>(std::ceil(kStageBudgetSeconds / frame)) && gm &&
                            gm->gameState != ZBGameState::Ended;
                 ++i)
                runFrame();
    }
    if (!gm) {
        error = "the level's root is gone";
        return false;
    }
    if (engine::GameObject* go = feeder.Get()) engine::Destroy(go);
    // As the level's debug view shows it: where this round first left the last one.
    if (level && level->prevChain.Count() > 0)
        level->firstMismatch = HashChain::FirstMismatch(level->currentChain, level->prevChain);
    report = ZBPlayReport::FromRound(*gm, levelName, reason);
    return true;
}
