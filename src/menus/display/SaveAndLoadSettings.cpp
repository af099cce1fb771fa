/*
 * Turns the display settings into a versioned JSON file and back, and fills the shared settings
 * asset from it. InitiateSettings asks LoadSettings, which reads the text and hands it to Decode;
 * a file that fails is moved aside and logged, and InitiateSettings then takes the screen's
 * present size and mode and writes a new file through SaveSettings and Encode. Both static
 * pointers of LoadSettingsFile belong set before InitiateSettings runs: without settings it
 * returns at once, and without defaultSettings vertical sync falls back to off.
 */
#include "menus/display/SaveAndLoadSettings.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/app/Display.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/AtomicFile.h"

namespace SObjects {
namespace {

// The keys, written once for the writer and the reader.
constexpr const char* kVersionKey = "version";
// Renaming a key makes files already written fail in Decode for a missing field, so they would be
// moved aside on the next load.
constexpr const char* kWidthKey = "screenWidth";
constexpr const char* kHeightKey = "screenHeight";
constexpr const char* kDisplayTypeKey = "displayType";
constexpr const char* kVSyncKey = "vSync";

bool ReadInt(const nlohmann::json& j, const char* key, int& out, std::string& error) {
    const auto it = j.find(key);
    if (it == j.end()) {
        error = std::string(key) + ": missing";
        return false;
    }
    // The type test has to come first, because get throws on a string or an object. It also turns
    // down 1920.0, which JSON reads as a float. The upper limit keeps the later get<int> within
    // range.
    if (!it->is_number_integer() || it->get<int64_t>() <= 0 || it->get<int64_t>() > 1000000) {
        error = std::string(key) + ": expected a positive whole number of pixels, not " + it->dump();
        return false;
    }
    out = it->get<int>();
    return true;
}

// Moves the file to the first free name of <file><suffix>, <file><suffix>1, ...; the name used,
// or empty (with the reason) when it could not be moved.
std::string MoveAside(const std::filesystem::path& file, const std::string& suffix, std::string& why) {
    std::error_code ec;
    // The bare suffix is tried first, then 1 to 999: with .corrupt and .corrupt1 taken, n = 2
    // gives settings.hjg.corrupt2.
    for (int n = 0; n < 1000; ++n) {
        std::filesystem::path aside = file;
        aside += suffix + (n ? std::to_string(n) : std::string());
        // A rename can replace an existing target, so a taken name is passed over here; otherwise
        // an earlier copy would be lost.
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            why = ec.message();
            return {};
        }
        return aside.string();
    }
    why = "every name is taken";
    return {};
}

}  // namespace

std::string SaveAndLoadSettings::Path() {
    return (std::filesystem::path(engine::Prefs::Directory()) / kFileName).string();
}

std::string SaveAndLoadSettings::Encode(const SettingsFile& file) {
    // ordered_json keeps the order of insertion, so the version heads the file; plain json would
    // sort the keys.
    nlohmann::ordered_json j;
    j[kVersionKey] = kVersion;
    j[kWidthKey] = file.screenWidth;
    j[kHeightKey] = file.screenHeight;
    j[kDisplayTypeKey] = file.displayType;
    j[kVSyncKey] = file.vSync;
    return j.dump(2) + "\n";
}

