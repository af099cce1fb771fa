#pragma once

#include <vector>

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// Counts the level's solved puzzle steps for the progress bar. A stand-in: levels carry no
// puzzle solution, so Init always closes the manager. Keep it on a scene object of its own:
// closing it deactivates that object.
class ZBPuzzleProgressManager : public engine::Script {
    ZB_TYPE(ZBPuzzleProgressManager, engine::Script)
public:
    std::vector<bool> stepsStates;
    int currProgress = 0;  // leading steps done
    int maxSteps = 0;

    void Fields(engine::FieldVisitor&) override {}

    // Level load and every round start.
    void Init();
    void FixedTick(float /*deltaTime*/) {}

private:
    bool closed_ = false;  // closed for want of a solution, and said so
};
