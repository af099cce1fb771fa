/*
 * Plans a pawn's next stretch in shared scratch lists and passes it to the pawn's blackboard, or
 * stops the pawn when there is nowhere to go.
 */
#include "ai/ZBBTTask_GetForwardPath.h"

#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "core/ZBStep.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"

ZBBTNodeState ZBBTTask_GetForwardPath::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    auto& bb = static_cast<ZBPawnBlackboard&>(blackboard);
    ZBBTNodeState& nodeState = NodeState(memory);
    // The scratch may hold another pawn's plan. Clearing it also sends a null pawn into the
    // Failure branch, as path then stays empty.
    path.clear();
    groundPath.clear();
    // Between ground centres the last step still holds; the recorded state stays as it was.
    if (!bb.alreadyReachedcurrGroundCenter) return ZBBTNodeState::Success;

    ZBPawn* pawn = bb.pawn;
    if (pawn)
        ZBPawnAI::GetPathForPawn(bb.step ? bb.step->world : nullptr, pawn, pawn->physicPosition(), pawn->forwardGrid,
                                 path, tilesList, 1);
    // A single point is no movement, so at least two are needed.
    if (path.size() <= 1) {
        bb.hasPath = false;
        bb.groundPathDirty = true;
        if (ZBPawnMovement* movement = pawn ? pawn->movement.Get() : nullptr)
            movement->desiredVelocity = engine::Vector3::zero;
        nodeState = ZBBTNodeState::Failure;
        return nodeState;
    }

    // A null tile still adds an entry, keeping groundPath's indices in line with tilesList.
    for (ZBTileGroup* tile : tilesList) groundPath.emplace_back(tile ? tile->GetGround() : nullptr);
    bb.hasPath = true;
    bb.CopyPath(path, groundPath);
    nodeState = ZBBTNodeState::Success;
    return nodeState;
}
