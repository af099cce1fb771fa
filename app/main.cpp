// zb: the game's command-line entry point.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "ai/ZBNavLinkTool.h"
#include "board/ZBTileBaker.h"
#include "presentation/tile_art/ZBLevelConstructorFile.h"
#include "presentation/tile_art/ZBLevelGridFile.h"
#include "presentation/tile_art/ZBTilePathPainter.h"
#include "engine/assets/Resources.h"
#include "engine/app/PlayWindow.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/EventHubFlush.h"
#include "engine/services/EventHubSettings.h"
#include "engine/services/HttpEventHubSender.h"
#include "level/ZBGameManager.h"
#include "pawns/ZBPawnManager.h"
#include "menus/ZBTest.h"
#include "menus/ZBUIFrameRateController.h"
#include "application/ZBHeadlessRun.h"
#include "application/ZBScriptAim.h"
#include "profile/ZBGameAccountsManager.h"
#include "core/ZBSceneManager.h"
#include "services/analytics/ZBAnalytics.h"
#include "services/analytics/ZBEventHubDispatcher.h"

namespace {
// Set once a window has been opened, by RunWindow or OpenPlayWindow, and read by the hook below
// when the leak checker asks at exit. It stays false in a headless process, whose leak check
// therefore runs.
bool drewInAWindow = false;
}  // namespace

// At the exit of a process that drew through the software rasteriser, the leak checker can crash
// reading the thread-local blocks the driver's threads left ("Tracer caught signal 11"), after the
// play ended well. A process that opened a window skips that check; the address checks stay on.
extern "C" int __lsan_is_turned_off() { return drewInAWindow ? 1 : 0; }

