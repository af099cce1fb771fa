#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace QxAnalytics {

class IQxAnalyticTimeProvider;

// The values of a fresh installation. Its clock is the device's until the API (or a default
// legacy record) gives it another.
class SdkDefaultValuesProvider {
public:
    // The clock is not owned and must outlive its use here; null goes back to the device clock.
    static void SetTimeProvider(IQxAnalyticTimeProvider* clock);
    static IQxAnalyticTimeProvider& TimeProvider();

    static std::string GetDefaultFirstClientVersion();
    static std::string GetDefaultFirstPlay();       // ISO 8601 of the clock's UTC now
    static double GetDefaultFirstPlayTimeOffset();  // hours
    // The same on a given clock, for owners that hold the API's clock themselves.
    static std::string GetDefaultFirstPlay(IQxAnalyticTimeProvider& clock);
    static double GetDefaultFirstPlayTimeOffset(IQxAnalyticTimeProvider& clock);
    static std::string GetDefaultFirstSdkVersion();
    static std::string GetDefaultPlayerId();  // a new UUID each call
    static std::optional<std::string> GetDefaultSessionId() { return std::nullopt; }
    static int64_t GetDefaultSessionLengthSeconds() { return 0; }
    static int32_t GetDefaultNumSessions() { return 0; }
    static std::optional<std::string> GetDefaultPlayerInfo() { return std::nullopt; }
    static int64_t GetDefaultTimeSkew() { return 0; }
    static std::string GetDefaultFilterType() { return std::string(); }
};

}  // namespace QxAnalytics
