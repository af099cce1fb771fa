/*
 * Test helpers that set an environment variable for the length of a scope and give the analytics
 * code a clock whose time moves only when a test changes unixNow.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "services/analytics/DateUtils.h"
#include "services/analytics/IQxAnalyticTimeProvider.h"

namespace QxAnalytics::testing {

// Sets an environment variable for a scope; TZ is applied at once.
class EnvScope {
public:
    EnvScope(const char* name, const char* value) : name_(name) {
        // Copied before setenv, which may overwrite the text getenv points to; it stays empty if
        // the variable was unset.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
        tzset();
    }
    ~EnvScope() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
        tzset();
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the scope.
    const char* name_;
    std::optional<std::string> old_;
};

class TestClock : public IQxAnalyticTimeProvider {
public:
    static constexpr int64_t kDay = 86400;
    int64_t unixNow = 1709632800;  // 2024-03-05T10:00:00Z

    DateTime Now() override { return DateUtils::FromUnixTime(unixNow); }
    DateTime UtcNow() override { return DateTime::FromUnixSeconds(unixNow, DateTimeKind::Utc); }
};

}  // namespace QxAnalytics::testing
