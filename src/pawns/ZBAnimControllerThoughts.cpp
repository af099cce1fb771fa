/*
 * Finds the pawn's thought bubble, restarts it with each new life and ticks it every frame while
 * the round is not running.
 */
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "level/ZBGameManager.h"
#include "pawns/ZBAnimController.h"
#include "pawns/ZBPawn.h"
#include "presentation/ZBThoughtsController.h"

void ZBAnimController::InitThoughts(ZBPawn* pawn) {
    // The search is skipped once a bubble is linked, but its Init below still runs each time.
    if (!thoughtsController && pawn)
        thoughtsController = pawn->gameObject()->GetComponentInChildren<ZBThoughtsController>(true);
    if (ZBThoughtsController* thoughts = thoughtsController.Get()) thoughts->Init();
}

void ZBAnimController::Tick(float deltaTime) {
    ZBThoughtsController* thoughts = thoughtsController.Get();
    if (!thoughts) return;
    // No clip state machine yet, so the pawn is never in a special state.
    const ZBGameManager* root = ZBGameManager::Instance();
    // Without a game manager there is no state to check, so thoughts keep ticking.
    if (root && root->gameState == ZBGameState::Running) return;
    thoughts->TickRandomThought(deltaTime);
}

void ZBAnimController::Update() { Tick(engine::Time::DeltaTime()); }
