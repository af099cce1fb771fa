#include "pawns/ZBPawnManager.h"

#include "engine/debug/DebugGui.h"

ZB_REGISTER_COMPONENT(ZBPawnManager);

void ZBPawnManager::Init(ZBGameManager* gameManager) { gameManager_ = gameManager; }

engine::Routine ZBPawnManager::Restart() {
    currSpawnerRunIdx = 0;
    currentRunSent = false;
    co_await engine::NextFrame{};
}

// Per-frame pawn visuals, the late tick and the pawn step run over no pawns yet.
void ZBPawnManager::Tick(float) {}
void ZBPawnManager::LateTick(float) {}
void ZBPawnManager::FixedTick(float) {}

void ZBPawnManager::GUIDebug() { engine::DebugGui::Label("Pawns: 0"); }

void ZBPawnManager::SendAllPawnToGoal() { currentRunSent = true; }
