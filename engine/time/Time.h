#pragma once

namespace engine {

// The engine clock. Nothing here reads a wall clock: the application loop feeds
// each frame's duration (headless runs feed a fixed step), so a run replays.
//
// Times accumulate in double and are handed out as float. A float sum loses
// sub-millisecond steps after a few hours; the double keeps them, and the float
// reader is only rounded once.
class Time {
public:
    // Scaled duration of the current frame, seconds.
    static float DeltaTime();
    static float UnscaledDeltaTime();

    // 1 is normal speed, 0 pauses scaled time. Negative values are clamped to 0.
    static float TimeScale();
    static void SetTimeScale(float scale);

    // Scaled seconds since start.
    static float TimeSinceStart();
    static float UnscaledTime();
    // The same clocks at full precision: a difference of two readings then does not depend on
    // how long the game has been running (in float it drifts by a frame after a restart).
    static double TimeSinceStartPrecise();
    static double UnscaledTimePrecise();
    // Sum of the frame times fed in, before the maximum delta cap. Headless runs
    // feed a virtual clock, so this replays as well.
    static float RealtimeSinceStartup();

    // Frames begun since start: 0 before the first BeginFrame.
    static int FrameCount();

    // -1 means unlimited; the application loop reads it, the clock does not.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Step of the fixed update, seconds (default 0.02). Non-positive values are ignored.
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);

    // Cap on a frame's unscaled delta (default 1/3 s), so a stall does not turn
    // into one huge simulation step. Non-positive values are ignored.
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    // Engine side. Advances one frame: the unscaled delta is the fed time capped
    // to MaximumDeltaTime, the scaled delta is that times TimeScale.
    // Negative, NaN or infinite input counts as 0.
    static void BeginFrame(float unscaledDelta);
    // Back to the start state, settings included (tests, a new run).
    static void Reset();
};

}  // namespace engine
