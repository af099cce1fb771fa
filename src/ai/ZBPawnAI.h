#pragma once

#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

class ZBPawn;

// The AI of one pawn: its goal and the goal after it. The behaviour tree and the
// blackboard come with the pawn AI; until then a pawn only remembers where it was sent.
class ZBPawnAI : public engine::Script {
    ZB_TYPE(ZBPawnAI, engine::Script)
public:
    engine::Vector3 goal;
    engine::Vector3 nextGoal;
    bool hasNextGoal = false;

    // Builds the behaviour tree and blackboard once per pawn object.
    void EarlyInit() {}
    // The point the pawn walks to now.
    engine::Vector3 GetGoalPosition() const { return goal; }
    void SetGoal(const engine::Vector3& newGoal, bool clearNextGoal) {
        goal = newGoal;
        if (clearNextGoal) hasNextGoal = false;
    }
};
