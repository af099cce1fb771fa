#include "player/ZBPuzzleProgressManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"
#include "profile/ScriptableLevelData.h"

ZB_REGISTER_COMPONENT(ZBPuzzleProgressManager);

void ZBPuzzleProgressManager::Init(const ScriptableLevelData* level) {
    // Taken once: conditions register with level objects, so the copy must outlive the rounds.
    if (!loaded_) {
        loaded_ = true;
        if (level) progressData = level->puzzleSolutionData;
    }
    currProgress = 0;
    maxSteps = static_cast<int>(progressData.steps.size());
    stepsStates.assign(progressData.steps.size(), false);
    if (progressData.steps.empty()) {
        // Init runs at level start and again at every round start: the level is told once.
        if (!closed_)
            // Most levels carry no solution: closing is the ordinary case, told as information
            // (no "Error:" in front, where it would read as a fault in every level's log).
            engine::Log::Info("No puzzle solution was provided, closing puzzle progress manager", this);
        closed_ = true;
        gameObject()->SetActive(false);
        return;
    }
    progressData.Init();
}

void ZBPuzzleProgressManager::FixedTick(ZBStep& step) {
    if (!gameObject()->activeInHierarchy()) return;
    progressData.Evaluate(stepsStates, ZBEventContext::ForStep(step));
    currProgress = 0;
    while (currProgress < maxSteps && stepsStates[static_cast<size_t>(currProgress)]) ++currProgress;
}
