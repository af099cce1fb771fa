#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "core/ZBRoundState.h"
#include "level/ZBPlayReport.h"

// The game's headless main jobs: the start-up scene, the main menu, then a level played on
// the virtual clock for a while (`zb run`); or one level played to the end of its round
// from a pointer script (`zb play`).
class ZBHeadlessRun {
public:
    struct Report {
        int startUpFrames = 0;   // frames until the main menu was active
        std::string playerId;    // who the start-up logged in
        std::vector<std::string> levelsWonAtStart;  // completed in the profile the start-up loaded
        int menuFrames = 0;      // frames from the main menu's scene to its opening being done
        std::string pressedButton;  // the map's button the run pressed; empty when the level is not listed
        engine::Vector2 pressedAt;  // where, in screen pixels
        int levelLoadFrames = 0; // frames from choosing the level to its first round being set up
        std::string levelScene;
        ZBGameState state = ZBGameState::GameIntro;
        int ticks = 0;
        float roundTime = 0.0f;
        float levelTime = 0.0f;
    };

    // False with the reason in error when a stage does not complete within its budget.
    // Begins the application at the start-up scene and runs it until the main menu has opened.
    static bool StartUpToMenu(const engine::ApplicationSettings& settings, Report& report, std::string& error);
    // In the opened main menu, taps the map's button of a listed level (by its id or its scene)
    // where a finger would; a level the map does not list is faded to directly, as a developer
    // would. The scene it goes to is in report.levelScene.
    static bool ChooseLevel(const std::string& level, Report& report, std::string& error);
    // StartUpToMenu, ChooseLevel, then the level's seconds of steps.
    static bool StartUpToLevel(const engine::ApplicationSettings& settings, const std::string& levelScene,
                               float levelSeconds, Report& report, std::string& error);

    // StartUpToMenu, then the input script fed from the moment the menu has opened, its taps
    // acting on the menu's screens; runs until the script's last event and `seconds` more.
    // No level is chosen.
    static bool StartUpToMenuScript(const engine::ApplicationSettings& settings, const std::string& scriptPath,
                                    float seconds, Report& report, std::string& error);

    static const char* StateName(ZBGameState state);

    struct PlaySettings {
        std::string dataRoot = "data";
        std::string level;        // a level name ("Tutorial1") or a scene path ("scenes/Levels/Pawns")
        std::string inputScript;  // optional; its times are seconds since the round was set up
        float seconds = 180.0f;   // simulated seconds after the round's set-up before it is abandoned
        // The virtual clock's frame; the level runs whole steps of its own length in it (at
        // most three a frame), so by default one step per frame.
        float frameTime = 0.02f;
        bool endWhenWon = false;  // press the end-game button as soon as it shows
        // The length of each next frame from a real clock (a person playing in a window); null:
        // frameTime. With it, the round and its stages are budgeted in summed frame time.
        std::function<float()> nextFrameTime;
        // Called once the round is set up, when the script's clock starts.
        std::function<void()> onRoundSetUp;
        // After the report is taken: frames go on while this holds (a window still owes
        // screenshots of the end screen), up to a minute. The round has ended by then, so
        // nothing of it moves.
        std::function<bool()> showAfterEnd;
        // Sees each script event before it is fed (the re-aiming tool); null: as written.
        engine::InputScript::EventFilter scriptFilter;
        // Called after each fixed step of the round.
        std::function<void()> afterStep;
        // Optional: where to write the round's commands, as an input script that plays the
        // round again without its world taps (see WriteCommands).
        std::string writeCommands;
        // Optional: where to write what the player fed the round (a person in a window on the
        // virtual clock), as an input script that plays it again to the same report.
        std::string recordInput;
        // False for a play that nothing shows (`zb play` without a window): its pawns are made
        // without their looks, and the run is the same.
        bool presented = true;
    };
    enum class PlayStatus { Played, BadScript, BadLevel, Failed };

    // "Tutorial1" -> "scenes/Levels/Tutorial1"; a path with folders is taken under data/
    // ("Levels/X" and "scenes/Levels/X" both name data/scenes/Levels/X.scene.json).
    static std::string LevelScenePath(const std::string& level);
    // data/<scene>.scene.json, as the scene loader reads it.
    static std::string LevelSceneFile(const std::string& dataRoot, const std::string& scenePath);

    // False with the file, line and reason in error when a play's input script cannot be read.
    static bool CheckScript(const std::string& path, std::string& error);
    // Reads a play's input script: its buttons and its command lines checked.
    static bool LoadScript(const std::string& path, engine::InputScript& script, std::string& error);

    // Begins the application on the level's scene and plays its first round. Any error
    // logged while the level loads and sets its round up makes it a BadLevel. The caller
    // ends the application (tests may restart the round and play it again first).
    static PlayStatus Play(const PlaySettings& settings, ZBPlayReport& report, std::string& error);

    // On the level already loaded: waits for a round to be set up (the first, or the one a
    // restart is preparing), then has the application feed the script from that moment and
    // runs frames until the round has Ended or has run its seconds of steps, when the player
    // leaves as from the pause menu. Records one hash block group per step into the level's current
    // chain. The script's "press end-game" clicks the HUD's end-game button.
    static bool PlayRound(const engine::InputScript* script, const PlaySettings& settings, const std::string& levelName,
                          ZBPlayReport& report, std::string& error);
};
