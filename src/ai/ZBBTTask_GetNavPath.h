#pragma once

#include <vector>

#include "ai/AiFwd.h"
#include "ai/ZBBTNode.h"
#include "board/BoardFwd.h"
#include "core/ZBTileTypes.h"
#include "board/ZBTilesUtils.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshPath.h"
#include "pawns/PawnsFwd.h"

// Plans the pawn's path to its goal: over the board's tile groups (resampleGrid, the custom
// trees) or with the navigation mesh (the default tree). Ticked with a ZBPawnBlackboard.
struct ZBBTTask_GetNavPathData {
    engine::NavMeshPathStatus pathStatus = engine::NavMeshPathStatus::PathInvalid;  // debug view
};
class ZBBTTask_GetNavPath : public ZBBTNodeWithData<ZBBTTask_GetNavPathData> {
public:
    // One entry of the tile search's node store.
    struct Node {
        int index = 0;  // position in nodeList
        ZBTileGroup* tile = nullptr;
        int parentIndex = -1;  // -1 for the start
        float totalCost = 0.0f;
        float currentCost = 0.0f;
        float heuristic = 0.0f;  // with the turn and danger charges
        ZBTileDirection direction = ZBTileDirection::COUNT;  // of the step that reached it
    };

    // Shared by every search and refilled by each: the last result, start first. Raw
    // pointers: read it right after the search, never across a level change.
    static inline std::vector<ZBTileGroup*> tilesList;
    // Cost of one step between neighbouring tile groups: its length in world units.
    static constexpr float tileDistance = ZBTilesUtils::cellSize;
    // Plain lists searched linearly: the boards are small, and the tie rules depend on order.
    static inline std::vector<Node> nodeList;
    static inline std::vector<Node> closedList;
    static inline std::vector<Node> openList;

    bool resampleGrid = false;

    ZBBTTask_GetNavPath() : ZBBTNodeWithData("ZBBTTask_GetNavPath") {}
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
    using ZBBTNode::GUIDebug;
    void GUIDebug(bool hasRun, const ZBBTMemory& memory) const override;

    // The tile search from start to goal. Writes bb.navGoalTile and the path arrays and, when
    // the goal cannot be reached, moves bb.goal to the start tile group. Searches must not
    // overlap: the returned list is overwritten by the next one. With no surface tile group
    // within 5 units of start the result is empty and foundGoal false.
    static const std::vector<ZBTileGroup*>& CalculatePath(const engine::Vector3& start, const engine::Vector3& goal,
                                                          ZBPawnBlackboard& bb,
                                                          const engine::Vector3& initialDirection, bool& foundGoal,
                                                          bool ignoreShowCantSendPawns);
    // Another active special pawn's path already ends on tile; basic pawns never count.
    static bool IsNavGoalTileAlreadyTaken(const ZBPawnManager* manager, const ZBPawn* pawn, const ZBTileGroup* tile);
    static float calculateHValue(const engine::Vector3& a, const engine::Vector3& b);
};
