#pragma once

#include <cstdint>
#include <string>

#include "engine/serialize/FieldVisitor.h"

// The player's record of one level, kept in the profile.
struct ZBPlayerLevelProgression {
    std::string levelId;
    bool completed = false;
    bool completedInSecondPool = false;
    int64_t completeLevelTime = 0;              // Unix ms of the first win
    int64_t completeLevelInSecondPoolTime = 0;  // Unix ms of the last second-pool win
    int stars = 0;
    int pendingNormalStars = 0;  // stars won since the map last showed them
    bool perfect = false;
    float efficiency = 0.0f;
    int gems = 0;
    int maxGems = 0;
    int attempts = 0;
    int cumulativePawnsAtGoal = 0;
    float cumulativeTimeSpendedOnLevel = 0.0f;  // seconds

    void Fields(engine::FieldVisitor& v) {
        v.Field("levelId", levelId);
        v.Field("completed", completed);
        v.Field("completedInSecondPool", completedInSecondPool);
        v.Field("completeLevelTime", completeLevelTime);
        v.Field("completeLevelInSecondPoolTime", completeLevelInSecondPoolTime);
        v.Field("stars", stars);
        v.Field("pendingNormalStars", pendingNormalStars);
        v.Field("perfect", perfect);
        v.Field("efficiency", efficiency);
        v.Field("gems", gems);
        v.Field("maxGems", maxGems);
        v.Field("attempts", attempts);
        v.Field("cumulativePawnsAtGoal", cumulativePawnsAtGoal);
        v.Field("cumulativeTimeSpendedOnLevel", cumulativeTimeSpendedOnLevel);
    }

    // Member-wise; the record holds only values, so the copy shares nothing.
    ZBPlayerLevelProgression ShallowCopy() const { return *this; }
};
