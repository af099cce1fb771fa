#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "menus/display/SObjSettings.h"

namespace SObjects {

// The content of the settings file.
struct SettingsFile {
    int screenWidth = 0;
    int screenHeight = 0;
    std::string displayType;
    bool vSync = false;
};

// "settings.hjg" in the device's data folder, as JSON with a version. A file that cannot be
// used (unreadable, not JSON, cut short, a field missing or of the wrong kind, a newer version)
// is reported with its path and what is wrong, moved aside to the first free name of
// settings.hjg.corrupt, .corrupt1, ... (settings.hjg.newer, ... for a newer version) so
// nothing the player had is lost, and reads as missing.
class SaveAndLoadSettings {
public:
    static constexpr std::string_view kFileName = "settings.hjg";
    static constexpr int kVersion = 1;

    static std::string Path();
    static std::string Encode(const SettingsFile& file);
    // False with what is wrong; newer is set when only the version is the trouble.
    static bool Decode(std::string_view text, SettingsFile& out, std::string& error, bool& newer);

    // Replaces the file. False, logged, when it cannot be written.
    static bool SaveSettings(const SObjSettings& settings);
    static std::optional<SettingsFile> LoadSettings();
};

// Fills the current settings from the file, or, without a usable one, from the screen as it
// is and the defaults' vertical sync, and writes the file.
class LoadSettingsFile {
public:
    static inline SObjSettings* settings = nullptr;
    static inline SObjSettings* defaultSettings = nullptr;

    static void InitiateSettings();
};

}  // namespace SObjects
