#pragma once

#include <string>
#include <vector>

namespace engine {

// The rendering quality levels, ordered from the lowest (index 0) up, and the one in use.
// Only tests fill the list yet (docs/STAND-INS.md), so a quality pick has nothing to try.
// What a level changes is the renderer's business, not this list's.
class QualitySettings {
public:
    static const std::vector<std::string>& Names();
    static void SetNames(std::vector<std::string> names);
    // -1 while the list is empty.
    static int GetQualityLevel();
    // Out-of-range indices are ignored.
    static void SetQualityLevel(int index);
    // Empty list, level -1 (tests, a new run).
    static void Reset();
};

}  // namespace engine