namespace {

// One text for two uses: PrintUsage sends it to standard output with exit code 0, and the argument
// errors append it to their message on standard error with exit code 2. An option added to one of
// the parsers below has to be described here by hand.
constexpr const char* kUsage =
    "usage: zb run [--data DIR] [--level PATH] [--seconds S] [--seed N] [--input SCRIPT]\n"
    "       zb run --menu --input SCRIPT [--seconds S] [--data DIR]\n"
    "       zb run --window [--fast] [--input SCRIPT] [--seconds S] [--screenshot FILE@T]... [--data DIR]\n"
    "       zb run --scene PATH [--frames N] [--data DIR] [--seed N] [--input SCRIPT]\n"
    "  run   starts at the start-up scene, goes to the main menu, taps the level's button (default\n"
    "        Tutorial1) on the map and plays the level headless for S seconds (default 5) of\n"
    "        simulated time; with --window, the whole game in a window for a person to play until\n"
    "        it is closed (or S seconds, when given), on the real clock, or with --input on the\n"
    "        virtual clock, the script's times and the screenshots' T counting from the start; with\n"
    "        --scene, loads that one scene and runs it for N frames; with --menu, stays in the main\n"
    "        menu and feeds it the script, its times counted from the opened menu, until its last\n"
    "        event and S seconds (default 5) more; the player's progress is loaded\n"
    "        and saved as the game does it (the save folder or backend of the README's \"Saves and the backend\")\n"
    "usage: zb play LEVEL... [--input SCRIPT]... [--data DIR] [--seconds S] [--end-when-won] [--frame-time F]\n"
    "               [--write-commands FILE] [--test-report NAME]\n"
    "               [--window [--fast] [--screenshot FILE@T]... [--record FILE]]\n"
    "  play  plays one level headless from its scene (LEVEL: a name such as Tutorial1, or a scene\n"
    "        path such as scenes/Levels/Pawns) until its round ends or S simulated seconds\n"
    "        (default 180) have passed, feeding the pointer script SCRIPT, and prints the report;\n"
    "        --end-when-won presses the end-game button as soon as it shows; --frame-time runs\n"
    "        frames of F seconds (default 0.02, one simulation step each); several levels are\n"
    "        played one after another in the one process, the n-th --input going with the n-th\n"
    "        level, and their reports are printed in order, a blank line between two; a play\n"
    "        starts from the default profile and saves nothing; --write-commands (one level)\n"
    "        writes the play's commands to FILE, as a script that plays the round again; --window\n"
    "        shows the play (a person plays it without --input); --record (one level, no --input)\n"
    "        lets a person play it in the window on the virtual clock and writes what they did to\n"
    "        FILE, a script that `zb play LEVEL --input FILE` replays to the same report;\n"
    "        --test-report NAME times each level's play and writes a row of it per level to\n"
    "        Logs/TEST_NAME_<date and time>.csv in the working folder\n"
    "usage: zb bake SCENE [--data DIR]\n"
    "  bake  bakes the tile neighbours and face visibility of a scene and writes them back\n"
    "usage: zb board SCENE [--data DIR]\n"
    "  board  places the blocks of each level grid of a scene (its palette's templates at the\n"
    "         blocks' grid positions, 4 units a cell, turned to their directions) and writes\n"
    "         them into the scene file\n"
    "usage: zb board paint SCENE [--data DIR]\n"
    "  board paint  lays the path art of each path painter of a scene: every cell gets the path\n"
    "         tile of its definitions library that fits its path neighbours, turned to fit, as a\n"
    "         child of the painter, replacing the art an earlier paint laid\n"
    "usage: zb board walls|paths|static|materials SCENE [--data DIR]\n"
    "  board walls|paths|static|materials  runs one batch action of the scene's level builder over\n"
    "         its tiles and groups and writes what it changed into the scene file: walls, the\n"
    "         neighbour records and wall visibility of the plain tiles; paths, the skins of the\n"
    "         skinned ones; static, the builder's static flag on their art and grounds; materials,\n"
    "         its biome's wall and top materials on their projected faces\n"
    "usage: zb navlinks SCENE [--clean] [--data DIR]\n"
    "  navlinks  makes the navigation links that drop from the board's edges to lower ground and\n"
    "        writes them into the scene, replacing those it made before; --clean only removes them\n"
    "usage: zb analytics flush\n"
    "  analytics flush  sends the offline analytics spool to the event hub of the ZB_EVENT_HUB_*\n"
    "        settings (see the README), removing each batch once the hub has taken it and each\n"
    "        record it refuses alone; exits 1 when no hub is configured or the hub could not take\n"
    "        a batch for now, keeping what was not sent\n"
    "usage: zb --help\n";

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// Asking for help counts as success, so the text goes to standard output and the code is 0. The
// parsers return this value directly, which ends the command before anything is loaded.
int PrintUsage() {
    std::fputs(kUsage, stdout);
    return 0;
}

// Exit code 2 marks a command line that cannot be carried out, while 1 is used below for a run
// that started and failed. Scripts that call zb can tell the two apart, so new argument checks
// should return 2 as well.
int BadArgument(const char* arg) {
    std::fprintf(stderr, "zb: bad argument '%s'\n%s", engine::Printable(arg).c_str(), kUsage);
    return 2;
}

// Seconds in (0, max], or [min, max] with a min; decimals allowed.
bool ParseSeconds(std::string_view text, float& out, float max = 3600.0f, float min = 0.0f) {
    // strtof leaves end at the first character it did not use. For "2.5" that is the terminator
    // and the text is accepted; for "2.5s" it is the 's' and the text is refused.
    char* end = nullptr;
    // The copy gives strtof the terminating null that a string_view does not promise.
    const std::string s(text);
    const float value = std::strtof(s.c_str(), &end);
    // Writing the test as !(value > 0) also turns away NaN, for which each comparison is false.
    // With the limits of --frame-time, 0.001 to 1, "0.0005" fails the lower bound and "2" the
    // upper one.
    if (s.empty() || !end || *end != '\0' || !(value > 0.0f) || value < min || value > max) return false;
    // out is written on success alone, so a caller may pass a variable that already holds its
    // default and keep that default when the text is refused.
    out = value;
    return true;
}

// Totals over a whole scene, printed by Run for --scene.
struct SceneCount {
    int objects = 0;
    int components = 0;
};

SceneCount Count(const engine::Scene& scene) {
    SceneCount c;
    // A scene can have several roots, so each tree is walked in turn and the lambda adds to the
    // one shared count.
    for (const auto& root : scene.roots())
        root->VisitDepthFirst(true, [&](const engine::GameObject& go) {
            ++c.objects;
            c.components += static_cast<int>(go.components().size());
            return true;
        });
    return c;
}

// Unlike ParseSeconds this writes out even when it returns false, so callers pass a scratch
// variable and look at it after the result. Base 10 is fixed: "010" gives 10, and "0x10" is
// refused because parsing stops at the 'x'. A number too large for long long is clamped to the
// type's limit, which the range checks on --frames and --seed then reject.
bool ParseInt(std::string_view text, long long& out) {
    char* end = nullptr;
    const std::string s(text);
    out = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0';
}

// After the quit's saves: each of the progress and the device's preferences that the run could
// not keep is said on standard error, naming the file or folder; true when both were kept.
bool ReportUnsaved() {
    // Both checks run whatever the first one finds, so a run that lost its progress and its
    // preferences reports both.
    bool saved = true;
    if (const std::string& unsaved = ZBGameAccountsManager::LastSaveFailure(); !unsaved.empty()) {
        std::fprintf(stderr, "zb: %s\n", unsaved.c_str());
        saved = false;
    }
    if (const std::string prefs = engine::Prefs::LastSaveFailure(); !prefs.empty()) {
        std::fprintf(stderr, "zb: the preferences could not be saved: %s\n", prefs.c_str());
        saved = false;
    }
    return saved;
}

// The whole game in a window: the start-up, the main menu and whatever the player opens from
// it, until the window is closed (or the seconds, when given, have passed).
int RunWindow(engine::ApplicationSettings settings, engine::WindowedPlaySettings windowed, float seconds) {
    // A script decides the clock: with one, frames have the fixed settings.frameTime and the run
    // is repeatable; without one, frame times come from the window as real time passes. Both
    // settings structs are copies, so the changes made here do not reach the caller.
    const bool scripted = !settings.inputScript.empty();
    windowed.realClock = !scripted;
    windowed.window.title = "zb";
    settings.presented = true;
    std::string error;
    // The window is opened before the application begins. If that fails, nothing has been started
    // yet, so this path returns without calling Application::End, unlike the failure of Begin
    // below.
    std::unique_ptr<engine::PlayWindow> play = engine::PlayWindow::Open(windowed, error);
    drewInAWindow = play != nullptr;
    if (!play) {
        std::fprintf(stderr, "zb: %s\n", error.c_str());
        return 1;
    }
    // Replaces whatever start scene the settings carried: a windowed run enters the game at its
    // start-up scene.
    settings.startScene = std::string(ZBSceneManager::SCENE_ID_STARTUP);
    if (!engine::Application::Begin(settings, error)) {
        std::fprintf(stderr, "zb: %s\n", error.c_str());
        engine::Application::End();
        return 1;
    }
    // Screenshots and the script count from the first frame. A script ends with its screenshots
    // taken, else after the seconds (5 unless given): the virtual clock has no person to close it.
    play->StartRoundClock();
    // From here on, seconds <= 0 means no time limit. A script with neither --seconds nor
    // --screenshot gets 5 seconds; a script with screenshots keeps 0 and is ended by the test at
    // the bottom of the loop.
    if (scripted && seconds <= 0.0f && windowed.screenshots.empty()) seconds = 5.0f;
    double clock = 0.0;
    // The loop ends when the window is closed, when the game itself quits, or when a given limit
    // is reached. With a frame time of 0.02 and a limit of 1 second that is about 50 frames.
    while (!play->closed() && !engine::Application::IsQuitting() && (seconds <= 0.0f || clock < seconds)) {
        // The same dt feeds both the game and the limit, so --seconds counts simulated time on the
        // virtual clock and the window's frame times on the real one.
        const float dt = windowed.realClock ? play->NextFrameTime() : settings.frameTime;
        clock += dt;
        engine::Application::RunFrame(dt);
        // Reached with seconds <= 0 in a scripted run only when screenshots were asked for, as the
        // default above covers the other case. It is tested after the frame, so the run stops
        // right after the frame that leaves none pending.
        if (scripted && seconds <= 0.0f && play->pendingScreenshots().empty()) break;
    }
    // Ending the application comes before ReportUnsaved below, which reads the outcome of the
    // saves made at the quit. The window object is still alive here, so its errors and pending
    // screenshots can be read afterwards.
    engine::Application::End();
    for (const std::string& shot : play->errors()) std::fprintf(stderr, "zb: --screenshot %s\n", shot.c_str());
    // A screenshot is still pending when its time T was not reached, for example FILE@10 in a run
    // closed after 4 seconds.
    for (const engine::ScreenshotRequest& shot : play->pendingScreenshots())
        std::fprintf(stderr, "zb: --screenshot %s@%g: the run ended at %.2f s, before that time\n", shot.path.c_str(),
                     shot.seconds, play->roundClock());
    const bool saved = ReportUnsaved();
    // The conditional binds last: the code is 0 only when no screenshot failed, none is left over
    // and the progress and preferences were both kept.
    return play->errors().empty() && play->pendingScreenshots().empty() && saved ? 0 : 1;
}

// Parses the options of "run", checks how they combine, and then takes one of four ways: a window,
// the main menu with a script, the start-up followed by a level, or a single scene for a number of
// frames. The order of those tests matters, since --window is looked at first and an empty start
// scene is what selects the level.
int Run(int argc, char** argv) {
    engine::ApplicationSettings settings;
    settings.presented = false;  // nothing is drawn or heard until a window opens for it
#ifdef ZB_DATA_DIR
    settings.dataRoot = ZB_DATA_DIR;
#endif
    // The first level a player meets; the fixture levels are off the map.
    std::string level = "Tutorial1";
    // The default for the headless ways. A window takes this value only if --seconds was typed,
    // which is why secondsGiven is kept beside it: a typed 5 and the default 5 look the same here.
    float seconds = 5.0f;
    bool window = false, secondsGiven = false, menu = false;
    engine::WindowedPlaySettings windowed;
    // Index 0 is the program and 1 the command, so options start at 2.
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that needs a value tests this in its own condition. When it is the last word,
        // or its value does not parse, no branch matches and the option falls through to
        // BadArgument, which names the option: "--seconds 0" is reported as '--seconds'.
        const bool hasValue = i + 1 < argc;
        long long number = 0;
        if (IsHelp(arg)) return PrintUsage();
        if (arg == "--window") window = true;
        else if (arg == "--menu") menu = true;
        else if (arg == "--fast") windowed.fast = true;
        else if (arg == "--screenshot" && hasValue) {
            engine::ScreenshotRequest shot;
            // The index moves on before the parse, so argv[i] in the message is the FILE@T text
            // and not the option's name.
            if (std::string why; !engine::ScreenshotRequest::Parse(argv[++i], shot, why)) {
                std::fprintf(stderr, "zb: bad argument '--screenshot %s': %s\n%s", engine::Printable(argv[i]).c_str(),
                             why.c_str(), kUsage);
                return 2;
            }
            windowed.screenshots.push_back(shot);
        }
        else if (arg == "--data" && hasValue) settings.dataRoot = argv[++i];
        else if (arg == "--scene" && hasValue) settings.startScene = argv[++i];
        else if (arg == "--level" && hasValue) level = argv[++i];
        else if (arg == "--seconds" && hasValue && ParseSeconds(argv[i + 1], seconds)) ++i, secondsGiven = true;
        else if (arg == "--input" && hasValue) settings.inputScript = argv[++i];
        else if (arg == "--frames" && hasValue && ParseInt(argv[i + 1], number) && number > 0 && number < 100000000)
            settings.maxFrames = static_cast<int>(number), ++i;
        else if (arg == "--seed" && hasValue && ParseInt(argv[i + 1], number) && number >= 0 && number <= 0xffffffffLL)
            settings.randomSeed = static_cast<uint32_t>(number), ++i;
        else return BadArgument(argv[i]);
    }

