/*
 * Plays one level through the engine's application loop with nothing presented. Start sets
 * process-wide state first (preferences, log, login, resources), begins the application, runs
 * frames until the round is set up, and only then attaches the step recorder and the input script.
 * After that Frame advances the play, while the queries look up ZBGameManager::Instance() again at
 * each call instead of keeping a pointer. Since that state is shared by the process, only one play
 * can be live at a time, and Start ends its own previous one.
 */
#include "LevelPlay.h"

#include <cmath>
#include <filesystem>
#include <string_view>

#include "core/ZBGlobals.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "level/ZBGameManager.h"
#include "application/ZBHeadlessRun.h"
#include "level/ZBPlayReport.h"
#include "level_ui/ZBUIGame.h"
#include "level_ui/ZBUIGameplay.h"
#include "menus/ZBUIFrameRateController.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBGameAccountsManager.h"

namespace bench {

namespace {

constexpr std::string_view kEndGameButton = "end-game";
constexpr std::string_view kScriptButtons[] = {kEndGameButton};
constexpr float kRoundSeconds = 180.0f;  // as long as `zb play` lets a round run
constexpr float kSetUpSeconds = 60.0f;

// Walks from the manager to the HUD at each call and gives null when a link is absent, so a
// scripted press without a HUD does nothing.
ZBUIGameplay* Hud() {
    const ZBGameManager* gm = ZBGameManager::Instance();
    const ZBUIGame* ui = gm ? gm->uiGame.Get() : nullptr;
    return ui ? ui->uiGameplay.Get() : nullptr;
}

// Rounded, not truncated, because the float quotient can land just under a whole number: a
// timestep of 0.02 gives 9000 steps.
int StepLimit() { return static_cast<int>(std::lround(kRoundSeconds / ZBGlobals::timestep())); }

}  // namespace

bool LevelPlay::Start(const std::string& level, std::string& error) {
    End();
    const std::filesystem::path data = ZB_BENCH_DATA_DIR;
    engine::InputScript script;
    // Loaded before any shared setting changes, so a bad script returns with started_ still false
    // and nothing to undo.
    if (!script.LoadFile((data / "input" / (level + ".txt")).string(), error, kScriptButtons)) return false;

    // A play reads and writes no preferences of the user's.
    const std::filesystem::path prefs = std::filesystem::temp_directory_path() / "zb_bench_prefs";
    std::filesystem::create_directories(prefs);
    engine::Prefs::SetDirectory(prefs.string());
    ZBUIFrameRateController::MarkQualityCheckDone();
    engine::Log::SetQuiet(true);
    // As in `zb play`: the default profile, and no save written during the play.
    ZBGameAccountsManager::SetSkipLogin(true);

    engine::Resources::SetDataRoot(data.string());
    engine::Resources::ClearCache();
    engine::ApplicationSettings app;
    app.dataRoot = data.string();
    app.startScene = ScriptableActiveLevels::LevelScene(level, ZBHeadlessRun::LevelScenePath(level));
    app.frameTime = kFrame;
    app.maxFrames = 0;
    app.presented = false;  // nothing is drawn or heard, as in `zb play` without a window
    // Set before Begin, so that End also tears down a play whose start failed part way.
    started_ = true;
    if (!engine::Application::Begin(app, error)) return false;
    // 60 s of 0.02 s frames is 3000 tries; the loop tests before each frame, so none runs once the
    // round is ready.
    const int budget = static_cast<int>(std::ceil(kSetUpSeconds / kFrame));
    for (int i = 0; i < budget; ++i) {
        const ZBGameManager* gm = ZBGameManager::Instance();
        if (gm && gm->setup && gm->startRoundInitDone) break;
        engine::Application::RunFrame(kFrame);
    }
    const ZBGameManager* gm = ZBGameManager::Instance();
    if (!gm || !gm->setup || !gm->startRoundInitDone) {
        error = "the level '" + level + "' did not set its round up";
        return false;
    }
    // Each step recorded as it ends, as `zb play` records it.
    ZBGameManager* root = ZBGameManager::Instance();
    // The hook holds a plain pointer, so the level data must outlive the round; RunHash later
    // reads the same chain.
    if (ScriptableLevelData* data = root->currentLevelData.Get())
        root->afterStep = [data](const ZBGameManager& played, const ZBStep& step) {
            ZBPlayReport::PushStep(played, step, data->currentChain);
        };
    // The script's times count from the round's set-up, as in a play.
    engine::Application::SetInputScript(std::move(script), [](const engine::InputScript::Event& e) {
        if (e.button != kEndGameButton) return;
        if (ZBUIGameplay* hud = Hud()) hud->PressEndGame();
    });
    return true;
}

void LevelPlay::Frame() { engine::Application::RunFrame(kFrame); }

ZBGameManager* LevelPlay::Game() const { return started_ ? ZBGameManager::Instance() : nullptr; }

// With no play started this is true, so PlayToEnd returns true at once; Won is what tells a real
// win.
bool LevelPlay::Over() const {
    const ZBGameManager* gm = Game();
    return !gm || gm->gameState == ZBGameState::Ended || gm->ticks >= StepLimit() ||
           engine::Application::IsQuitting();
}

bool LevelPlay::PlayToEnd() {
    // (180 + 60) / 0.02 gives 12000 frames, which bounds the loop even if the step count stops
    // advancing.
    const int budget = static_cast<int>(std::ceil((kRoundSeconds + kSetUpSeconds) / kFrame));
    for (int i = 0; i < budget && !Over(); ++i) Frame();
    return Over();
}

bool LevelPlay::Won() const {
    const ZBGameManager* gm = Game();
    return gm && ZBPlayReport::FromRound(*gm, "").won;
}

uint32_t LevelPlay::RunHash() const {
    const ZBGameManager* gm = Game();
    const ScriptableLevelData* data = gm ? gm->currentLevelData.Get() : nullptr;
    return data ? ZBPlayReport::RunHash(data->currentChain) : 0;
}

int LevelPlay::Steps() const {
    const ZBGameManager* gm = Game();
    return gm ? gm->ticks : 0;
}

void LevelPlay::End() {
    if (!started_) return;
    started_ = false;
    engine::Application::End();
    ZBGameAccountsManager::SetSkipLogin(false);
    engine::Prefs::SetDirectory("");
}

}  // namespace bench
