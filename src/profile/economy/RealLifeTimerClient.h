#pragma once

#include <chrono>

#include "core/ZBTime.h"

// A countdown on the device clock from a stored start time, so it keeps running while the
// game is closed. It holds no thread or callback: it measures when asked.
class RealLifeTimerClient {
public:
    using Span = std::chrono::milliseconds;  // 64-bit: a wait may last days

    ZBDateTimeOffset lastSavedTime;
    Span timePassed{0};
    float timeLimitInSeconds = 0.0f;

    void SetTimer(ZBDateTimeOffset start, float timeLimit);
    // timePassed = now - lastSavedTime, by the instants (offsets do not matter).
    void UpdateTimeDifference();
    float GetTimePassedInSeconds();
    // The limit minus the elapsed time; negative once the countdown is over.
    Span GetTimeLeft();
};