    std::string error;
    // A script that cannot be read is a bad argument, as for a play.
    if (engine::InputScript script; !settings.inputScript.empty() && !script.LoadFile(settings.inputScript, error)) {
        // rfind with position 0 is a test for "starts with". When the message opens with the path
        // as it was typed, that part is swapped for its printable form and the rest of the message
        // is kept.
        if (error.rfind(settings.inputScript, 0) == 0)
            error = engine::Printable(settings.inputScript) + error.substr(settings.inputScript.size());
        std::fprintf(stderr, "zb: %s\n", error.c_str());
        return 2;
    }
    // These two options have no meaning without a window and are refused instead of being ignored.
    // When both are present the message names --fast.
    if (!window && (windowed.fast || !windowed.screenshots.empty())) {
        std::fprintf(stderr, "zb: bad argument '%s': needs --window\n%s", windowed.fast ? "--fast" : "--screenshot",
                     kUsage);
        return 2;
    }
    // A limit of 0 tells RunWindow to go on until the window is closed or, for a script, to choose
    // its own end.
    if (window) return RunWindow(settings, windowed, secondsGiven ? seconds : 0.0f);
    if (menu) {
        // The menu way always begins at the start-up scene and is driven by the script, so a
        // missing script or a start scene of the user's own makes the request contradictory.
        if (settings.inputScript.empty() || !settings.startScene.empty()) {
            std::fprintf(stderr, "zb: --menu needs --input and no --scene\n%s", kUsage);
            return 2;
        }
        ZBHeadlessRun::Report report;
        const bool ok = ZBHeadlessRun::StartUpToMenuScript(settings, settings.inputScript, seconds, report, error);
        // End is called before the result is looked at, so success and failure both shut the
        // application down. report and error are locals and can still be read after it.
        engine::Application::End();
        if (!ok) {
            std::fprintf(stderr, "zb: %s\n", error.c_str());
            return 1;
        }
        std::printf("start-up: main menu after %d frames\n", report.startUpFrames);
        std::printf("profile: player %s, %zu levels won\n", report.playerId.c_str(), report.levelsWonAtStart.size());
        std::printf("main menu: played %s and %g s more\n", settings.inputScript.c_str(), seconds);
        // The report has been printed by now; progress or preferences that could not be saved
        // still turn the exit code into 1.
        return ReportUnsaved() ? 0 : 1;
    }
    // Without --scene the run goes through the start-up and the main menu to the chosen level.
    // ZBHeadlessRun fills the report along the way, and the printing waits until the application
    // has ended.
    if (settings.startScene.empty()) {
        ZBHeadlessRun::Report report;
        const bool ok = ZBHeadlessRun::StartUpToLevel(settings, level, seconds, report, error);
        engine::Application::End();
        if (!ok) {
            std::fprintf(stderr, "zb: %s\n", error.c_str());
            return 1;
        }
        std::printf("start-up: main menu after %d frames\n", report.startUpFrames);
        std::string won;
        // The separator goes in front of each name but the first, so two names A and B become "A,
        // B" and an empty list stays empty, which also drops the colon from the line below.
        for (const std::string& name : report.levelsWonAtStart) won += (won.empty() ? "" : ", ") + name;
        std::printf("profile: player %s, %zu levels won%s%s\n", report.playerId.c_str(), report.levelsWonAtStart.size(),
                    won.empty() ? "" : ": ", won.c_str());
        if (!report.pressedButton.empty())
            std::printf("main menu: tapped '%s' on the map at (%.0f, %.0f)\n", report.pressedButton.c_str(),
                        report.pressedAt.x, report.pressedAt.y);
        std::printf("level: %s set up after %d frames\n", report.levelScene.c_str(), report.levelLoadFrames);
        std::printf("after %g s: state %s, %d steps, round time %.2f s, level time %.2f s\n", seconds,
                    ZBHeadlessRun::StateName(report.state), report.ticks, report.roundTime, report.levelTime);
        return ReportUnsaved() ? 0 : 1;
    }
    // The remaining way, a single scene: no menu and no level set-up, just Begin with the given
    // start scene and a fixed number of frames.
    if (!engine::Application::Begin(settings, error)) {
        std::fprintf(stderr, "zb: %s\n", error.c_str());
        engine::Application::End();
        return 1;
    }
    // Counted before the first frame runs, because objects may be created or destroyed from then
    // on; the printed line says "at load".
    const SceneCount loaded = Count(engine::SceneManager::ActiveScene());
    const int frames = engine::Application::RunFrames(settings.maxFrames);
    // The active scene can differ from the one that was started if a frame loaded another. The
    // path is copied into a string while the application is still running, so End cannot take it
    // away.
    const std::string scene = engine::SceneManager::ActiveScenePath();
    std::printf("scene: %s (%d objects, %d components at load)\n", settings.startScene.c_str(), loaded.objects,
                loaded.components);
    std::printf("frames: %d of %.4f s, %.2f s simulated\n", frames, settings.frameTime,
                engine::Time::RealtimeSinceStartup());
    std::printf("active scene at the end: %s\n", scene.c_str());
    engine::Application::End();
    return ReportUnsaved() ? 0 : 1;
}

}  // namespace

