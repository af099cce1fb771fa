#include "ai/ZBBTTask_GetNavPath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "ai/ZBBT.h"
#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "board/ZBBoardLevel.h"
#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBMath.h"
#include "core/ZBStep.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugDraw.h"
#include "engine/debug/DebugGui.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshHit.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPawnRules.h"

using engine::Vector3;

namespace {

// Links that are not Clear carry this cost and never enter the open set.
constexpr float kNoWayCost = 3.4028235e38f;
constexpr float kNoWayThreshold = 1.7014117e38f;
constexpr float kTurnFactor = 1.5f;
constexpr float kDangerCost = 100.0f;
// Start and goal snap to tile groups within these distances.
constexpr float kGoalTileReach = 4.0f;
constexpr float kStartTileReach = 5.0f;
constexpr float kCantSendMarkerHeight = 4.0f;

// On the board the pawn's step was handed; a path asked for between steps (a send's check)
// reads the board of the level the pawn's manager joined, and one for a pawn no manager holds
// (a probe set up by hand) the loaded level's.
ZBTileGroup* ClosestGroup(const ZBPawnBlackboard& bb, const Vector3& at, float reach) {
    ZBBoardLevel* board = bb.step ? bb.step->boardLevel : nullptr;
    if (!board && bb.pawn)
        if (const ZBPawnManager* manager = bb.pawn->manager) board = manager->LevelContext();
    if (!board) board = &ZBBoardLevel::Current();
    return ZBTilesUtils::GetClosestTileToPosition2(*board, at, reach, true, true);
}

constexpr std::array<engine::Color, 8> kSegmentColors{{
    {0.5f, 0.0f, 1.0f},
    {1.0f, 0.0f, 1.0f},
    {1.0f, 0.0f, 0.5f},
    {1.0f, 0.0f, 0.0f},
    {1.0f, 1.0f, 0.0f},
    {0.0f, 1.0f, 0.0f},
    {0.0f, 1.0f, 1.0f},
    {0.0f, 0.0f, 1.0f},
}};

Vector3 PositionOf(const ZBTileGroup* group) { return group->transform()->position(); }

float DistanceXZ(const Vector3& goal, const Vector3& at) { return std::fabs(goal.x - at.x) + std::fabs(goal.z - at.z); }

iZBBoardPawn* BoardPawnOf(const ZBPawn* pawn) { return pawn ? pawn->movement.Get() : nullptr; }

// The node of openList with the smallest total cost; the earliest of equals wins.
size_t CheapestOpenNode() {
    const auto& open = ZBBTTask_GetNavPath::openList;
    size_t best = 0;
    for (size_t i = 1; i < open.size(); ++i)
        if (open[i].totalCost < open[best].totalCost) best = i;
    return best;
}

bool HoldsCheaper(const std::vector<ZBBTTask_GetNavPath::Node>& list, const ZBBTTask_GetNavPath::Node& node) {
    for (const auto& other : list)
        if (other.tile == node.tile && other.totalCost < node.totalCost) return true;
    return false;
}

void DrawPath(const std::vector<ZBTileGroup*>& tiles) {
    for (size_t i = 0; i + 1 < tiles.size(); ++i) {
        const Vector3 lift = Vector3::up * 2.0f;
        engine::DebugDraw::Line(PositionOf(tiles[i]) + lift, PositionOf(tiles[i + 1]) + lift,
                                kSegmentColors[i % kSegmentColors.size()], 5.0f);
    }
}

// The player sees why the pawn stays: the cannot-send marker over the tile it could not reach.
void ShowCantSendAbove(const ZBPawnManager* pawns, const ZBTileGroup* goalTile) {
    if (pawns && goalTile) pawns->ShowCantSendPawns(PositionOf(goalTile) + Vector3::up * kCantSendMarkerHeight);
}

const char* StatusName(engine::NavMeshPathStatus status) {
    switch (status) {
        case engine::NavMeshPathStatus::PathComplete: return "PathComplete";
        case engine::NavMeshPathStatus::PathPartial: return "PathPartial";
        case engine::NavMeshPathStatus::PathInvalid: return "PathInvalid";
    }
    return "?";
}

}  // namespace

float ZBBTTask_GetNavPath::calculateHValue(const Vector3& a, const Vector3& b) { return DistanceXZ(b, a); }

