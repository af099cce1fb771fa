#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class AnimationPlayer;
}

// A star that lights when the pawn count reaches its own.
class ZBUIScoreStar : public engine::Script {
    ZB_TYPE(ZBUIScoreStar, engine::Script)
public:
    engine::Ref<engine::AnimationPlayer> animPlayer;
    std::string animStarInactive;
    std::string animStarAppear;
    int prevStarPawns = 0;  // the pawn counts of the previous star and of this one
    int thisStarPawns = 0;
    int currentScore = -1;

    void Fields(engine::FieldVisitor& v) override;

    void Init(int inPrevStarPawns, int inThisStarPawns);
    // Plays only when the count changes: inactive below this star's count, the appear clip
    // when the count crosses it.
    void UpdateInfo(int newAmountScore);
    // New counts without replaying anything.
    void RefreshStarsValue(int inPrevStarPawns, int inThisStarPawns);
};

// A star of a progress bar, lit from a share of the bar.
struct ZBUIStarProgress {
    float percenToActive = 0.0f;
    engine::Ref<engine::AnimationPlayer> starUI;

    void Fields(engine::FieldVisitor& v);
};
