#pragma once

#include <vector>

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ZBPuzzleProgressData.h"

class ScriptableLevelData;
struct ZBStep;

// Follows the level's puzzle solution step by step and counts the leading steps done, for
// the progress bar. Keep it on a scene object of its own: a level without a solution closes
// it by deactivating that object.
class ZBPuzzleProgressManager : public engine::Script {
    ZB_TYPE(ZBPuzzleProgressManager, engine::Script)
public:
    ZBPuzzleProgressData progressData;  // taken from the level data at level load
    std::vector<bool> stepsStates;
    int currProgress = 0;  // leading steps done
    float progressPercent = 0.0f;
    int maxSteps = 0;

    void Fields(engine::FieldVisitor&) override {}

    // Level load and every round start, with the level the root plays (null: none).
    void Init(const ScriptableLevelData* level);
    // Inside the fixed step: the solution's conditions read only the step.
    void FixedTick(ZBStep& step);

private:
    bool loaded_ = false;  // the level's solution was taken
    bool closed_ = false;  // closed for want of a solution, and said so
};
