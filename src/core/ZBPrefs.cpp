/*
 * Forwards typed reads and writes to the engine's preferences. Booleans share the integer entries,
 * so GetInt on a key written by SetBool gives 0 or 1.
 */
#include "core/ZBPrefs.h"

#include "engine/prefs/Prefs.h"

int ZBPrefs::GetInt(std::string_view key, int defaultValue) { return engine::Prefs::GetInt(key, defaultValue); }

void ZBPrefs::SetInt(std::string_view key, int value) { engine::Prefs::SetInt(key, value); }

bool ZBPrefs::GetBool(std::string_view key, bool defaultValue) {
    // The default takes the same route: true is passed as 1, and 1 != 0 gives true back.
    return engine::Prefs::GetInt(key, defaultValue ? 1 : 0) != 0;
}

void ZBPrefs::SetBool(std::string_view key, bool value) { engine::Prefs::SetInt(key, value ? 1 : 0); }

std::string ZBPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return engine::Prefs::GetString(key, defaultValue);
}

void ZBPrefs::SetString(std::string_view key, std::string_view value) { engine::Prefs::SetString(key, value); }
