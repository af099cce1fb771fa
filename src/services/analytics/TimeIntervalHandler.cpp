#include "services/analytics/TimeIntervalHandler.h"

#include <cmath>
#include <utility>

namespace QxAnalytics {

TimeIntervalHandler::TimeIntervalHandler(float timeLimitInMs, std::function<void()> intervalReachedCallback)
    : timeLimit_(timeLimitInMs / 1000.0f), intervalReachedCallback_(std::move(intervalReachedCallback)) {}

void TimeIntervalHandler::Update(float deltaTime) {
    // A broken frame time (negative, NaN) must not stall or spin the interval.
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) return;
    elapsedTime_ += deltaTime;
    if (elapsedTime_ < timeLimit_) return;
    // No interval at all fires every frame.
    elapsedTime_ = timeLimit_ > 0.0f ? std::fmod(elapsedTime_, timeLimit_) : 0.0f;
    if (intervalReachedCallback_) intervalReachedCallback_();
}

}  // namespace QxAnalytics
