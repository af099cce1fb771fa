#pragma once

class ZBLevelContext;

// The registry's objects of the presentation floor: the camera's triggers and targets, the
// scene tweens and the sound players. Their lists are the level's, but the presentation's own
// file (src/presentation/ZBRegistryLooks.cpp) finds, sets up and restarts them, called at
// these fixed points of the registry's order so every level starts as before. Each is null
// until that file installs it.
struct ZBRegistryLooks {
    void (*find)(ZBLevelContext& level) = nullptr;               // with the registry's other lists
    void (*restartTweens)(ZBLevelContext& level) = nullptr;      // at Init and every restart, before the hazards' start poses
    void (*initCameraTriggers)(ZBLevelContext& level) = nullptr;  // at Init
    void (*initSounds)(ZBLevelContext& level) = nullptr;          // last at Init
    void (*restartCinematics)(ZBLevelContext& level) = nullptr;
    void (*restartSounds)(ZBLevelContext& level) = nullptr;       // last at a restart

    static ZBRegistryLooks& Installed() {
        static ZBRegistryLooks hooks;
        return hooks;
    }
    static void Call(void (*hook)(ZBLevelContext&), ZBLevelContext& level) {
        if (hook) hook(level);
    }
};
