#pragma once

#include <string>

#include "engine/app/Application.h"
#include "level/ZBGameState.h"

// The game's headless main job: the start-up scene, the main menu, then a level played on
// the virtual clock for a while.
class ZBHeadlessRun {
public:
    struct Report {
        int startUpFrames = 0;   // frames until the main menu was active
        int levelLoadFrames = 0; // frames from choosing the level to its first round being set up
        std::string levelScene;
        ZBGameState state = ZBGameState::GameIntro;
        int ticks = 0;
        float roundTime = 0.0f;
        float levelTime = 0.0f;
    };

    // False with the reason in error when a stage does not complete within its budget.
    static bool StartUpToLevel(const engine::ApplicationSettings& settings, const std::string& levelScene,
                               float levelSeconds, Report& report, std::string& error);

    static const char* StateName(ZBGameState state);
};
