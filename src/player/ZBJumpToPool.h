/*
 * Declares a goal that reuses the base arrival handling and adds its own sounds and goal type.
 */
#pragma once

#include <vector>

#include "level_objects/ZBGoalBehaviour.h"

class ZBAudioDefinition;

// A pool goal: pawns jump in.
class ZBJumpToPool : public ZBGoalBehaviour {
    ZB_TYPE(ZBJumpToPool, ZBGoalBehaviour)
public:
    // Candidates for the sound played at the goal's position on each accepted arrival.
    std::vector<engine::Ref<ZBAudioDefinition>> jumpAudios;

    void Fields(engine::FieldVisitor& v) override;
    void Validate() override;
    ZBGoalBehaviourType GetGoalType() const override { return ZBGoalBehaviourType::Pool; }
    // Basic pawns only.
    void OnEnterGoalBehaviour(ZBPawn& pawn) override;
};
