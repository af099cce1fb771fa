#include "core/ZBAppContext.h"
#include "application/ZBHeadlessRun.h"
#include "application/ZBInputRecorder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "core/ZBCommand.h"
#include "core/ZBGlobals.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/Scene.h"
#include "engine/services/Services.h"
#include "level/ZBGameManager.h"
#include "level/ZBRoundCheck.h"
#include "core/ZBSceneManager.h"
#include "level_ui/ZBUIGame.h"
#include "level_ui/ZBUIGameplay.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "menus/ZBUiMenuController.h"
#include "engine/ui/UiQuery.h"
#include "world_map/ZBMainMenuInputsController.h"
#include "world_map/ZBMap3DController.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBGameAccountsManager.h"

namespace {

constexpr std::string_view kEndGameButton = "end-game";
// Where a recorded player closed the window: the play leaves the round there.
constexpr std::string_view kQuitButton = "quit";
constexpr std::string_view kScriptButtons[] = {kEndGameButton, kQuitButton};

// Generous budgets in simulated seconds: each stage takes a few frames when all is well.
constexpr float kStageBudgetSeconds = 60.0f;

// A remote backend answers on the real clock: while a request of its is out, frames go at
// their own length in real time and do not count against the budget, up to this many real
// seconds a stage.
constexpr int kNetworkWaitSeconds = 90;

template <class Done> bool RunUntil(Done done, float frameTime, int& frames) {
    const int budget = static_cast<int>(std::ceil(kStageBudgetSeconds / frameTime));
    const auto networkEnd = std::chrono::steady_clock::now() + std::chrono::seconds(kNetworkWaitSeconds);
    int simulated = 0;
    for (frames = 0; simulated < budget && !engine::Application::IsQuitting(); ++frames) {
        if (done()) return true;
        if (engine::Services::AwaitingRemote()) {
            if (std::chrono::steady_clock::now() >= networkEnd) break;
            std::this_thread::sleep_for(std::chrono::duration<float>(frameTime));
        } else {
            ++simulated;
        }
        engine::Application::RunFrame(frameTime);
    }
    return done();
}

// As RunUntil, with frames from a real clock when there is one: the budget is then time.
template <class Done>
bool RunUntil(Done done, const ZBHeadlessRun::PlaySettings& settings, int& frames) {
    if (!settings.nextFrameTime) return RunUntil(done, settings.frameTime, frames);
    double spent = 0.0;
    for (frames = 0; spent < kStageBudgetSeconds && !engine::Application::IsQuitting(); ++frames) {
        if (done()) return true;
        const float dt = settings.nextFrameTime();
        spent += dt;
        engine::Application::RunFrame(dt);
    }
    return done();
}

// The level root being played, as the root handed itself to the application when it woke.
ZBGameManager* Root(const ZBAppContext& app) { return app.levelRoot.Get(); }

ZBUIGameplay* Hud(const ZBGameManager* gm) {
    const ZBUIGame* ui = gm ? gm->uiGame.Get() : nullptr;
    return ui ? ui->uiGameplay.Get() : nullptr;
}

// The script's "press end-game" (the HUD's button, when it shows) and its commands, queued
// for the next step as a tap's would be.
engine::Application::ButtonHandler ScriptHandler(const ZBAppContext& app, const std::string& scriptName) {
    return [&app, scriptName](const engine::InputScript::Event& e) {
        if (e.kind == engine::InputScript::Event::Kind::Command) {
            ZBCommand command;
            std::string why;
            ZBGameManager* gm = Root(app);
            if (gm && ZBCommand::Parse(e.words, command, why)) gm->QueueCommand(command);
            return;
        }
        if (e.button == kQuitButton) {
            engine::Application::Quit();
            return;
        }
        if (e.button != kEndGameButton) return;
        ZBUIGameplay* hud = Hud(Root(app));
        if (hud && hud->PressEndGame()) return;
        char at[32];
        std::snprintf(at, sizeof at, "%.2f", static_cast<double>(e.time));
        engine::Log::Info(scriptName + ":" + std::to_string(e.line) + ": end-game pressed at " + at +
                          " s while its button is not showing; nothing happens");
    };
}

std::string Exact(float v) { return ExactFloatText(v); }

// Writes what a round's player did as a script that plays it again: each applied command at
// the frame whose step applied it, and the script's own events but for the pointer gestures
// the game took as a command (a world tap, a cast, a card's choice, a boon's aim), which the
// commands stand for. Other interface presses, drags of the camera, keys and buttons stay as
// they were.
class CommandRecorder {
public:
    using Event = engine::InputScript::Event;

