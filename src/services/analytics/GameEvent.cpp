/*
 * Stores typed fields in the event's map; the checking setters log a bad value and then go through
 * the plain setter, so a check never changes what is stored.
 */
#include "services/analytics/GameEvent.h"

#include <algorithm>
#include <cctype>

#include "core/ZBDebug.h"

namespace {

// An empty text counts as blank because all_of is true on an empty range. The lambda takes
// unsigned char since isspace is undefined for negative values.
bool Blank(const std::optional<std::string>& text) {
    return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void GameEvent::Set(std::string_view key, const std::optional<std::string>& text) {
    values.Set(key, QxAnalytics::TextOrNull(text));
}

void GameEvent::SetNonEmpty(std::string_view key, const std::optional<std::string>& text) {
    if (Blank(text)) ReportInvalid(key);
    Set(key, text);
}

void GameEvent::SetNonZero(std::string_view key, int32_t value) {
    if (value == 0) ReportInvalid(key);
    Set(key, value);
}

void GameEvent::SetNonZero(std::string_view key, float value) {
    // Negative zero compares equal and is reported too; NaN does not and passes.
    if (value == 0.0f) ReportInvalid(key);
    Set(key, value);
}

void GameEvent::ReportInvalid(std::string_view key) const {
    ZBDebug::New("GameEvent").Error("trying to set invalid value for event field " + name + "." + std::string(key));
}
