#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

class ZBPawn;

// A goal's trigger: pawns that overlap it are told every step until they are in their final
// goal. What a goal does with them (pools, ascents, scores) comes with the goals.
class ZBGoalBehaviour : public engine::Script {
    ZB_TYPE(ZBGoalBehaviour, engine::Script)
public:
    virtual void OnPawnEnter(ZBPawn& /*pawn*/) {}
};
