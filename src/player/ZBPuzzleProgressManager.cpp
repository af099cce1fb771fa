#include "player/ZBPuzzleProgressManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

ZB_REGISTER_COMPONENT(ZBPuzzleProgressManager);

void ZBPuzzleProgressManager::Init() {
    stepsStates.clear();
    engine::Log::Warning("Error: No puzzle solution was provided, closing puzzle progress manager", this);
    gameObject()->SetActive(false);
}