    explicit CommandRecorder(const ZBAppContext& app) : app_(app) {}
    void OnFrame(double clock) { clock_ = clock; }
    void OnEvent(const Event& e) {
        switch (e.kind) {
            case Event::Kind::Press:
                Flush();
                gesture_.clear();
                gestureStart_ = Gestures();
                [[fallthrough]];
            case Event::Kind::Move:
            case Event::Kind::Release: {
                const char* verb = e.kind == Event::Kind::Press ? "press" : e.kind == Event::Kind::Move ? "move" : "release";
                gesture_.push_back({e.time, std::string(verb) + " " + Exact(e.position.x) + " " + Exact(e.position.y)});
                break;
            }
            case Event::Kind::KeyDown:
            case Event::Kind::KeyUp:
                lines_.push_back({e.time, "key " + std::string(engine::KeyCodeName(e.key)) +
                                              (e.kind == Event::Kind::KeyDown ? " down" : " up")});
                break;
            case Event::Kind::Scroll: lines_.push_back({e.time, "scroll " + Exact(e.notches)}); break;
            case Event::Kind::Button: lines_.push_back({e.time, "press " + e.button}); break;
            case Event::Kind::Command: break;  // written again as the step applies it
        }
    }
    void OnStep(const ZBGameManager& gm) {
        for (const ZBCommand& command : gm.appliedCommands)
            lines_.push_back({static_cast<float>(clock_), "command " + command.ToText()});
    }
    bool Write(const std::string& path, const std::string& level, std::string& error) {
        Flush();
        gesture_.clear();
        std::stable_sort(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) { return a.time < b.time; });
        std::string text = "# " + level + ": the commands of a play, and the events that were not world taps\n";
        for (const Line& line : lines_) text += Exact(line.time) + " " + line.text + "\n";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        const bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
        if (f && std::fclose(f) != 0) return Fail(path, error);
        return ok || Fail(path, error);
    }

private:
    struct Line {
        float time = 0.0f;
        std::string text;
    };
    int Gestures() const {
        const ZBGameManager* gm = Root(app_);
        return gm ? gm->worldGestures : 0;
    }
    static bool Fail(const std::string& path, std::string& error) {
        error = "cannot write the commands to " + path;
        return false;
    }
    // A gesture the game took is known by the time the next one begins.
    void Flush() {
        if (Gestures() == gestureStart_) lines_.insert(lines_.end(), gesture_.begin(), gesture_.end());
        gesture_.clear();
    }

    const ZBAppContext& app_;
    double clock_ = 0.0;
    std::vector<Line> lines_;
    std::vector<Line> gesture_;
    int gestureStart_ = 0;
};

// Holds back the log while a level loads and sets itself up, and keeps its errors: any of
// them fails the play, since a level with holes would still play and report a result.
class LoadLog {
public:
    LoadLog() {
        previous_ = engine::Log::SetSink([this](const engine::LogEntry& e) {
            entries_.push_back(e);
            if (e.level == engine::LogLevel::Error) errors_.push_back(e.message);
        });
    }
    ~LoadLog() { Release(true); }
    LoadLog(const LoadLog&) = delete;
    LoadLog& operator=(const LoadLog&) = delete;

    const std::vector<std::string>& errors() const { return errors_; }

