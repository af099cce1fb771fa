#pragma once

#include <functional>

namespace QxAnalytics {

// Calls back once every interval of summed frame time. A frame longer than several intervals
// fires once and keeps the remainder, so a stall does not burst.
class TimeIntervalHandler {
public:
    TimeIntervalHandler(float timeLimitInMs, std::function<void()> intervalReachedCallback);

    void Update(float deltaTime);  // frame time, seconds

    float Interval() const { return timeLimit_; }
    float Elapsed() const { return elapsedTime_; }

private:
    float timeLimit_;  // seconds
    std::function<void()> intervalReachedCallback_;
    float elapsedTime_ = 0.0f;
};

}  // namespace QxAnalytics
