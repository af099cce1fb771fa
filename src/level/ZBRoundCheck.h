#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

// Whether a level's scene can be played as a round: a level root (ZBGameManager) with a pawn
// manager that has teams, no negative maxPawns, every spawner's teamIdx naming a team, and a
// spawner of the player's team 0. Such a level would otherwise play out its time and report
// a loss. Scenes without a level root are not levels and pass. Errors name the file, the
// object and the field. Not a check of every scene: developer scenes (scenes/Levels/Test)
// have a level root and nothing to send.
struct ZBRoundCheck {
    static void CheckScene(const engine::Scene& scene, const std::string& file, std::vector<std::string>& errors);
};
