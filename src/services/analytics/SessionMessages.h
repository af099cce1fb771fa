#pragma once

#include <cstdint>

namespace QxAnalytics {

// What the session manager tells the session extension over the broker. The two never call
// each other, so the statistics change only inside the publishing call.
struct SessionData {
    int64_t Start = 0;   // Unix seconds
    int64_t Active = 0;  // Unix seconds
};

struct StartSessionEvent {
    SessionData Data;  // Start and Active are both the moment of the start
};

struct SetSessionFinishEvent {
    bool RequestFinish = false;
};

struct EndSessionEvent {};

}  // namespace QxAnalytics
