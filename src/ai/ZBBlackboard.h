#pragma once

#include "core/CoreFwd.h"

// What every behaviour-tree node is ticked with. The composites only pass it down; the
// pawn tasks know it is a ZBPawnBlackboard.
class ZBBlackboard {
public:
    virtual ~ZBBlackboard() = default;

    // The step the tree is ticked in, set by the tree's owner around the tick: tasks read
    // the level through it. Null outside a step.
    ZBStep* step = nullptr;
};
