#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/input/Input.h"

namespace engine {

struct ApplicationSettings {
    std::string dataRoot = "data";
    std::string startScene;         // path relative to the data root
    float frameTime = 1.0f / 30.0f;  // the virtual clock's frame length
    int maxFrames = 300;            // the run ends after this many frames (0: until Quit)
    uint32_t randomSeed = 1;        // seeds the engine's shared generator, so runs replay
    std::string inputScript;        // optional file of timed pointer events, from the start of the run
    // False when nothing of the run is drawn or heard (a headless play): the game may then leave
    // out what only shows, such as its characters' looks.
    bool presented = true;
    // True when the caller cleared the resource cache for this data root itself and has only
    // read resources since (the headless play looks up its level's scene first): they are kept.
    bool keepLoadedResources = false;
};

// The headless application: loads the start-up scene and runs frames on a virtual
// clock until the frame budget is spent or the game quits.
class Application {
public:
    static bool IsPlaying();
    // Ends the run after the current frame.
    static void Quit();
    static bool IsQuitting();

    // Prepares a run without looping (tests drive frames themselves). False, with the
    // reason in error, when the start scene or the input script cannot be loaded.
    static bool Begin(const ApplicationSettings& settings, std::string& error);
    // One frame: time, input and the input script's due events, focus and pause callbacks for a
    // change the platform fed, the interface's pointer pass,
    // starts and updates, routines, late updates, end of frame, destruction, then a requested
    // scene change.
    static void RunFrame(float unscaledDelta);
    // Runs frames with the settings' frame time; returns how many ran.
    static int RunFrames(int count);
    // Sends pause and quit callbacks, saves the preferences and tears every scene down.
    static void End();
    // End for a process that exits next: the quit callbacks and the save, leaving the scenes and
    // caches to the exit, which frees them at once. Nothing may run frames after it.
    static void EndForExit();

    // Begin, frames until done, End. Returns a process exit code.
    static int Run(const ApplicationSettings& settings);

    // Feeds this script from the start of every frame, before the interface's pointer pass, in
    // place of any earlier one; its times count from this call, so the next frame is at its own
    // length. Named button presses and command lines go to onButton, which must not set or clear the script.
    // End drops it. A filter sees every event before it is fed and may change it (the tools
    // that re-aim recorded pointer events at the world points they hit).
    using ButtonHandler = std::function<void(const InputScript::Event&)>;
    using EventFilter = InputScript::EventFilter;
    static void SetInputScript(InputScript script, ButtonHandler onButton = nullptr, EventFilter filter = nullptr);
    static void ClearInputScript();

    static void SendPause(bool paused);
    static const ApplicationSettings& Settings();
    // Called after every frame (the headless runner prints progress through it; the window
    // draws, swaps and paces there).
    static void SetFrameObserver(std::function<void()> observer);
    // Called at the start of every frame, after the one-frame input flags are cleared and before
    // the input script is fed: the platform polls its events there, so a press lands in this frame.
    static void SetFrameStartHook(std::function<void()> hook);
};

}  // namespace engine