// A play must replay alike on every machine: it reads and writes no device preferences of
// the user's, only a fresh folder that it removes again. A killed play cannot remove its
// own, so each play first removes those whose play has gone.
// A sanitized build tears everything down before it exits, so that its leak check reads a clean heap.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kExitWithoutTeardown = false;
#else
// Play and main both depend on this constant and have to agree: when it is true, Play may finish
// its last level with EndForExit and main then leaves through std::_Exit; when false, Play uses
// the full End and main returns normally.
constexpr bool kExitWithoutTeardown = true;
#endif

// Holds the preferences folder for as long as the object lives. Play creates one for the whole
// command, so several levels played in one process share the same folder.
class ScopedPlayPrefs {
public:
    // Used both to name the folder and to recognise the folders of other plays, so the two cannot
    // drift apart. Process 812 gets "zb_play_prefs_812".
    static constexpr const char* kPrefix = "zb_play_prefs_";

    ScopedPlayPrefs() {
        // The error_code overloads are used throughout this class so that a filesystem problem
        // does not throw.
        std::error_code ec;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
        RemoveStale(temp);
        dir_ = temp / (kPrefix + std::to_string(::getpid()));
        // RemoveStale skips this process's own number, so a folder left by an earlier process that
        // had the same number is cleared here. The play then starts from an empty folder.
        std::filesystem::remove_all(dir_, ec);
        std::filesystem::create_directories(dir_, ec);
        // Removed at exit: its saves need not reach the disk.
        engine::Prefs::SetDirectory(dir_.string(), engine::Prefs::Durability::Scratch);
        // The first-run quality check belongs to a device, not to a level's play.
        ZBUIFrameRateController::MarkQualityCheckDone();
    }
    ~ScopedPlayPrefs() {
        // The preferences are pointed away from the folder before it is deleted, so they no longer
        // refer to a directory that is gone.
        engine::Prefs::SetDirectory("");
        std::error_code ec;
        // A destructor must not let an exception out, which would terminate the program, hence the
        // overload that takes an error code.
        std::filesystem::remove_all(dir_, ec);
    }
    // A copy would share the same folder, and the first of the two to be destroyed would delete it
    // under the other.
    ScopedPlayPrefs(const ScopedPlayPrefs&) = delete;
    ScopedPlayPrefs& operator=(const ScopedPlayPrefs&) = delete;

private:
    // A folder is stale when no process has its number any more (and it is a minute old, as a
    // number seen from another process namespace may look free), or when it is a day old.
    static void RemoveStale(const std::filesystem::path& temp) {
        std::error_code ec;
        // Taken from the clock that last_write_time uses, so that the two can be subtracted to
        // give an age.
        const auto now = std::filesystem::file_time_type::clock::now();
        // ec belongs to the iteration alone: failing to open the temporary directory or to step to
        // the next entry ends the loop quietly.
        for (std::filesystem::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.rfind(kPrefix, 0) != 0) continue;
            long long pid = 0;
            // Each entry has error codes of its own. Putting its failures into ec would stop the
            // whole sweep at the first folder that cannot be read or removed.
            std::error_code typeError;
            // What follows the prefix has to be a whole positive number: "zb_play_prefs_812" gives
            // 812, while "zb_play_prefs_old" is left alone. Zero and negative numbers are excluded
            // because kill would take them as process groups instead of a single process.
            if (!ParseInt(std::string_view(name).substr(std::string_view(kPrefix).size()), pid) || pid <= 0 ||
                pid == ::getpid() || !it->is_directory(typeError))
                continue;
            std::error_code timeError;
            const auto written = std::filesystem::last_write_time(it->path(), timeError);
            // Without a time there is no age to judge by, so the folder is left. This can happen
            // when another play removes it in the same moment.
            if (timeError) continue;
            const auto age = now - written;
            // Signal 0 delivers nothing and only asks whether the process could be signalled. A
            // failure with EPERM means that it exists but belongs to someone else, so ESRCH alone
            // counts as gone.
            const bool gone = ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
            // With its process gone, a folder 30 seconds old stays and one 5 minutes old is
            // removed. With a live process under that number, a folder of 5 minutes stays and one
            // of 25 hours is removed, since the number may have been given to an unrelated
            // process.
            if ((gone && age > std::chrono::minutes(1)) || age > std::chrono::hours(24)) {
                std::error_code removeError;
                std::filesystem::remove_all(it->path(), removeError);
            }
        }
    }

    // Set by the constructor and removed again by the destructor.
    std::filesystem::path dir_;
};

