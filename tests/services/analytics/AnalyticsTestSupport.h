#pragma once

// Shared by the analytics library's tests: an injected clock, a dispatcher that records what
// it is given, a time-zone scope and a capture of the library's log lines.

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "services/analytics/DataUtils.h"
#include "services/analytics/IEventDispatcher.h"
#include "services/analytics/IQxAnalyticTimeProvider.h"
#include "services/analytics/StringUtils.h"
#include "services/logger/PWLogger.h"

namespace QxAnalytics {

// Readable failures for field maps.
inline void PrintTo(const FieldMap& map, std::ostream* os) { *os << "{" << StringUtils::ToPrettyString(map) << "}"; }

}  // namespace QxAnalytics

namespace QxAnalytics::Testing {

// Runs a test under a given device time zone and restores the old one.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

// Sets an environment variable for a test (null unsets it) and puts back what was there.
class EnvScope {
public:
    EnvScope(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvScope() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A clock that moves only when told. Local time equals UTC: the tests run under TZ=UTC.
class FakeClock : public IQxAnalyticTimeProvider {
public:
    explicit FakeClock(int64_t unixSeconds) : utc_(DateTime::FromUnixSeconds(unixSeconds)) {}
    DateTime Now() override { return {utc_.ticks, DateTimeKind::Local}; }
    DateTime UtcNow() override { return utc_; }

    void Advance(int64_t seconds) { utc_.ticks += seconds * DateTime::kTicksPerSecond; }
    void AdvanceMilliseconds(int64_t milliseconds) { utc_.ticks += milliseconds * 10'000; }
    int64_t UnixSeconds() const { return utc_.ToUnixSeconds(); }

private:
    DateTime utc_;
};

struct RecordedEvent {
    std::string type;
    std::optional<FieldMap> eventFields;
    std::optional<FieldMap> gameFields;
    FieldMap sdkFields;

    // What the dispatcher sends: the event's fields, the game's over them, the SDK's over that.
    FieldMap Payload() const {
        FieldMap payload = DataUtils::Merge(eventFields, gameFields);
        DataUtils::MergeInto(payload, sdkFields);
        return payload;
    }
};

class RecordingDispatcher : public IEventDispatcher {
public:
    void AddEvent(const std::string& eventType, const std::optional<FieldMap>& eventFields,
                  const std::optional<FieldMap>& gameFields, const FieldMap& sdkCommonFields) override {
        events.push_back({eventType, eventFields, gameFields, sdkCommonFields});
    }
    void Update(float deltaTime) override { updatedSeconds += deltaTime; }

    std::vector<std::string> Types() const {
        std::vector<std::string> types;
        for (const RecordedEvent& event : events) types.push_back(event.type);
        return types;
    }

    std::vector<RecordedEvent> events;
    float updatedSeconds = 0.0f;
};

// Lines written by the library's loggers once a test raises their level.
class LogCapture {
public:
    LogCapture() {
        PWTools::Logger::PWLogger::Reset();
        PWTools::Logger::PWLogger::AddLogPublishedListener(
            [this](const PWTools::Logger::LogEntry& entry) { entries.push_back(entry); });
    }
    ~LogCapture() { PWTools::Logger::PWLogger::Reset(); }

    static void Raise(const char* loggerName, PWTools::Logger::LogLevel level) {
        PWTools::Logger::PWLogger::GetLogger(loggerName)->SetLevel(level);
    }
    bool Has(const std::string& loggerName, PWTools::Logger::LogLevel level, const std::string& message) const {
        for (const auto& entry : entries)
            if (entry.LoggerName == loggerName && entry.Level == level && entry.Message == message) return true;
        return false;
    }
    size_t Count(PWTools::Logger::LogLevel level) const {
        size_t count = 0;
        for (const auto& entry : entries) count += entry.Level == level ? 1 : 0;
        return count;
    }

    std::vector<PWTools::Logger::LogEntry> entries;
};

}  // namespace QxAnalytics::Testing
