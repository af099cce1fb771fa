// The spawn-to-goal preview's walk: the forward walk of ZBPawnAIPaths.cpp for a pawn with no
// history. It ignores occupation, the way back and the groups' alternation; where a basic
// pawn would alternate between two equal sides the prediction splits into both.

#include <vector>

#include "ai/ZBPathFromPointToPoint.h"
#include "ai/ZBPawnAI.h"
#include "level_objects/ZBLevelContext.h"
#include "board/ZBTile.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBMath.h"
#include "engine/core/Log.h"

using engine::Vector3;

namespace {

// The level root keeps 50 branch records; a deeper split means the walk loops.
constexpr int kMaxBranchIdx = 49;
// Counts steps within one branch, not the whole preview: each child branch starts again with 100,
// so a branch holds at most 101 points including its start.
constexpr int kBranchStepLimit = 100;
constexpr float kStartTileReach = 4.0f;

// Null without a level or when no tile lies within reach. GetPaths asks before it writes anything,
// and GetPath repeats the lookup for the same position.
ZBTileGroup* StartGroup(ZBLevelContext* level, const Vector3& startPosition) {
    ZBTile* tile = nullptr;
    if (level) ZBTilesUtils::GetClosestTileToPosition(*level, startPosition, kStartTileReach, tile, nullptr, true, true);
    return tile ? tile->ParentGroup() : nullptr;
}

// A quarter turn to the walker's right.
Vector3 TurnRight(const Vector3& v) { return {v.z, v.y, -v.x}; }

// What one side offers when the way ahead is blocked. found with a null next is still a way, for
// example over an open edge. Each side keeps its own hitGoal because FindPawnPathInDirection
// resets that flag on each call.
struct Side {
    Vector3 dir;
    bool found = false;
    ZBTileGroup* next = nullptr;
    bool hitGoal = false;
};

}  // namespace

// Takes one step and reports it in one of three ways: a step with a nonzero outDir, a split, or a
// dead end. The last two leave outDir zero and nextPos on the current group. routeEnded is also
// set by a step that reaches a goal, so a caller has to read hitGoal before treating the route as
// stopped.
void ZBPawnAI::GetNextTileForSpawnerPath(ZBLevelContext* level, ZBTileGroup* currTileGroup, const Vector3& inDir,
                                         Vector3& outDir, ZBTileGroup*& nextTileFound, Vector3& nextPos,
                                         bool& shouldSplit, bool& routeEnded, bool& hitGoal) {
    Vector3 dir = ZBMath::GetFixDirection(inDir);
    outDir = Vector3::zero;
    nextTileFound = nullptr;
    shouldSplit = false;
    routeEnded = false;
    hitGoal = false;
    if (!currTileGroup) {
        nextPos = Vector3::zero;
        routeEnded = true;
        return;
    }
    nextPos = currTileGroup->GetTileTop();
    // The links as a basic pawn sees them, without its occupation of them.
    const std::vector<ZBTileGroup::ZBTileLink>& links = currTileGroup->GetNavNeighbors(nullptr);
    // The forced direction replaces the heading, so if it is blocked the two sides are turned from
    // it and the incoming heading is not tried.
    if (currTileGroup->overrideDirectionEnabled) dir = currTileGroup->GetOverrideDirectionVectorForPawnMov();

    bool occupied = false;
    ZBTileGroup* next = nullptr;
    if (FindPawnPathInDirection(level, currTileGroup, dir, links, next, occupied, hitGoal, false)) {
        outDir = dir;
        nextTileFound = next;
        nextPos = next ? next->GetTileTop() : currTileGroup->GetTileTop() + dir * tileSize;
        if (hitGoal) routeEnded = true;
        return;
    }

    // For a heading of (0, 0, 1), right is (1, 0, 0) and left is (-1, 0, 0).
    Side right{TurnRight(dir)};
    Side left{-right.dir};
    right.found =
        FindPawnPathInDirection(level, currTileGroup, right.dir, links, right.next, occupied, right.hitGoal, false);
    left.found =
        FindPawnPathInDirection(level, currTileGroup, left.dir, links, left.next, occupied, left.hitGoal, false);
    const Side* taken = nullptr;
    if (right.found && left.found) {
        // A group scores 1 and no group 0, plus 0.2 when the group's z is more than 1 lower. Level
        // ground on the right (1.0) loses to a group 1.5 lower on the left (1.2); two open edges
        // tie at 0 and split as well.
        const float rightScore = GetSpawnerPathScore(true, currTileGroup, right.next);
        const float leftScore = GetSpawnerPathScore(true, currTileGroup, left.next);
        if (rightScore == leftScore) {
            shouldSplit = true;
            return;
        }
        taken = leftScore > rightScore ? &left : &right;
    } else if (right.found || left.found) {
        taken = right.found ? &right : &left;
    } else {
        routeEnded = true;
        return;
    }
    nextTileFound = taken->next;
    outDir = taken->dir;
    hitGoal = taken->hitGoal;
    nextPos = taken->next ? taken->next->GetTileTop() : currTileGroup->GetTileTop() + outDir * tileSize;
    routeEnded = hitGoal;
}

