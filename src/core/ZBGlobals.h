#pragma once

#include <functional>
#include <string_view>

class ZBGlobals {
public:
    // Seconds per simulation step, read from the engine's fixed step at first use and
    // fixed for the run: round time is step count times this, so it must never drift.
    static float timestep();

    // Whether InitJson has run.
    static bool init();

    static std::string_view GetDataVersion();

    // Prepares the save formats once per run; the profile, default-profile and snapshot
    // loaders call it before they read. Each registered hook runs once, in registration order.
    static void InitJson();
    // A hook added after InitJson ran is run at once, so a late registrant is not skipped.
    static void AddJsonInitHook(std::function<void()> hook);
};
