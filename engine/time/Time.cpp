/*
 * Keeps one process-wide clock that advances only in BeginFrame, called with the length of the
 * frame; the getters read what the last call left. It reads no system clock, so even the realtime
 * value is a sum of the deltas passed in. The target frame rate and fixed step are just stored
 * here.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kDefaultFixedDelta = 0.02f;
constexpr float kDefaultMaximumDelta = 1.0f / 3.0f;

struct Clock {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float timeScale = 1.0f;
    // The totals are double: near 1,000,000 seconds a float moves in steps of 0.0625, so a 0.016
    // frame would be lost when added.
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    int frameCount = 0;
    int targetFrameRate = -1;
    float fixedDelta = kDefaultFixedDelta;
    float maximumDelta = kDefaultMaximumDelta;
};

Clock& State() {
    static Clock clock;
    return clock;
}

// NaN fails the comparison and infinity fails isfinite, so both are refused along with zero and
// negatives.
bool IsPositive(float value) { return value > 0.0f && std::isfinite(value); }

}  // namespace

float Time::DeltaTime() { return State().delta; }
float Time::UnscaledDeltaTime() { return State().unscaledDelta; }

float Time::TimeScale() { return State().timeScale; }
// Zero stops scaled time; negative values and NaN are stored as zero too.
void Time::SetTimeScale(float scale) { State().timeScale = scale > 0.0f ? scale : 0.0f; }

float Time::TimeSinceStart() { return static_cast<float>(State().time); }
float Time::UnscaledTime() { return static_cast<float>(State().unscaledTime); }
double Time::TimeSinceStartPrecise() { return State().time; }
double Time::UnscaledTimePrecise() { return State().unscaledTime; }
float Time::RealtimeSinceStartup() { return static_cast<float>(State().realtime); }

int Time::FrameCount() { return State().frameCount; }

int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

float Time::FixedDeltaTime() { return State().fixedDelta; }
void Time::SetFixedDeltaTime(float seconds) {
    if (!IsPositive(seconds)) {
        Log::Warning("Time: ignoring fixed delta time " + std::to_string(seconds) + ", it must be positive");
        return;
    }
    State().fixedDelta = seconds;
}

float Time::MaximumDeltaTime() { return State().maximumDelta; }
void Time::SetMaximumDeltaTime(float seconds) {
    if (!IsPositive(seconds)) {
        Log::Warning("Time: ignoring maximum delta time " + std::to_string(seconds) + ", it must be positive");
        return;
    }
    State().maximumDelta = seconds;
}

void Time::BeginFrame(float unscaledDelta) {
    Clock& clock = State();
    // A bad delta still counts as a frame, but one of zero length.
    const float fed = IsPositive(unscaledDelta) ? unscaledDelta : 0.0f;
    clock.frameCount += 1;
    // The cap comes before the scale: 0.5 fed at scale 2 under the default cap gives an unscaled
    // delta of 0.333 and a delta of 0.667, while realtime gains the full 0.5.
    clock.unscaledDelta = std::min(fed, clock.maximumDelta);
    clock.delta = clock.unscaledDelta * clock.timeScale;
    clock.time += clock.delta;
    clock.unscaledTime += clock.unscaledDelta;
    clock.realtime += fed;
}

void Time::Reset() { State() = Clock{}; }

}  // namespace engine