bool ZBBTTask_GetNavPath::IsNavGoalTileAlreadyTaken(const ZBPawnManager* manager, const ZBPawn* pawn,
                                                    const ZBTileGroup* tile) {
    if (!manager || !tile) return false;
    const int count = std::min(manager->numPawns, static_cast<int>(manager->pawns.size()));
    for (int i = 0; i < count; ++i) {
        const ZBPawn* other = manager->pawns[static_cast<size_t>(i)].Get();
        if (!other || other == pawn || other->IsBasicPawn() || !other->IsActiveAndAlive()) continue;
        const ZBPawnBlackboard* bb = other->ai2->blackboard.get();
        if (bb && bb->navGoalTile.Get() == tile) return true;
    }
    return false;
}

const std::vector<ZBTileGroup*>& ZBBTTask_GetNavPath::CalculatePath(const Vector3& start, const Vector3& goal,
                                                                    ZBPawnBlackboard& bb,
                                                                    const Vector3& initialDirection, bool& foundGoal,
                                                                    bool ignoreShowCantSendPawns) {
    closedList.clear();
    openList.clear();
    nodeList.clear();
    std::array<Node, 4> scratch{};
    ZBTileGroup* goalTile = ClosestGroup(bb, goal, kGoalTileReach);
    foundGoal = false;

    engine::DebugDraw::Line(start, start + Vector3::up * 4.0f, engine::Color::red);
    ZBTileGroup* startTile = ClosestGroup(bb, start, kStartTileReach);
    if (!startTile) {
        // Off the board: no path, and nothing to move the goal to.
        tilesList.clear();
        bb.navGoalTile = nullptr;
        bb.numPathPoints = 0;
        return tilesList;
    }

    const float h0 = DistanceXZ(goal, PositionOf(startTile));
    nodeList.push_back({0, startTile, -1, h0, 0.0f, h0, ZBTilesUtils::DirFromVector(initialDirection)});
    openList.push_back(nodeList.back());
    int nextIndex = 1;

    ZBTileGroup* end = startTile;
    int endParent = -1;
    // A goal off the board counts as reached where the pawn stands.
    const bool sameTile = goalTile == startTile;
    if (!goalTile || sameTile) {
        foundGoal = true;
        goalTile = startTile;
    }

    const iZBBoardPawn* boardPawn = BoardPawnOf(bb.pawn);
    const bool especialPath = boardPawn && boardPawn->BoardPawnType() != ZBPawnType::PawnBasic;
    const bool ignoresDanger = bb.pawn && bb.pawn->pawnType == ZBPawnType::PawnShieldBearer;
    while (!openList.empty() && !foundGoal) {
        const size_t pick = CheapestOpenNode();
        const Node current = openList[pick];
        openList.erase(openList.begin() + static_cast<std::ptrdiff_t>(pick));

        int scratchCount = 0;
        // Each link is cast only when the search reaches it: one that finds the goal leaves the
        // rest of its group's links unread, and every reader of a link casts it afresh.
        for (int d = 0; d < static_cast<int>(ZBTileDirection::COUNT); ++d) {
            const ZBTileGroup::ZBTileLink link = current.tile->NavLinkToward(static_cast<ZBTileDirection>(d), especialPath);
            ZBTileGroup* tile = link.tile.Get();
            if (!tile) continue;
            float cost = kNoWayCost;
            if (link.linkType == ZBTileGroup::ZBTileLinkType::Clear) {
                cost = DistanceXZ(goal, PositionOf(tile));
                if (link.direction != current.direction) cost *= kTurnFactor;
                if (!ignoresDanger && tile->IsDangerousForPawn(boardPawn)) cost += kDangerCost;
            }
            const float step = current.currentCost + tileDistance;
            nodeList.push_back({nextIndex, tile, current.index, 0.0f, step, cost, link.direction});
            // Over an open gap (a None link) still reaches the goal; a wall does not.
            if (tile == goalTile && link.linkType != ZBTileGroup::ZBTileLinkType::Blocked) {
                foundGoal = true;
                end = goalTile;
                endParent = current.index;
                break;
            }
            scratch[static_cast<size_t>(scratchCount++)] = {nextIndex, tile, current.index, cost + step, step, cost,
                                                            link.direction};
            ++nextIndex;
        }
        if (foundGoal) break;

        for (int i = 0; i < scratchCount; ++i) {
            const Node& node = scratch[static_cast<size_t>(i)];
            if (node.heuristic > kNoWayThreshold) continue;
            if (HoldsCheaper(openList, node) || HoldsCheaper(closedList, node)) continue;
            openList.push_back(node);
        }
        closedList.push_back(current);
    }

    bool reachable = foundGoal;
    // A path planned outside the AI's step (the spawn-to-goal preview, a send's probe) is the
    // frame side's, which finds the level's pawns itself.
    const ZBPawnManager* pawns = bb.step ? bb.step->pawns : bb.pawn ? bb.pawn->manager : nullptr;
    if (foundGoal && IsNavGoalTileAlreadyTaken(pawns, bb.pawn, end)) {
        // Special pawns do not end on one tile group; a pawn asked to stay where it stands
        // is still on its goal.
        reachable = false;
        foundGoal = sameTile;
    }
    if (!reachable) {
        if (!ignoreShowCantSendPawns) ShowCantSendAbove(pawns, goalTile);
        bb.goal = PositionOf(startTile);
        end = startTile;
        endParent = -1;
    }

    tilesList.clear();
    bb.navGoalTile = end;
    tilesList.push_back(end);
    for (int parent = endParent; parent != -1; parent = nodeList[static_cast<size_t>(parent)].parentIndex)
        tilesList.push_back(nodeList[static_cast<size_t>(parent)].tile);
    std::reverse(tilesList.begin(), tilesList.end());

    DrawPath(tilesList);
    bb.numPathPoints =
        ZBTilesUtils::ConvertTilesToPoints(tilesList, bb.pathPoints, bb.groundPath, pawns ? pawns->PathPointRaise() : 0.0f);
    return tilesList;
}

