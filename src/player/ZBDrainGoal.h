#pragma once

// A game-mode rule: whether pools that are not yet complete lose pawns over time.
struct ZBDrainGoal {
    bool canDrainGoal = false;
};
