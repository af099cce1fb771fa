#pragma once

#include <string>
#include <string_view>

// Keys of the device preferences and typed access to them. Booleans are stored as 0 and 1;
// every call goes straight to engine::Prefs, nothing is cached here.
class ZBPrefs {
public:
    static constexpr std::string_view PERFORMANCE_SHOW_FPS = "PERFORMANCE_SHOW_FPS";
    static constexpr std::string_view PERFORMANCE_CHECK = "PERFORMANCE_CHECK";
    static constexpr std::string_view AUDIO_MUSIC_MUTE = "AUDIO_MUSIC_MUTE";
    static constexpr std::string_view AUDIO_SFX_MUTE = "AUDIO_SFX_MUTE";
    static constexpr std::string_view DEBUG_GUI_VISIBLE = "DEBUG_GUI_VISIBLE";
    static constexpr std::string_view DEBUG_PAWN_TAB = "DEBUG_PAWN_TAB";
    static constexpr std::string_view DEBUG_PAWN_VISIBLE = "DEBUG_PAWN_VISIBLE";
    static constexpr std::string_view EVENT_SYSTEM_ACTIVE = "EVENT_SYSTEM_ACTIVE";
    // A read-only static rather than a constant; constant-initialised all the same, so
    // readers in other static initialisers see it set.
    static inline const std::string_view DEBUG_GUI_GAMEPLAY{"DEBUG_GUI_GAMEPLAY"};

    static int GetInt(std::string_view key, int defaultValue);
    static void SetInt(std::string_view key, int value);
    // Any non-zero stored value reads as true.
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    // What PERFORMANCE_CHECK holds once a quality check ran to its end: 1 for a check over no
    // levels (every install before the renderer offered any), this version for a check over the
    // renderer's levels. Raise it when the levels change, so each device checks once more.
    static constexpr int PERFORMANCE_CHECK_VERSION = 2;
    // The mark a check over levels (or over none) leaves; a smaller stored mark runs the check.
    static constexpr int PerformanceCheckMark(bool hasLevels) { return hasLevels ? PERFORMANCE_CHECK_VERSION : 1; }
};
