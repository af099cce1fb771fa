#include "player/ZBPuzzleProgressManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPuzzleProgressManager);

void ZBPuzzleProgressManager::Init() {
    stepsStates.clear();
    currProgress = 0;
    // Init runs at level start and again at every round start: the level is told once.
    if (!closed_)
        // No level carries a solution yet: closing is the ordinary case, told as information.
        engine::Log::Info("Error: No puzzle solution was provided, closing puzzle progress manager", this);
    closed_ = true;
    gameObject()->SetActive(false);
}