ZBBTNodeState ZBBTTask_GetNavPath::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    auto& bb = static_cast<ZBPawnBlackboard&>(blackboard);
    ZBBTNodeState& nodeState = NodeState(memory);
    engine::NavMeshPathStatus& pathStatus = DataIn(memory).pathStatus;
    ZBPawn* pawn = bb.pawn;
    ZBPawnMovement* movement = pawn ? pawn->movement.Get() : nullptr;

    const ZBStep* step = bb.step;
    if (step && step->level && step->rules->spawnType == SpawnTypes::PerSecond) {
        const bool basic = pawn && pawn->IsBasicPawn();
        if (basic || !step->hasPlayer || !step->rules->canSendSpecialPawnAnywhere) {
            // Pawns in a stream replan once per ground reached, not every tick.
            if (bb.alreadyReachedcurrGroundCenter) {
                bb.groundPathDirty = true;
            } else if (!bb.groundPathDirty) {
                nodeState = ZBBTNodeState::Success;
                return nodeState;
            }
        }
    }

    nodeState = ZBBTNodeState::Failure;
    pathStatus = engine::NavMeshPathStatus::PathInvalid;
    if (!pawn || !movement) return nodeState;
    const Vector3 position = pawn->physicPosition();

    if (resampleGrid && movement->currentGroundObject) {
        bb.hasPath = true;
        bool foundGoal = false;
        CalculatePath(Vector3(position.x, position.y - pawn->halfHeightPawn, position.z), bb.goal, bb,
                      ZBMath::GetFixDirection(pawn->GetForwardDirVector()), foundGoal, false);
        bb.groundPathDirty = false;
        nodeState = ZBBTNodeState::Success;
        return nodeState;
    }

    engine::NavMeshAgent* agent = movement->navAgent.Get();
    if (agent) {
        agent->updatePosition = false;  // the pawn moves itself
        agent->SetEnabled(true);
        agent->Warp(position);
        engine::NavMeshHit hit;
        engine::NavMesh::SamplePosition(bb.goal, hit, 5.0f, engine::NavMesh::AllAreas, agent->agentTypeID);
        if (agent->isOnNavMesh()) {
            const Vector3 target = std::isinf(hit.position.x) && hit.position.x > 0.0f ? bb.goal : hit.position;
            agent->CalculatePath(target, bb.navmeshPath);
            pathStatus = bb.navmeshPath.status;
        }
    }

    bb.hasPath = false;
    if (pathStatus == engine::NavMeshPathStatus::PathComplete || pathStatus == engine::NavMeshPathStatus::PathPartial) {
        bb.hasPath = true;
        bb.GrabPath(bb.navmeshPath);
        agent->SetPath(bb.navmeshPath);
        bb.groundPathDirty = false;
        nodeState = ZBBTNodeState::Success;
    }
    if (agent) agent->SetEnabled(false);
    return nodeState;
}

void ZBBTTask_GetNavPath::GUIDebug(bool hasRun, const ZBBTMemory& memory) const {
    ZBBTNode::GUIDebug(hasRun, memory);
    engine::DebugGui::Label(std::string("L> Path Status:") + StatusName(DataIn(memory).pathStatus));
}

ZBBTNodePtr ZBBT::GetNavPath() {
    auto node = std::make_shared<ZBBTTask_GetNavPath>();
    node->resampleGrid = false;
    return node;
}
