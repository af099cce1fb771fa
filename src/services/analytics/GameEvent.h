#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/analytics/QxValue.h"

// One game analytics event as game code writes it: a camel-case name and its fields in the
// order they were set. The service wrapper turns both into underscore case on the way out.
class GameEvent {
public:
    std::string name;
    QxAnalytics::FieldMap values;  // text, int32, float or null

    explicit GameEvent(std::string eventName) : name(std::move(eventName)) {}

    void AddParam(std::string_view key, QxAnalytics::FieldValue value) { values.Set(key, std::move(value)); }
    // A null text is sent as null.
    void Set(std::string_view key, const std::optional<std::string>& text);
    void Set(std::string_view key, const char* text) {
        Set(key, text ? std::optional<std::string>(text) : std::nullopt);
    }
    void Set(std::string_view key, float value) { values.Set(key, value); }
    void Set(std::string_view key, int32_t value) { values.Set(key, value); }

    // These log a bad value and still store it: an odd row in the funnel is better than a hole.
    // Null, empty or white space only.
    void SetNonEmpty(std::string_view key, const std::optional<std::string>& text);
    void SetNonZero(std::string_view key, int32_t value);
    void SetNonZero(std::string_view key, float value);

private:
    void ReportInvalid(std::string_view key) const;
};
