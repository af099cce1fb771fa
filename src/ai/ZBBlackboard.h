#pragma once

// What every behaviour-tree node is ticked with. The composites only pass it down; the
// pawn tasks know it is a ZBPawnBlackboard.
class ZBBlackboard {
public:
    virtual ~ZBBlackboard() = default;
};
