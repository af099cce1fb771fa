#pragma once

#include <functional>

#include "services/analytics/QxValue.h"

namespace QxAnalytics {

class ISessionManager {
public:
    virtual ~ISessionManager() = default;
    // "session_id", "is_first_play", "num_sessions", "start", "active",
    // "session_length_seconds", "finish_requested", read at the call.
    virtual FieldMap CurrentSessionData() = 0;
    // Ends the open session when it is over (forced, finish requested, or idle for more than
    // 300 s) and opens a new one when none is open; preStartSession runs just before.
    virtual void StartOrResumeSession(bool isFromBackground, bool forceEnd,
                                      const std::function<void()>& preStartSession) = 0;
};

// What the inspector and the service wrapper see of the library's front.
class IQxAnalytics {
public:
    virtual ~IQxAnalytics() = default;
    virtual ISessionManager& SessionManager() = 0;
    // The SDK's common fields with the game's merged over them (the game's values win).
    virtual FieldMap DumpAllCommonFields() = 0;
    // Empties the stored statistics and puts every SDK statistic back to its first value.
    virtual void ForceDeleteFilesThenReset() = 0;
};

}  // namespace QxAnalytics
