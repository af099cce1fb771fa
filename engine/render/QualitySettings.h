#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What one rendering quality level draws. Only looks change: nothing here reaches the
// simulation.
struct QualityLevel {
    std::string name;
    // The scene is drawn at this share of the screen's pixels and stretched over it; the
    // interface always takes the full size.
    float resolutionScale = 1.0f;
    bool shadows = true;   // blob shadows under pawns
    bool outline = true;   // the outline hull of outlined bodies
    bool effects = true;   // every particle; off draws every other one
};

// The rendering quality levels, ordered from the lowest (index 0) up, and the one in use.
// The window's renderer offers its levels when it is made (OfferDefaultLevels); the headless
// null device draws nothing, so a run without a window has none.
//
// The chosen index is kept in the device preferences under kPrefsKey, so the first-run pick
// and the settings menu's choice hold across starts.
class QualitySettings {
public:
    static constexpr std::string_view kPrefsKey = "QUALITY_LEVEL";

    // Low, Medium, High.
    static std::vector<QualityLevel> DefaultLevels();
    // Installs DefaultLevels unless levels are set already.
    static void OfferDefaultLevels();

    static const std::vector<QualityLevel>& Levels();
    // Sets the list; the level in use is the stored one when it is in range, else the highest.
    static void SetLevels(std::vector<QualityLevel> levels);
    // Levels with these names and every feature on (tests).
    static void SetNames(const std::vector<std::string>& names);
    static std::vector<std::string> Names();

    // -1 while the list is empty.
    static int GetQualityLevel();
    // Out-of-range indices are ignored. Stored in the preferences (saved by whoever saves them).
    static void SetQualityLevel(int index);
    // The level in use; everything on when there is none.
    static const QualityLevel& Current();

    // Empty list, level -1 (tests, a new run).
    static void Reset();
};

}  // namespace engine