// After a windowed round: every screenshot written, or exit 1 naming those that were not.
bool FinishScreenshots(const engine::PlayWindow& play) {
    // Two kinds of failure are listed: the errors the window collected, and the screenshots whose
    // time lay beyond the end of the round.
    for (const std::string& error : play.errors()) std::fprintf(stderr, "zb: --screenshot %s\n", error.c_str());
    for (const engine::ScreenshotRequest& shot : play.pendingScreenshots())
        std::fprintf(stderr, "zb: --screenshot %s@%g: the round ended at %.2f s, before that time\n",
                     shot.path.c_str(), shot.seconds, play.roundClock());
    return play.errors().empty() && play.pendingScreenshots().empty();
}

// The window a play is shown in, its clock and its panels hooked into the play's settings.
std::unique_ptr<engine::PlayWindow> OpenPlayWindow(engine::WindowedPlaySettings windowed, bool scripted,
                                                     bool secondsGiven, const std::string& level,
                                                     ZBHeadlessRun::PlaySettings& settings, std::string& error) {
    // Without a script a person plays, on the real clock and for as long as they like; a
    // recorded play goes on the virtual clock, at the script's frames, within the play's limit.
    const bool recording = !settings.recordInput.empty();
    windowed.recording = recording;
    // Three cases: neither script nor recording uses the real clock, a script uses the virtual
    // one, and a recording uses the virtual one although a person is playing, so that its frames
    // can be replayed.
    windowed.realClock = !scripted && !recording;
    windowed.window.title = "zb \u2014 " + level;
    std::unique_ptr<engine::PlayWindow> play = engine::PlayWindow::Open(windowed, error);
    // On failure the caller's settings have not been touched and drewInAWindow is still false.
    if (!play) return nullptr;
    drewInAWindow = true;
    settings.presented = true;
    // The hooks below borrow the window through a plain pointer while the caller receives the
    // ownership. The returned window must therefore outlive each play that uses these settings.
    engine::PlayWindow* shown = play.get();
    if (windowed.realClock) {
        // Replaces the play's own default limit with an hour, the same as the upper bound of
        // ParseSeconds. A limit typed by the user is kept.
        if (!secondsGiven) settings.seconds = 3600.0f;
        // Set for the real clock only; a scripted or recorded play keeps the fixed frame time of
        // its settings.
        settings.nextFrameTime = [shown] { return shown->NextFrameTime(); };
    }
    // The round clock starts when the round is set up, so the time spent loading does not count
    // towards a screenshot's T.
    settings.onRoundSetUp = [shown] { shown->StartRoundClock(); };
    // Answers true while the window is open and screenshots are outstanding, so one timed after
    // the round's end can still be taken. Closing the window makes it false.
    settings.showAfterEnd = [shown] { return !shown->closed() && !shown->pendingScreenshots().empty(); };
    return play;
}

// A level's play as a timed test run: its checkpoints as the play reaches them.
ZBHeadlessRun::PlaySettings TimedRun(const ZBHeadlessRun::PlaySettings& settings) {
    // The run has to be started before currentRow is used, because the category belongs to the row
    // of this level.
    ZBTest::StartRun(settings.level);
    ZBTest::currentRow().category = "play";
    // The hooks are wrapped on a copy. Play calls this once per level with its unwrapped settings,
    // so the wrappers do not pile up from one level to the next.
    ZBHeadlessRun::PlaySettings timed = settings;
    // Loaded: the round is set up. No dialog is timed: DialogFinished stays 0.
    timed.onRoundSetUp = [inner = settings.onRoundSetUp] {
        // The checkpoint is taken before the wrapped hook, so the hook's own work falls after it.
        // inner can be empty, as in a play without a window, and is tested for that.
        ZBTest::Checkpoint(ZBTestCheckpoint::LoadLevel);
        if (inner) inner();
    };
    // started and spawned live inside the lambda, which must be mutable to change them. They make
    // each checkpoint fire once although the conditions stay true on later steps, and each level
    // gets fresh ones from its own call of TimedRun.
    timed.afterStep = [inner = settings.afterStep, started = false, spawned = false]() mutable {
        const ZBGameManager* gm = ZBGameManager::Instance();
        // Either manager may be missing at a given step, in which case the matching checkpoint
        // just waits for a later one.
        const ZBPawnManager* pawns = gm ? gm->pawnManager.Get() : nullptr;
        if (!started && gm && gm->gameState == ZBGameState::Running) {
            started = true;
            ZBTest::Checkpoint(ZBTestCheckpoint::StartRound);
        }
        if (!spawned && pawns && pawns->numPawns > 0) {
            spawned = true;
            ZBTest::Checkpoint(ZBTestCheckpoint::FirstSpawn);
        }
        if (inner) inner();
    };
    return timed;
}

// Closes the row that TimedRun opened. Play calls it after the application has ended, so the
// figures come from the report and not from live game objects.
void EndTimedRun(const ZBPlayReport& report, bool played) {
    ZBTest::Checkpoint(ZBTestCheckpoint::RunFinished);
    ZBTestRow& row = ZBTest::currentRow();
    // A play that did not get through is entered as unsuccessful, whatever its report holds.
    row.success = played && report.won;
    row.totalGameTime = report.roundTime;
    row.totalUnitsAtGoal = report.pawnsAtGoal;
    ZBTest::EndRun();
}

