#include "player/ZBJumpToPool.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBJumpToPool);

void ZBJumpToPool::OnEnterGoalBehaviour(ZBPawn& pawn) {
    if (!pawn.IsBasicPawn()) return;
    ZBGoalBehaviour::OnEnterGoalBehaviour(pawn);
}
