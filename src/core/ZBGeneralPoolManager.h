#pragma once

// The level's named pools of reusable objects, recycled at every round start. No pool is
// registered yet; pawns, effects and sounds add theirs as they come.
class ZBGeneralPoolManager {
public:
    static void OnResetGame() {}
};
