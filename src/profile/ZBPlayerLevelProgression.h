#pragma once

#include <string>

#include "engine/serialize/FieldVisitor.h"

// The player's record of one level, kept in the profile.
struct ZBPlayerLevelProgression {
    std::string levelId;
    bool perfect = false;
    float efficiency = 0.0f;
    int gems = 0;
    int maxGems = 0;
    int attempts = 0;
    int cumulativePawnsAtGoal = 0;
    float cumulativeTimeSpendedOnLevel = 0.0f;  // seconds

    void Fields(engine::FieldVisitor& v) {
        v.Field("levelId", levelId);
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