// Parses and checks the whole command line first, then sets up the preferences folder and the
// window, and then plays the levels in order with one settings object. The first level that fails
// ends the command, and the levels after it are not played.
int Play(int argc, char** argv) {
    ZBHeadlessRun::PlaySettings settings;
    settings.presented = false;  // until a window is opened for it
#ifdef ZB_DATA_DIR
    settings.dataRoot = ZB_DATA_DIR;
#endif
    // levels and scripts run in parallel: script n belongs to level n. A bare word on the command
    // line is a level, and --input may stand anywhere between them, since only the order within
    // each list counts.
    std::vector<std::string> levels;
    std::vector<std::string> scripts;
    bool window = false, secondsGiven = false;
    engine::WindowedPlaySettings windowed;
    std::string aimLog, aimFrom, aimOut, testReport;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (IsHelp(arg)) return PrintUsage();
        if (arg == "--data" && hasValue) settings.dataRoot = argv[++i];
        else if (arg == "--input" && hasValue) scripts.emplace_back(argv[++i]);
        else if (arg == "--seconds" && hasValue && ParseSeconds(argv[i + 1], settings.seconds)) ++i, secondsGiven = true;
        else if (arg == "--window") window = true;
        else if (arg == "--fast") windowed.fast = true;
        else if (arg == "--screenshot" && hasValue) {
            engine::ScreenshotRequest shot;
            if (std::string error; !engine::ScreenshotRequest::Parse(argv[++i], shot, error)) {
                std::fprintf(stderr, "zb: bad argument '--screenshot %s': %s\n%s", engine::Printable(argv[i]).c_str(),
                             error.c_str(), kUsage);
                return 2;
            }
            windowed.screenshots.push_back(shot);
        }
        else if (arg == "--frame-time" && hasValue && ParseSeconds(argv[i + 1], settings.frameTime, 1.0f, 0.001f)) ++i;
        else if (arg == "--end-when-won") settings.endWhenWon = true;
        else if (arg == "--write-commands" && hasValue) settings.writeCommands = argv[++i];
        else if (arg == "--record" && hasValue) settings.recordInput = argv[++i];
        else if (arg == "--test-report" && hasValue) testReport = argv[++i];
        // Developer options, not in the usage: re-aiming recorded scripts for a new camera.
        else if (arg == "--aim-log" && hasValue) aimLog = argv[++i];
        else if (arg == "--aim-from" && hasValue) aimFrom = argv[++i];
        else if (arg == "--aim-out" && hasValue) aimOut = argv[++i];
        else if (!arg.empty() && arg.substr(0, 1) != "-") levels.emplace_back(argv[i]);
        else return BadArgument(argv[i]);
    }
    // A level is required here, unlike in "run", which has a default one.
    if (levels.empty()) {
        std::fprintf(stderr, "zb: play needs a level\n%s", kUsage);
        return 2;
    }
    // Either no scripts at all or exactly one per level. Two levels with one script are refused,
    // since nothing says which of them should go without.
    if (!scripts.empty() && scripts.size() != levels.size()) {
        std::fprintf(stderr, "zb: play needs one --input for each level (%zu levels, %zu scripts)\n%s", levels.size(),
                     scripts.size(), kUsage);
        return 2;
    }
    if (!window && (windowed.fast || !windowed.screenshots.empty())) {
        std::fprintf(stderr, "zb: bad argument '%s': needs --window\n%s", windowed.fast ? "--fast" : "--screenshot",
                     kUsage);
        return 2;
    }
    // The option names one file, and a second level would have to write its commands to that same
    // file.
    if (!settings.writeCommands.empty() && levels.size() > 1) {
        std::fprintf(stderr, "zb: bad argument '--write-commands': takes a single level\n%s", kUsage);
        return 2;
    }
    // Recording needs a window to take the input from, a single level for the single file, and no
    // script that would compete with the person playing.
    if (!settings.recordInput.empty() && (!window || levels.size() > 1 || !scripts.empty())) {
        std::fprintf(stderr, "zb: bad argument '--record': takes a single level played in the --window, without --input\n%s",
                     kUsage);
        return 2;
    }
    // A screenshot's time counts from the start of a round, so with several levels it would not
    // say which round is meant.
    if (!windowed.screenshots.empty() && levels.size() > 1) {
        std::fprintf(stderr, "zb: bad argument '--screenshot': takes a single level\n%s", kUsage);
        return 2;
    }
    // Every script is read before the first level plays, so a bad one plays nothing.
    for (const std::string& script : scripts)
        if (std::string error; !ZBHeadlessRun::CheckScript(script, error)) {
            std::fprintf(stderr, "zb: %s\n", error.c_str());
            return 2;
        }
    // Both are declared outside the loop because ZBScriptAim receives them together with the
    // settings before the play, and they are read once the level has been played.
    std::vector<ZBScriptAim::Point> aimPoints;
    std::map<int, engine::Vector2> aimed;
    if (!aimLog.empty() || !aimFrom.empty()) {
        if (levels.size() != 1 || scripts.size() != 1 || window || (!aimFrom.empty() && aimOut.empty())) {
            std::fprintf(stderr, "zb: --aim-log and --aim-from take one level and its --input; --aim-from needs --aim-out\n");
            return 2;
        }
        if (!aimLog.empty()) ZBScriptAim::Record(settings, aimPoints);
        if (!aimFrom.empty()) {
            if (std::string error; !ZBScriptAim::Load(aimFrom, aimPoints, error)) {
                std::fprintf(stderr, "zb: %s\n", error.c_str());
                return 2;
            }
            ZBScriptAim::Aim(settings, aimPoints, aimed);
        }
    }
    // Made after the argument checks, so a usage error creates no folder. It is declared before
    // the window, and locals are destroyed in reverse order, so the folder outlives the window.
    const ScopedPlayPrefs prefs;
    std::unique_ptr<engine::PlayWindow> play;
    if (window) {
        std::string error;
        play = OpenPlayWindow(windowed, !scripts.empty(), secondsGiven, levels.front(), settings, error);
        if (!play) {
            std::fprintf(stderr, "zb: %s\n", error.c_str());
            return 1;
        }
    }
    // Has to come before the first TimedRun, which opens a row for its level.
    if (!testReport.empty()) ZBTest::Setup(testReport);
    for (size_t n = 0; n < levels.size(); ++n) {
        // Only the level and the script change from one round to the next. The other options and
        // the window's hooks carry over.
        settings.level = levels[n];
        settings.inputScript = scripts.empty() ? std::string() : scripts[n];
        if (play) play->SetTitle("zb \u2014 " + levels[n]);
        ZBPlayReport report;
        std::string error;
        // With a test report this is a wrapped copy made for this level; without one it is a plain
        // copy.
        const ZBHeadlessRun::PlaySettings timed = testReport.empty() ? settings : TimedRun(settings);
        const ZBHeadlessRun::PlayStatus status = ZBHeadlessRun::Play(timed, report, error);
        // The last headless play leaves its scenes to the process's exit (main), which frees them
        // at once; a window and a test report end as a run does.
        if (kExitWithoutTeardown && n + 1 == levels.size() && !play && testReport.empty())
            engine::Application::EndForExit();
        else
            engine::Application::End();
        // Runs before any of the returns below, so the row opened for this level is closed for a
        // failed play too.
        if (!testReport.empty()) EndTimedRun(report, status == ZBHeadlessRun::PlayStatus::Played);
        if (play && play->closed() && status != ZBHeadlessRun::PlayStatus::Played) return 0;  // closed while loading
        switch (status) {
            case ZBHeadlessRun::PlayStatus::Played:
                // The blank line between two reports goes in front of each report but the first,
                // so the output does not end with a spare one.
                std::fputs((n > 0 ? "\n" + report.ToText() : report.ToText()).c_str(), stdout);
                if (std::string error; (!aimLog.empty() && !ZBScriptAim::Save(aimLog, aimPoints, error)) ||
                                       (!aimOut.empty() && !ZBScriptAim::WriteScript(scripts[n], aimOut, aimed, error))) {
                    std::fprintf(stderr, "zb: %s\n", error.c_str());
                    return 1;
                }
                // Tested before the closed window below: someone who closes it while screenshots
                // are still due gets exit code 1, not 0.
                if (play && !FinishScreenshots(*play)) return 1;
                // Closing the window ends the whole command as a success, leaving any further
                // levels unplayed.
                if (play && play->closed()) return 0;
                // Inside the switch, continue goes on to the next level of the enclosing loop,
                // while the break of the failing cases leads to the error message after the
                // switch.
                continue;
            // A bad script is a usage error and so returns 2; a bad level or a failed play returns
            // 1.
            case ZBHeadlessRun::PlayStatus::BadScript: std::fprintf(stderr, "zb: %s\n", error.c_str()); return 2;
            case ZBHeadlessRun::PlayStatus::BadLevel:
            case ZBHeadlessRun::PlayStatus::Failed: break;
        }
        std::fprintf(stderr, "zb: %s\n", error.c_str());
        return 1;
    }
    // Reached only when all levels were played, so a run that stopped early writes no report file.
    if (std::string error; !testReport.empty() && !ZBTest::ReportTo("Logs", error)) {
        std::fprintf(stderr, "zb: --test-report: %s\n", error.c_str());
        return 1;
    }
    if (!testReport.empty()) std::printf("\ntest report: %s\n", ZBTest::lastReportPath.c_str());
    return 0;
}

