#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

// Checks a board where it is read, once per scene built from a file: every cell stands on
// the cell lattice (centres at x, z = 4i + 2), unturned, one cell to a place, and the tiles'
// neighbour records are those a bake gives now. A stale or missing bake is re-baked in memory,
// so the level still plays right, and reported with the command that fixes the file.
class ZBBoardCheck {
public:
    // Adds errors that name the file and the object.
    static void CheckScene(engine::Scene& scene, const std::string& file, std::vector<std::string>& errors);

    // `zb bake` reads the scenes whose records it is about to replace: no bake check then.
    class SkipBakeCheck {
    public:
        SkipBakeCheck();
        ~SkipBakeCheck();
        SkipBakeCheck(const SkipBakeCheck&) = delete;
        SkipBakeCheck& operator=(const SkipBakeCheck&) = delete;
    };
};