    // Puts the previous sink back and passes the entries on; without a sink they are
    // printed only when print is set.
    void Release(bool print) {
        if (released_) return;
        released_ = true;
        engine::Log::SetSink(previous_);
        for (const engine::LogEntry& e : entries_) {
            if (previous_) previous_(e);
            else if (print) engine::Log::Print(e);
        }
    }

private:
    engine::Log::Sink previous_;
    std::vector<engine::LogEntry> entries_;
    std::vector<std::string> errors_;
    bool released_ = false;
};

// The reader's errors start with the script's path as given: quoted escaped, as its bytes are.
bool LoadScriptFile(engine::InputScript& script, const std::string& path, std::string& error) {
    if (script.LoadFile(path, error, kScriptButtons)) return true;
    if (error.rfind(path, 0) == 0) error = engine::Printable(path) + error.substr(path.size());
    return false;
}

bool RoundSetUp(const ZBGameManager* gm) { return gm && gm->setup && gm->startRoundInitDone; }

// A recording names the play that replays it: the same limit and frames, or its events land
// on other steps.
std::vector<std::string> RecordingHeader(const ZBHeadlessRun::PlaySettings& settings, const std::string& levelName) {
    std::string play = "zb play " + settings.level + " --input FILE";
    if (settings.seconds != ZBHeadlessRun::PlaySettings{}.seconds) play += " --seconds " + Exact(settings.seconds);
    if (settings.frameTime != ZBHeadlessRun::PlaySettings{}.frameTime)
        play += " --frame-time " + Exact(settings.frameTime);
    if (settings.endWhenWon) play += " --end-when-won";
    return {levelName + ": a play recorded in the window; times are seconds since the round was set up.",
            "It plays again with: " + play};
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

bool ZBHeadlessRun::StartUpToMenu(const engine::ApplicationSettings& settings, Report& report, std::string& error) {
    ZBGameAccountsManager::SetSkipLogin(false);  // the game's own start: the player's saved game
    engine::ApplicationSettings startUp = settings;
    startUp.startScene = ZBSceneManager::SCENE_ID_STARTUP;
    if (!engine::Application::Begin(startUp, error)) return false;
    const float frame = settings.frameTime;
    // The application's context, which the start-up fills: the scene, the accounts, the cover.
    ZBAppContext& app = ZBAppContext::Current();

    // Until the change has ended too: a second change while one runs is refused.
    if (!RunUntil(
            [&app] {
                return app.currSceneId == ZBSceneManager::SCENE_ID_MAINMENU &&
                       !ZBUITransitionFadePanel::IsTransitioningScene(app);
            },
            frame, report.startUpFrames)) {
        error = "the start-up did not reach the main menu (still in '" + app.currSceneId + "')";
        if (engine::Services::AwaitingRemote())
            error += "; the backend did not answer within " + std::to_string(kNetworkWaitSeconds) + " s";
        if (const ZBGameAccountsManager* accounts = ZBGameAccountsManager::Of(app);
            accounts && !accounts->LastLoginError().empty())
            error += "; the login failed: " + accounts->LastLoginError();
        return false;
    }
    const ZBGameAccountsManager* accounts = ZBGameAccountsManager::Of(app);
    // Headless no one answers the message box: an unreadable saved game ends the run.
    if (accounts && !accounts->SaveRefusedMessage().empty()) {
        error = accounts->SaveRefusedMessage();
        return false;
    }
    if (accounts) report.playerId = accounts->playerId();
    if (const ZBPlayerProfile* profile = accounts ? accounts->LoadedProfile() : nullptr)
        for (const ZBPlayerLevelProgression& level : profile->levelsProgress)
            if (level.completed) report.levelsWonAtStart.push_back(level.name);

    if (!RunUntil(
            [&app] {
                // And the cover faded away: until then it takes the taps.
                const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
                const ZBUITransitionFadePanel* fade = ZBUITransitionFadePanel::Of(app);
                if (!menu || !menu->initialized || (fade && fade->amount > 0.0f)) return false;
                // And the map done with its opening: until then it takes no taps.
                const auto* map = dynamic_cast<const ZBMap3DController*>(
                    menu->GetSubMenuDelegate(MainMenuSubMenuTypes::Map));
                return !map || map->isFullyOpen;
            },
            frame, report.menuFrames)) {
        error = ZBUiMenuController::Instance ? "the main menu did not finish opening"
                                             : "the main menu's scene has no menu controller (ZBUiMenuController)";
        return false;
    }
    return true;
}

bool ZBHeadlessRun::ChooseLevel(const std::string& level, Report& report, std::string& error) {
    ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    if (!menu) {
        error = "not in the main menu";
        return false;
    }
    // Quietly: a data folder may list no levels.
    const auto* list = engine::Resources::Load<ScriptableActiveLevels>(ScriptableActiveLevels::kResourceName);
    const ScriptableLevelData* listed = list ? list->FindLevel(level) : nullptr;
    report.levelScene = ScriptableActiveLevels::LevelScene(level, level);
    auto* map = dynamic_cast<ZBMap3DController*>(menu->GetSubMenuDelegate(MainMenuSubMenuTypes::Map));
    ZBMap3DLevel* button = listed && map ? map->GetLevelButtonById(listed->levelId) : nullptr;
    // The map would only say why; a run that cannot play its level has nothing to report.
    if (button && !button->GetCanPlayLevel()) {
        error = "the map's level '" + listed->levelId + "' is locked: " + map->LockReason(*button);
        return false;
    }
    if (!button) {
        // Not on the map (a developer's scene): straight through the fade.
        ZBAppContext& app = ZBAppContext::Current();
        app.needToShowIntro = true;
        if (!ZBUITransitionFadePanel::Of(app)) {
            error = "no transition screen to change scenes with";
            return false;
        }
        ZBUITransitionFadePanel::StartFadeToScene(app, report.levelScene, true);
        return true;
    }
    // A finger drags the map to a level out of view before tapping it.
    if (ZBDragCamera* camera = map->dragCamera.Get())
        camera->MoveToSpecificSpace(NearObjectType::Level, button, false, 0.0f);
    const engine::Vector3 at = map->ScreenPointOf(*button);
    report.pressedAt = engine::Vector2(at.x, at.y);
    report.pressedButton = button->gameObject()->name;
    ZBMainMenuInputsController* inputs = nullptr;
    if (ZB3DWorldMenuController* world = map->world.Get())
        inputs = world->GetComponentInChildren<ZBMainMenuInputsController>();
    if (!inputs) inputs = engine::SceneManager::FindObjectOfType<ZBMainMenuInputsController>();
    if (!inputs || !inputs->MapTakesTaps()) {
        error = "the map takes no tap now (another screen or a scene change covers it)";
        return false;
    }
    if (inputs->TapAt(report.pressedAt) != button) {
        error = "the map's button for '" + listed->levelId + "' is covered or hidden";
        return false;
    }
    return true;
}

bool ZBHeadlessRun::StartUpToLevel(const engine::ApplicationSettings& settings, const std::string& levelScene,
                                   float levelSeconds, Report& report, std::string& error) {
    if (!StartUpToMenu(settings, report, error)) return false;
    const float frame = settings.frameTime;
    if (!ChooseLevel(levelScene, report, error)) return false;
    int loadFrames = 0;
    const ZBAppContext& app = ZBAppContext::Current();
    if (!RunUntil([&app] { return Root(app) && Root(app)->setup; }, frame, loadFrames)) {
        error = "the level '" + levelScene + "' did not finish its start (active scene '" + app.currSceneId + "')";
        return false;
    }
    // From the main menu's scene: its opening is part of the way into the level.
    report.levelLoadFrames = report.menuFrames + loadFrames;

    // S seconds of steps, as a play counts them (the steps lag the frames by one).
    const int limit = static_cast<int>(std::lround(levelSeconds / ZBGlobals::timestep()));
    const int budget = static_cast<int>(std::ceil(levelSeconds / frame)) + static_cast<int>(std::ceil(1.0f / frame));
    for (int i = 0; i < budget && !engine::Application::IsQuitting(); ++i) {
        if (Root(app) && Root(app)->ticks >= limit) break;
        engine::Application::RunFrame(frame);
    }
    const ZBGameManager* gm = Root(app);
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

bool ZBHeadlessRun::StartUpToMenuScript(const engine::ApplicationSettings& settings, const std::string& scriptPath,
                                       float seconds, Report& report, std::string& error) {
    engine::InputScript script;
    if (!LoadScriptFile(script, scriptPath, error)) return false;
    // The script's clock starts with the opened menu, however long the start-up took.
    engine::ApplicationSettings startUp = settings;
    startUp.inputScript.clear();
    if (!StartUpToMenu(startUp, report, error)) return false;
    const float last = script.events().empty() ? 0.0f : script.events().back().time;
    const int frames = static_cast<int>(std::ceil((last + seconds) / settings.frameTime));
    engine::Application::SetInputScript(std::move(script));
    for (int i = 0; i < frames && !engine::Application::IsQuitting(); ++i)
        engine::Application::RunFrame(settings.frameTime);
    engine::Application::ClearInputScript();
    if (!ZBUiMenuController::Instance) {
        error = "the script left the main menu";
        return false;
    }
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

bool ZBHeadlessRun::CheckScript(const std::string& path, std::string& error) {
    engine::InputScript script;
    return LoadScript(path, script, error);
}

bool ZBHeadlessRun::LoadScript(const std::string& path, engine::InputScript& script, std::string& error) {
    if (!LoadScriptFile(script, path, error)) return false;
    for (const engine::InputScript::Event& e : script.events()) {
        if (e.kind != engine::InputScript::Event::Kind::Command) continue;
        ZBCommand command;
        if (std::string why; !ZBCommand::Parse(e.words, command, why)) {
            error = engine::Printable(path) + ":" + std::to_string(e.line) + ": " + why;
            return false;
        }
    }
    return true;
}

ZBHeadlessRun::PlayStatus ZBHeadlessRun::Play(const PlaySettings& settings, ZBPlayReport& report,
                                              std::string& error) {
    engine::InputScript script;
    if (!settings.inputScript.empty() && !LoadScript(settings.inputScript, script, error))
        return PlayStatus::BadScript;
    // A play starts from the default profile and saves nothing: its report never depends on,
    // or changes, the player's saved game, and the login costs it no frames. Only for the
    // play: whatever starts after it logs in again.
    struct SkipLoginDuringPlay {
        SkipLoginDuringPlay() { ZBGameAccountsManager::SetSkipLogin(true); }
        ~SkipLoginDuringPlay() { ZBGameAccountsManager::SetSkipLogin(false); }
    } skipLogin;
    // An application still running from an earlier play (tests play levels back to back) ends
    // first: its persistent objects hold that play's profile, whose card handles the cleared
    // cache below would leave stale.
    engine::Application::End();
    ZBAppContext& context = ZBAppContext::Current();
    // Nor energy: only a level chosen on the map costs some.
    context.needToConsumeEnergy = false;

    // A listed level is played in the scene its definition names.
    engine::Resources::SetDataRoot(settings.dataRoot);
    engine::Resources::ClearCache();
    const std::string scene = ScriptableActiveLevels::LevelScene(settings.level, LevelScenePath(settings.level));
    const std::string file = LevelSceneFile(settings.dataRoot, scene);
    // Names from the command line are quoted escaped; a name the file system refuses (too
    // long, a folder that cannot be searched) is a level that cannot be loaded, never a throw.
    const std::string level = engine::Printable(settings.level);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "cannot load the level '" + level + "': no scene file " + engine::Printable(file) +
                (ec && ec != std::errc::no_such_file_or_directory ? " (" + ec.message() + ")" : "");
        return PlayStatus::BadLevel;
    }
    const std::string resources = (std::filesystem::path(settings.dataRoot) / "resources").string();
    if (!std::filesystem::is_directory(resources, ec)) {
        error = "cannot load the level '" + level + "': no resources folder " + engine::Printable(resources) +
                (ec && ec != std::errc::no_such_file_or_directory ? " (" + ec.message() + ")" : "");
        return PlayStatus::BadLevel;
    }
    engine::ApplicationSettings app;
    app.dataRoot = settings.dataRoot;
    app.startScene = scene;
    app.frameTime = settings.frameTime;
    app.maxFrames = 0;
    app.presented = settings.presented;
    // The cache was cleared above: the level list read since is kept, not read again, unless
    // it reported an error, which the load below then reports where it is caught.
    app.keepLoadedResources = engine::Resources::LoadErrors().empty();

    LoadLog log;
    if (!engine::Application::Begin(app, error)) {
        error = "cannot load the level '" + level + "' (" + engine::Printable(file) + "): " + error;
        return PlayStatus::BadLevel;
    }
    if (!Root(context)) {
        error = "the level '" + level + "' (" + engine::Printable(file) + ") has no level root (ZBGameManager)";
        return PlayStatus::BadLevel;
    }
    // A level that cannot be played as a round is a level that cannot be loaded.
    std::vector<std::string> roundErrors;
    ZBRoundCheck::CheckScene(engine::SceneManager::ActiveScene(), file, roundErrors);
    for (const std::string& e : roundErrors) engine::Log::Error(e);
    int frames = 0;
    const bool setUp =
        roundErrors.empty() && RunUntil([&context] { return RoundSetUp(Root(context)); }, settings, frames);
    if (!log.errors().empty()) {
        const std::vector<std::string>& errors = log.errors();
        error = "cannot load the level '" + level + "': " + engine::Printable(errors.front());
        constexpr size_t kListed = 10;
        for (size_t i = 1; i < errors.size() && i <= kListed; ++i) error += "\n  " + engine::Printable(errors[i]);
        if (errors.size() > kListed + 1) error += "\n  and " + std::to_string(errors.size() - kListed - 1) + " more";
        log.Release(false);
        return PlayStatus::BadLevel;
    }
    log.Release(true);
    if (!setUp) {
        error = "the level '" + level + "' did not set its round up";
        return PlayStatus::Failed;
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
    const ZBAppContext& app = ZBAppContext::Current();
    // A restart first takes the round down, then sets the next one up.
    if (!RunUntil([&app] { return RoundSetUp(Root(app)); }, settings, frames)) {
        error = "the level '" + levelName + "' did not set its round up";
        return false;
    }
    ZBGameManager* gm = Root(app);
    ScriptableLevelData* level = gm->currentLevelData.Get();
    if (level) level->firstMismatch = -1;

    // The script's times count from the set-up.
    std::unique_ptr<CommandRecorder> recorder;
    engine::InputScript::EventFilter filter = settings.scriptFilter;
    if (!settings.writeCommands.empty()) {
        recorder = std::make_unique<CommandRecorder>(app);
        filter = [r = recorder.get(), inner = settings.scriptFilter](engine::InputScript::Event& e) {
            if (inner) inner(e);
            r->OnEvent(e);
        };
    }
    if (script) engine::Application::SetInputScript(*script, ScriptHandler(app, settings.inputScript), filter);
    // Heard from the round's set-up, as a script is fed.
    std::unique_ptr<ZBInputRecorder> inputRecorder;
    if (!settings.recordInput.empty()) inputRecorder = std::make_unique<ZBInputRecorder>();
    if (settings.onRoundSetUp) settings.onRoundSetUp();

    // The limit is the round's simulated time, S exactly: the steps lag the frames by the
    // step the accumulator holds back, and a frame of several steps may pass the limit, so
    // the simulation stops at its last step, as the debug bar's pause does. Frames longer
    // than the capped steps run the simulation slower than the clock; a simulation that
    // stands still (stopped, or a hit pause) gets the stage budget's grace.
    const float step = ZBGlobals::timestep();
    const int limit = static_cast<int>(std::lround(settings.seconds / step));
    // One record group per step, taken as the step ends: the chain is the same under any
    // frame schedule that lands the taps on the same steps.
    gm->afterStep = [gm, level, limit, after = settings.afterStep, r = recorder.get()](const ZBGameManager&,
                                                                                       const ZBStep& step) {
        if (level) ZBPlayReport::PushStep(*gm, step, level->currentChain);
        if (r) r->OnStep(*gm);
        if (after) after();
        if (gm->ticks >= limit && gm->endGameSecuence.IsNull()) gm->simulating = false;
    };

    // A real clock's frames are budgeted in the time they sum to: a person may pause for long.
    double spent = 0.0;
    double scriptClock = 0.0;
    auto runFrame = [&] {
        // As a player who presses the end-game button as soon as it shows.
        if (ZBUIGameplay* hud = settings.endWhenWon ? Hud(gm) : nullptr;
            hud && hud->endGameButtonVisible && !hud->wantsEndGame)
            hud->PressEndGame();
        const float dt = settings.nextFrameTime ? settings.nextFrameTime() : frame;
        spent += dt;
        // As the application's script clock counts it.
        scriptClock += dt > 0.0f && std::isfinite(dt) ? dt : 0.0;
        if (recorder) recorder->OnFrame(scriptClock);
        if (inputRecorder) inputRecorder->OnFrame(scriptClock);
        const bool wasQuitting = engine::Application::IsQuitting();
        engine::Application::RunFrame(dt);
        if (inputRecorder && !wasQuitting && engine::Application::IsQuitting()) inputRecorder->OnQuit();
        gm = Root(app);
    };
    const bool realClock = static_cast<bool>(settings.nextFrameTime);
    const float simulatedPerFrame = std::min(frame, step * static_cast<float>(ZBGameManager::kMaxStepsPerFrame));
    const int budget = static_cast<int>(std::ceil(settings.seconds / simulatedPerFrame)) + 1 +
                       static_cast<int>(std::ceil(kStageBudgetSeconds / frame));
    const double timeBudget = static_cast<double>(settings.seconds) + kStageBudgetSeconds;
    for (int i = 0; (realClock ? spent < timeBudget : i < budget) && gm && gm->gameState != ZBGameState::Ended &&
                    gm->ticks < limit && !engine::Application::IsQuitting();
         ++i)
        runFrame();
    if (gm && gm->gameState != ZBGameState::Ended) {
        // The player leaves, as from the pause menu: the round ends only if they had asked to finish.
        gm->CheckEndGameCondition(true);
        const int leaveFrames = static_cast<int>(std::ceil(kStageBudgetSeconds / frame));
        const double leaveUntil = spent + kStageBudgetSeconds;
        if (!gm->endGameSecuence.IsNull())
            for (int i = 0; (realClock ? spent < leaveUntil : i < leaveFrames) && gm &&
                            gm->gameState != ZBGameState::Ended;
                 ++i)
                runFrame();
    }
    engine::Application::ClearInputScript();
    if (!gm) {
        error = "the level's root is gone";
        return false;
    }
    gm->afterStep = nullptr;
    // As the level's debug view shows it: where this round first left the last one.
    if (level && level->prevChain.Count() > 0)
        level->firstMismatch = HashChain::FirstMismatch(level->currentChain, level->prevChain);
    report = ZBPlayReport::FromRound(*gm, levelName);
    if (recorder && !recorder->Write(settings.writeCommands, levelName, error)) return false;
    if (inputRecorder) {
        // Written before the end screen's frames: the round is over, nothing more counts.
        const bool written = inputRecorder->Write(settings.recordInput, RecordingHeader(settings, levelName), error);
        inputRecorder.reset();
        if (!written) return false;
    }
    if (engine::Application::IsQuitting() && gm->gameState != ZBGameState::Ended) report.reason = "quit";
    if (settings.showAfterEnd && gm->gameState == ZBGameState::Ended) {
        const int showFrames = static_cast<int>(std::ceil(60.0f / frame));
        for (int i = 0; i < showFrames && settings.showAfterEnd() && !engine::Application::IsQuitting(); ++i)
            runFrame();
    }
    return true;
}