// The scene tools share their arguments: one scene, --data, and a flag of the tool's own.
struct SceneToolArgs {
    std::string dataRoot;
    std::string scene;
    // Set when the tool's own option was present, such as --clean for navlinks. It stays false for
    // a tool that passes no flag name.
    bool flag = false;
};

// Fills args; returns -1 when the tool may run, else the exit code.
int ParseSceneToolArgs(int argc, char** argv, const char* tool, const char* flagName, SceneToolArgs& args) {
#ifdef ZB_DATA_DIR
    args.dataRoot = ZB_DATA_DIR;
#endif
    // Expects the scene and options from index 2 on. A tool with a subcommand shifts argv by one
    // before calling, so that its subcommand takes the place of the command at index 1.
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Help returns 0, which callers must also treat as "stop here"; that is why they test for
        // code >= 0 and not for a non-zero code.
        if (IsHelp(arg)) return PrintUsage();
        // The first word without a dash becomes the scene. A second one matches no branch and is
        // reported, as are an unknown option and a --data without its value.
        if (arg == "--data" && i + 1 < argc) args.dataRoot = argv[++i];
        else if (flagName && arg == flagName) args.flag = true;
        else if (args.scene.empty() && arg.substr(0, 1) != "-") args.scene = argv[i];
        else return BadArgument(argv[i]);
    }
    if (args.scene.empty()) {
        std::fprintf(stderr, "zb: %s needs a scene\n%s", tool, kUsage);
        return 2;
    }
    // Set as the last step, once the arguments have passed, and before the tool opens its scene
    // file.
    engine::Resources::SetDataRoot(args.dataRoot);
    return -1;
}

// Common ending of the scene tools. A message does not by itself mean failure: with ok true it
// goes to standard error as a note, and the done line and exit code 0 still follow. done is built
// by the caller beforehand and is dropped on failure.
int FinishSceneTool(bool ok, const std::string& message, const std::string& done) {
    // Clears the scene manager before anything is printed, whether or not the tool succeeded.
    engine::SceneManager::Reset();
    if (!message.empty()) std::fprintf(stderr, "zb: %s\n", message.c_str());
    if (ok) std::printf("%s\n", done.c_str());
    return ok ? 0 : 1;
}

int Bake(int argc, char** argv) {
    SceneToolArgs args;
    if (const int code = ParseSceneToolArgs(argc, argv, "bake", nullptr, args); code >= 0) return code;
    std::string message;
    const bool ok = ZBTileBaker::BakeSceneFile(args.scene, message);
    return FinishSceneTool(ok, message, "baked " + args.scene);
}

