/*
 * Sets the blackboard's targetPosition on the line from the pawn to its goal, so that a later node
 * can walk there; a goal nearer than 0.2 units gives Failure and leaves the old target.
 */
#include "ai/ZBBTTask_GetStraightPath.h"

#include <algorithm>
#include <cmath>

#include "ai/ZBBT.h"
#include "ai/ZBPawnBlackboard.h"
#include "pawns/ZBPawn.h"

using engine::Vector3;

ZBBTNodeState ZBBTTask_GetStraightPath::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    auto& bb = static_cast<ZBPawnBlackboard&>(blackboard);
    ZBBTNodeState& nodeState = NodeState(memory);
    nodeState = ZBBTNodeState::Failure;
    if (!bb.pawn) return nodeState;
    const Vector3 position = bb.pawn->physicPosition();
    const Vector3 flat(bb.goal.x - position.x, 0.0f, bb.goal.z - position.z);
    const float d = std::sqrt(flat.sqrMagnitude());
    const float dist = std::min(maxDist, d);
    // Also keeps the division below away from a zero length.
    if (dist < 0.2f) return nodeState;
    // A goal 20 units off gives a point 5 units along; one 3 units off gives the goal's own x and
    // z.
    bb.targetPosition = position + flat / d * dist;
    nodeState = ZBBTNodeState::Success;
    return nodeState;
}

ZBBTNodePtr ZBBT::GetStraightPath() {
    auto node = std::make_shared<ZBBTTask_GetStraightPath>();
    node->maxDist = 5.0f;
    return node;
}
