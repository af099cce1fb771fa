/*
 * Looks up the pawn's thought controller when none is assigned, then feeds it time only while no
 * round runs and the current state is None.
 */
#include "engine/core/GameObject.h"
#include "pawns/ZBPawn.h"
#include "presentation/ZBThoughtsController.h"
#include "presentation/animation/ZBAnimController.h"

void ZBAnimController::InitThoughts(ZBPawn* pawn) {
    if (!thoughtsController && pawn)
        thoughtsController = pawn->gameObject()->GetComponentInChildren<ZBThoughtsController>(true);
    // Runs on each call, including when the controller was already assigned and no search took
    // place.
    if (ZBThoughtsController* thoughts = thoughtsController.Get()) thoughts->Init();
}

void ZBAnimController::TickThoughts(float deltaTime, bool roundRunning) {
    ZBThoughtsController* thoughts = thoughtsController.Get();
    if (!thoughts || roundRunning || currentState != AnimationState::None) return;
    thoughts->TickRandomThought(deltaTime);
}