int Board(int argc, char** argv) {
    // Subcommands are recognised before scenes, so the plain word "paint" is not taken as a scene
    // name here.
    if (argc >= 3 && std::string_view(argv[2]) == "paint") {
        SceneToolArgs args;
        // For "zb board paint S" argc goes from 4 to 3 and the shifted argv holds board, paint, S.
        // The scene is then at index 2, where the parser begins.
        if (const int code = ParseSceneToolArgs(argc - 1, argv + 1, "board paint", nullptr, args); code >= 0) return code;
        std::string message;
        int painted = 0;
        const bool ok = ZBTilePathPainter::PaintSceneFile(args.scene, painted, message);
        return FinishSceneTool(ok, message, "painted " + std::to_string(painted) + " path tiles in " + args.scene);
    }
    // Parse both recognises the word and fills action, which is used only when it succeeds. If the
    // word is not an action, control drops to the plain board command and the word is read as its
    // scene.
    if (ZBLevelConstructorFile::Action action; argc >= 3 && ZBLevelConstructorFile::Parse(argv[2], action)) {
        // Kept as a named string because the parser receives a pointer into it, and the closing
        // message uses it again.
        const std::string tool = std::string("board ") + argv[2];
        SceneToolArgs args;
        if (const int code = ParseSceneToolArgs(argc - 1, argv + 1, tool.c_str(), nullptr, args); code >= 0) return code;
        std::string message;
        const bool ok = ZBLevelConstructorFile::RunOnSceneFile(args.scene, action, message);
        return FinishSceneTool(ok, message, tool + ": wrote " + args.scene);
    }
    // The plain form needs no shift, since its scene already stands at index 2.
    SceneToolArgs args;
    if (const int code = ParseSceneToolArgs(argc, argv, "board", nullptr, args); code >= 0) return code;
    std::string message;
    int placed = 0;
    const bool ok = ZBLevelGridFile::BuildBoardFile(args.scene, placed, message);
    return FinishSceneTool(ok, message, "placed " + std::to_string(placed) + " blocks in " + args.scene);
}

int NavLinks(int argc, char** argv) {
    SceneToolArgs args;
    if (const int code = ParseSceneToolArgs(argc, argv, "navlinks", "--clean", args); code >= 0) return code;
    std::string message;
    // Filled by whichever of the two tools runs, so it counts removed links with --clean and
    // written ones without; the closing message chooses its wording by the same flag.
    int count = 0;
    const bool ok = args.flag ? ZBNavLinkTool::CleanSceneFile(args.scene, count, message)
                              : ZBNavLinkTool::GenerateSceneFile(args.scene, count, message);
    const std::string n = std::to_string(count);
    return FinishSceneTool(ok, message,
                           args.flag ? "removed " + n + " links from " + args.scene
                                     : "wrote " + n + " links into " + args.scene);
}

int Analytics(int argc, char** argv) {
    if (argc >= 3 && IsHelp(argv[2])) return PrintUsage();
    // Exactly one word, "flush", may follow. The message names the last argument given: "zb
    // analytics" reports 'analytics', and "zb analytics flush now" reports 'now'.
    if (argc != 3 || std::string_view(argv[2]) != "flush") return BadArgument(argc >= 3 ? argv[argc - 1] : argv[1]);
    const engine::EventHubSettings settings = engine::EventHubSettings::FromEnvironment();
    // Opened before the check for a configured hub, so that the error message can say how many
    // records are waiting.
    engine::EventSpool spool(settings.spoolPath, settings.spoolMaxBytes);
    if (!settings.Configured()) {
        size_t unreadable = 0;
        // Without a hub the spool is only read to be counted, and its records stay for a later
        // flush.
        const size_t records = spool.Read(&unreadable).size();
        std::fprintf(stderr,
                     "zb: no event hub is configured (set ZB_EVENT_HUB_NAMESPACE, ZB_EVENT_HUB_NAME and "
                     "ZB_EVENT_HUB_KEY); %zu records stay in %s (and %zu unreadable lines, dropped by a flush)\n",
                     records, settings.spoolPath.c_str(), unreadable);
        return 1;
    }
    engine::HttpEventHubSender sender(settings);
    // The summary below is printed even if the flush stopped half-way, since batches the hub had
    // already taken are counted as sent.
    const engine::EventHubFlushReport report = engine::FlushEventSpool(spool, sender);
    std::printf(
        "sent %zu records in %zu batches to %s; dropped %zu (%zu refused as malformed, %zu too large, "
        "%zu unreadable lines); %zu kept in %s\n",
        report.sent, report.batches, settings.Describe().c_str(), report.dropped, report.droppedMalformed,
        report.droppedTooLarge, report.droppedUnreadable, report.kept, settings.spoolPath.c_str());
    // A stop leaves the unsent records in the spool, so the command can be run again later; the
    // exit code 1 tells a calling script to do so.
    if (!report.error.empty()) {
        std::fprintf(stderr, "zb: analytics flush stopped: %s; the %zu records kept go with the next flush\n",
                     report.error.c_str(), report.kept);
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    // With no command argv[1] is a null pointer, from which a string_view must not be built, so an
    // empty view stands in for it.
    const std::string_view command = argc >= 2 ? std::string_view(argv[1]) : std::string_view();
    // The game's analytics go to the event hub the environment names, or to the offline spool.
    ZBAnalytics::SetDispatcherFactory(&ZBEventHubDispatcher::FromEnvironment);
    if (command == "run") return Run(argc, argv);
    if (command == "play") {
        // A play's heap grows to megabytes in its first frames: grow the break a few megabytes at
        // a time, not the default 128 KB, which took some thirty calls into the system a play.
        // Untouched pages stay unmapped, so the resident set is the same.
        ::mallopt(M_TOP_PAD, 4 << 20);
        // Play returns before the process is left, so its locals, among them the preferences
        // folder and the window, have been cleaned up by the time std::_Exit is reached.
        const int code = Play(argc, argv);
        // The sanitized build returns normally, so that static destructors and the leak check run.
        if (!kExitWithoutTeardown) return code;
        // What a play left standing is freed with the process: no destructor writes anything.
        std::fflush(nullptr);
        std::_Exit(code);
    }
    if (command == "bake") return Bake(argc, argv);
    if (command == "board") return Board(argc, argv);
    if (command == "navlinks") return NavLinks(argc, argv);
    if (command == "analytics") return Analytics(argc, argv);
    // A bare "zb" counts as a request for help and exits with 0. The test also guards the lines
    // after it, which use argv[1].
    if (argc < 2 || IsHelp(command)) return PrintUsage();
    std::fprintf(stderr, "zb: unknown command '%s'\n%s", engine::Printable(argv[1]).c_str(), kUsage);
    return 2;
}
