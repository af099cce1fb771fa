/*
 * Measures a countdown by subtracting the stored start from the current time; both getters refresh
 * timePassed first, so neither returns a stale value.
 */
#include "profile/economy/RealLifeTimerClient.h"

#include <cmath>

void RealLifeTimerClient::SetTimer(ZBDateTimeOffset start, float timeLimit) {
    lastSavedTime = start;
    timeLimitInSeconds = timeLimit;
    UpdateTimeDifference();
}

void RealLifeTimerClient::UpdateTimeDifference() {
    timePassed = Span{ZBTime::Now().unixMillis - lastSavedTime.unixMillis};
}

float RealLifeTimerClient::GetTimePassedInSeconds() {
    UpdateTimeDifference();
    return static_cast<float>(static_cast<double>(timePassed.count()) / 1000.0);
}

RealLifeTimerClient::Span RealLifeTimerClient::GetTimeLeft() {
    UpdateTimeDifference();
    // Rounds to whole milliseconds, so a limit of 1.5 becomes 1500 and float noise is not
    // truncated downwards.
    const auto limit = static_cast<int64_t>(std::llround(static_cast<double>(timeLimitInSeconds) * 1000.0));
    return Span{limit} - timePassed;
}
