#pragma once

#include "player/ZBGoalBehaviour.h"

// A pool goal: pawns jump in.
class ZBJumpToPool : public ZBGoalBehaviour {
    ZB_TYPE(ZBJumpToPool, ZBGoalBehaviour)
public:
    ZBGoalBehaviourType GetGoalType() const override { return ZBGoalBehaviourType::Pool; }
    // Basic pawns only.
    void OnEnterGoalBehaviour(ZBPawn& pawn) override;
};
