#pragma once

#include <string>
#include <string_view>

namespace engine {

// Device preferences: small settings that belong to this machine, not to a save.
//
// Kept in one JSON file, prefs.json, in the user's data folder: $ZB_PREFS_DIR when
// set, else $XDG_DATA_HOME/zb, else $HOME/.local/share/zb. The file is read on first
// use. Each value keeps its kind; a Get of another kind returns the default.
//
// Set only changes memory; Save writes the whole file atomically (temporary file,
// flush, rename) and does nothing when no value changed. A prefs.json that cannot
// be read or parsed is reported, the prefs start empty (or keep the entries that
// were sound), and the next Save, changed or not, moves the broken file to the
// first free name of prefs.json.corrupt, prefs.json.corrupt1, ... (no copy is
// written over) before writing a new one.
//
// Keys are arbitrary strings and never become part of a path.
class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // JSON has no NaN or infinity: such values are refused with a warning.
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // True when the file on disk matches memory afterwards. Errors are logged.
    static bool Save();
    // Why the latest Save failed ("<folder>/prefs.json: cannot create the folder <folder>: ..."),
    // until a Save writes the file or SetDirectory points elsewhere; empty otherwise.
    // Process-wide, so a run's exit status can read it after the quit's save.
    static std::string LastSaveFailure();
    // Failed Saves so far in this process: a cheap way to see a new failure every frame.
    static int SaveFailures();

    // Points the store at another folder; an empty path goes back to the
    // environment. Unsaved changes are dropped and the new folder is read on next use.
    // A scratch folder, removed before the process ends, saves without waiting for the disk:
    // the file is written and renamed as ever, but neither it nor the folder is flushed.
    enum class Durability { Lasting, Scratch };
    static void SetDirectory(std::string_view path, Durability durability = Durability::Lasting);
    // The folder in use (resolved from the environment unless set).
    static std::string Directory();
    // Drops memory, unsaved changes included, resolves the folder again and reads
    // the file now.
    static void Reload();
};

}  // namespace engine
