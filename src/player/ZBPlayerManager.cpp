#include "player/ZBPlayerManager.h"

#include <string>

#include "engine/debug/DebugGui.h"
#include "level/ZBGameManager.h"
#include "player/ZBSimpleInputManager.h"
#include "presentation/ZBCameraController.h"

ZB_REGISTER_COMPONENT(ZBPlayerManager);

void ZBPlayerManager::Fields(engine::FieldVisitor& v) {
    v.Field("canChangeSpawnerRunningWhileGameRun", canChangeSpawnerRunningWhileGameRun);
    v.Field("canChangeTileGroupByGhost", canChangeTileGroupByGhost);
    v.Field("cameraController", cameraController);
}

// Surface tiles, the can't-send marker pool and the ghost tile groups come with the commands.
void ZBPlayerManager::Init() {
    sInputManager = ZBSimpleInputManager::Instace;
    ZBGameManager* gm = ZBGameManager::instance;
    if (gm && (canSendNormalPawnAnywhere || canSendSpecialPawnAnywhere)) gm->canApplySpellOnRun = true;
    Restart();
}

void ZBPlayerManager::Restart() {
    tappedInRow = 0;
    cumulativeActionsPerPlayer = 0;
}

void ZBPlayerManager::Tick(float /*deltaTime*/) {
    if (blockAllPlayerInputs) return;
    ZBGameManager* gm = ZBGameManager::instance;
    const ZBSimpleInputManager* input = sInputManager.Get();
    if (!gm || !input) return;
    // Skipping the camera intro and hiding the level name come with the camera and the interface.
    if (gm->gameState == ZBGameState::GameIntro && input->justReleased()) gm->time = gm->introTime;
}

void ZBPlayerManager::GUIDebug() {
    engine::DebugGui::Label("Player actions: " + std::to_string(cumulativeActionsPerPlayer));
    blockAllPlayerInputs = engine::DebugGui::Toggle(blockAllPlayerInputs, "Block player inputs");
}