// Walks one branch until it splits or ends. pathStatus is 0 at a goal, 3 at a split or dead end,
// and 2 when there is no start group, the walk leaves the board or the limit runs out. points and
// tileGroups stay the same length, with a null group for a point that has none.
void ZBPawnAI::GetPath(ZBLevelContext* level, const Vector3& startPosition, const Vector3& startDirection,
                       ZBPathFromPointToPoint& path, bool& shouldSplit, Vector3& lastFwr, Vector3& lastPos,
                       int& pathStatus, int limit) {
    path.points.clear();
    path.tileGroups.clear();
    shouldSplit = false;
    ZBTileGroup* group = StartGroup(level, startPosition);
    if (!group) {
        path.points.push_back(startPosition);
        path.tileGroups.push_back(nullptr);
        lastFwr = startDirection;
        lastPos = startPosition;
        pathStatus = 2;
        return;
    }

    path.tileGroups.push_back(group);
    Vector3 dir = ZBMath::GetFixDirection(startDirection);
    lastFwr = dir;
    lastPos = group->GetTileTop() + ZBPawnAI::pathPointLift;
    path.points.push_back(lastPos);
    pathStatus = 3;
    while (group) {
        Vector3 outDir;
        ZBTileGroup* next = nullptr;
        Vector3 nextPos;
        bool split = false;
        bool ended = false;
        bool hitGoal = false;
        GetNextTileForSpawnerPath(level, group, dir, outDir, next, nextPos, split, ended, hitGoal);
        // Reaching a goal also sets ended, so hitGoal is excluded here to let that last step be
        // added to the path first.
        if ((ended || split) && !hitGoal) {
            shouldSplit = split;
            lastFwr = dir;
            lastPos = group->GetTileTop() + ZBPawnAI::pathPointLift;
            return;
        }
        path.points.push_back(nextPos + ZBPawnAI::pathPointLift);
        path.tileGroups.push_back(next);
        if (next && next->typeZone == ZBTileGroup::TypeZone::DANGEROUS) path.hasDangerousTile = true;
        lastPos = path.points.back();
        lastFwr = outDir;
        if (hitGoal) {
            pathStatus = 0;
            return;
        }
        dir = outDir;
        group = next;
        // Tested after the step is stored, so even a limit of 0 allows one step.
        if (!group || --limit <= 0) break;
    }
    pathStatus = 2;
}

// Writes a branch and, depth first, its children into consecutive records, and returns how many
// were written. sendFromIdx is the parent's record; newTurn is +1 for right, -1 for left and 0 for
// no turn.
int ZBPawnAI::GetPaths(ZBLevelContext* level, const Vector3& startPosition, const Vector3& startDirection,
                       std::vector<ZBPathFromPointToPoint>& pathsContainer, int writeFromIdx, int sendFromIdx,
                       float weight, const std::vector<int>& turnsInfo, int newTurn) {
    if (writeFromIdx > kMaxBranchIdx) {
        engine::Log::Warning("Are you drawing and infinite path?");
        return 0;
    }
    // A container shorter than the 50 records the level root keeps holds what fits.
    if (pathsContainer.empty() || writeFromIdx < 0 || writeFromIdx >= static_cast<int>(pathsContainer.size()))
        return 0;
    // Checked before Init, so a start off the board leaves the record untouched and counts as 0.
    if (!StartGroup(level, startPosition)) return 0;

    ZBPathFromPointToPoint& branch = pathsContainer[static_cast<size_t>(writeFromIdx)];
    branch.Init(weight, sendFromIdx);
    branch.turnsList.insert(branch.turnsList.end(), turnsInfo.begin(), turnsInfo.end());
    if (newTurn != 0) branch.turnsList.push_back(newTurn);

    bool shouldSplit = false;
    Vector3 lastFwr;
    Vector3 lastPos;
    int status = 2;
    GetPath(level, startPosition, startDirection, branch, shouldSplit, lastFwr, lastPos, status, kBranchStepLimit);
    if (status == 0) branch.getsToGoal = true;
    if (!shouldSplit) return 1;

    // The container never grows, so the branch stays where it is while the children write.
    const Vector3 right = TurnRight(lastFwr);
    const int r = GetPaths(level, lastPos, right, pathsContainer, writeFromIdx + 1, writeFromIdx, weight * 0.5f,
                           branch.turnsList, +1);
    if (r > 0) branch.childPathsIdxs[0] = writeFromIdx + 1;
    // The left subtree goes behind the whole right one. If the root is 0 and its right child 1
    // splits into 2 and 3, r is 3 and left starts at 4, for a total of 5. With r at 0, left takes
    // the slot right after the parent.
    const int l = GetPaths(level, lastPos, -right, pathsContainer, writeFromIdx + 1 + r, writeFromIdx, weight * 0.5f,
                           branch.turnsList, -1);
    if (l > 0) branch.childPathsIdxs[1] = writeFromIdx + 1 + r;
    return r + l + 1;
}
