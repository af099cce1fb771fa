#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The player's record of one level, kept in the profile. Every field is saved, under its own
// name and in this order.
struct ZBPlayerLevelProgression {
    std::string name;  // the level's id (ScriptableLevelData::levelId)
    bool unlocked = false;
    bool completed = false;
    bool completedInSecondPool = false;
    bool perfect = false;
    float efficiency = 0.0f;
    int stars = 0;
    int gems = 0;
    int maxGems = 0;
    std::vector<int32_t> targetIdsGems;  // gem collectibles already taken, by target id
    int64_t completeLevelTime = 0;              // Unix ms of the first win
    int64_t completeLevelInSecondPoolTime = 0;  // Unix ms of the last second-pool win
    float cumulativeTimeSpendedOnLevel = 0.0f;  // seconds
    std::vector<bool> specialStars;
    int cumulativePawnsAtGoal = 0;
    int attempts = 0;
    bool unlockedInMenu = false;  // the map has shown the unlock
    int amountHintsActives = 0;

    // Logged, for following unlocks in the log.
    void SetUnlockedState(bool state);
    int GetHintsActives() const { return amountHintsActives; }
    // Grows the flags to hold that star (new ones false) and reads it.
    bool GetSpecialStar(int numStar);

    // Member-wise; the arrays are copied too, so the copy shares nothing with the record.
    ZBPlayerLevelProgression ShallowCopy() const { return *this; }
};