// Each false return sets error, and out is assigned only after the last check, so a failed decode
// leaves the caller's value as it was.
bool SaveAndLoadSettings::Decode(std::string_view text, SettingsFile& out, std::string& error, bool& newer) {
    newer = false;
    // The false turns exceptions off: damaged text comes back as a discarded value instead of a
    // throw.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = text.empty() ? "empty" : "not JSON (cut short or damaged)";
        return false;
    }
    if (!j.is_object()) {
        error = "expected an object of settings";
        return false;
    }
    const auto version = j.find(kVersionKey);
    if (version == j.end() || !version->is_number_integer() || version->get<int64_t>() < 1) {
        error = std::string(kVersionKey) + ": expected a version number";
        return false;
    }
    // Tested before the fields, which a newer version may lay out differently. With kVersion at 1,
    // a 2 sets newer, while a 0 has already failed above as no version number.
    if (version->get<int64_t>() > kVersion) {
        error = "written by a newer version of the game (" + version->dump() + "; this one reads " +
                std::to_string(kVersion) + ")";
        newer = true;
        return false;
    }
    SettingsFile file;
    if (!ReadInt(j, kWidthKey, file.screenWidth, error) || !ReadInt(j, kHeightKey, file.screenHeight, error))
        return false;
    const auto type = j.find(kDisplayTypeKey);
    if (type == j.end() || !type->is_string()) {
        error = std::string(kDisplayTypeKey) + ": expected the name of a display mode";
        return false;
    }
    file.displayType = type->get<std::string>();
    const auto vSync = j.find(kVSyncKey);
    if (vSync == j.end() || !vSync->is_boolean()) {
        error = std::string(kVSyncKey) + ": expected true or false";
        return false;
    }
    file.vSync = vSync->get<bool>();
    out = std::move(file);
    return true;
}

bool SaveAndLoadSettings::SaveSettings(const SObjSettings& settings) {
    const std::string path = Path();
    engine::Log::Info("Saving at: " + path);
    SettingsFile file;
    file.screenWidth = settings.widthValue;
    file.screenHeight = settings.heightValue;
    file.displayType = settings.displayTypeValue;
    file.vSync = settings.vSyncValue;
    std::error_code ec;
    // The error code is not looked at: if the folder cannot be made, the write below fails and
    // reports it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string error;
    if (engine::WriteFileAtomically(path, Encode(file), error)) return true;
    engine::Log::Error("Settings: cannot write " + path + ": " + error);
    return false;
}

std::optional<SettingsFile> SaveAndLoadSettings::LoadSettings() {
    const std::filesystem::path path = Path();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        engine::Log::Info("File not found");
        return std::nullopt;
    }
    engine::Log::Info("Settings File Found: " + path.string());

    std::string error;
    bool newer = false;
    SettingsFile file;
    std::string text;
    // What opening a folder as a stream does differs between platforms, so it gets its own test
    // and message.
    if (std::filesystem::is_directory(path, ec)) {
        error = "is a folder, not a file";
    } else {
        // The stream lives only inside this block, so it is closed before MoveAside renames the
        // file; Windows normally refuses to rename a file that is held open.
        std::ifstream in(path, std::ios::binary);
        if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.is_open() || in.bad())
            error = "cannot be read";
        else if (Decode(text, file, error, newer))
            return file;
    }

    std::string why;
    const std::string aside = MoveAside(path, newer ? ".newer" : ".corrupt", why);
    engine::Log::Error("Settings: " + path.string() + ": " + error + "; " +
                       (aside.empty() ? "it cannot be moved aside (" + why + ")" : "kept as " + aside) +
                       ", and the display settings start from the defaults");
    return std::nullopt;
}

void LoadSettingsFile::InitiateSettings() {
    if (!settings) return;
    if (const std::optional<SettingsFile> file = SaveAndLoadSettings::LoadSettings()) {
        settings->widthValue = file->screenWidth;
        settings->heightValue = file->screenHeight;
        settings->displayTypeValue = file->displayType;
        settings->vSyncValue = file->vSync;
        return;
    }
    // Reached on a first run and after an unusable file. Saving at the end means the next start
    // finds a file to read.
    settings->widthValue = engine::Display::width();
    settings->heightValue = engine::Display::height();
    settings->displayTypeValue = engine::FullScreenModeName(engine::Display::fullScreenMode());
    settings->vSyncValue = defaultSettings ? defaultSettings->vSyncValue : false;
    SaveAndLoadSettings::SaveSettings(*settings);
}

}  // namespace SObjects
