#pragma once

#include "core/ZBTypeSpells.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

class ZBAudioController;
class ZBGameManager;

// What the level's scoring and end of round ask of the floors above them: the HUD, the spell
// bar, the player's input, the camera and the sounds. The application installs them
// (src/application/ZBLevelFrameHooks.cpp), so the level calls them without including those
// floors. A hook left null does nothing and reads as false or 0.
struct ZBLevelFrameHooks {
    // A floating score text at a world position.
    void (*showScore)(ZBTypeSpells type, int score, const engine::Vector3& position) = nullptr;
    // The spell bar's buttons, after a spell left the pawns.
    void (*refreshSpellBar)(ZBGameManager& root) = nullptr;
    // The HUD's end-game button: pressed, shown, and shown now unless it is.
    bool (*endGameAsked)(const ZBGameManager& root) = nullptr;
    bool (*endGameButtonShown)(const ZBGameManager& root) = nullptr;
    void (*showEndGameButton)(ZBGameManager& root) = nullptr;
    // The player's actions this round, for the Actions star condition.
    int (*playerActions)(const ZBGameManager& root) = nullptr;
    // The round is over: the interface comes back and the player's input is let go.
    void (*releaseInterface)(ZBGameManager& root) = nullptr;
    // The camera's move to the goal at the end of a round.
    void (*startGoalCamera)(ZBGameManager& root) = nullptr;
    // A sound played once unless it is playing already.
    void (*playOnce)(const engine::Ref<ZBAudioController>& sound) = nullptr;

    static ZBLevelFrameHooks& Installed() {
        static ZBLevelFrameHooks hooks;
        return hooks;
    }
};
