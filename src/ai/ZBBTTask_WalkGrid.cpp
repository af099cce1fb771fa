/*
 * Moves a pawn along its path one ground at a time. The tasks share the pawn's blackboard, where
 * alreadyReachedcurrGroundCenter hands control back and forth: while it is set,
 * ZBBTTask_CheckNextTileFree tries to claim the next ground, and a claim clears it so that
 * ZBBTTask_WalkGrid may walk. Reaching the spot, or meeting an obstacle, sets it again and marks
 * the path dirty, so a new plan and a new claim come before the next step. Movement is requested
 * through desiredVelocity on the pawn's movement component, and it stays there until something
 * overwrites it.
 */
#include "ai/ZBBTTask_WalkGrid.h"

#include <algorithm>

#include "ai/ZBAICaveman.h"
#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "board/ZBBoardServices.h"
#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "core/ZBStep.h"
#include "core/ZBUtils.h"
#include "engine/debug/DebugGui.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"

using engine::Vector3;
using ZBBTTaskMath::HorizontalSqrDistance;
using ZBBTTaskMath::NormalizeHorizontal;

namespace {

// How much nearer the next ground a pawn must stand to take a claim from one behind it.
constexpr float kClaimMargin = 0.25f;

// The path arrays grow and never shrink: entries past numPathPoints are left from older paths.
int PathGroundCount(const ZBPawnBlackboard& bb) {
    // With numPathPoints 3 and 8 stored grounds this gives 3; the other bound keeps an index
    // inside the array when fewer grounds than points are stored.
    return std::min(bb.numPathPoints, static_cast<int>(bb.groundPath.size()));
}

ZBPawnMovement* MovementOf(const ZBBoardPawnRef& ref) { return engine::ComponentCast<ZBPawnMovement>(ref.component()); }

ZBPawn* OwnerOf(const ZBBoardPawnRef& ref) {
    ZBPawnMovement* movement = MovementOf(ref);
    return movement ? movement->pawnOwner : nullptr;
}

// A missing pawn, AI or blackboard gives null, which ShouldSwitchGrounds takes as no swap.
const ZBPawnBlackboard* BlackboardOf(const ZBPawn* pawn) {
    const ZBPawnAI* ai = pawn ? pawn->ai2.Get() : nullptr;
    return ai ? ai->blackboard.get() : nullptr;
}

// Pawns of such types do not hold up others on a full ground, and they are not counted when the
// ways round them are scored.
bool NavIgnored(const ZBPawn& pawn) {
    return ZBPawnManager::GetNavObsTypeForEspecialPawn(pawn.Rules(), pawn.pawnType) == PlodlinsNavEntityConfig::Ignore;
}

// A grid step ends: the next ground must be claimed and the path planned again.
void EndGridStep(ZBPawnBlackboard& bb) {
    bb.alreadyReachedcurrGroundCenter = true;
    // Infinity stands for no spot chosen; ZBBTTask_WaitOnTheSide picks a fresh one when it finds
    // it.
    bb.currStepAsidePos = Vector3::positiveInfinity;
    bb.groundPathDirty = true;
}

}  // namespace

// --- Current tile --------------------------------------------------------------------------

ZBBTNodeState ZBBTTask_FindCurrentTile::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    auto& bb = static_cast<ZBPawnBlackboard&>(blackboard);
    ZBBTNodeState& nodeState = NodeState(memory);
    const iZBBoardPawn* self = bb.pawn ? bb.pawn->movement.Get() : nullptr;
    if (self) {
        // The first match in path order wins, so a pawn registered on two grounds at once gets the
        // one earlier in the path.
        for (const engine::Ref<ZBGround>& ref : bb.groundPath) {
            ZBGround* ground = ref.Get();
            if (!ground || ground->pawnsOverPlatform.empty()) continue;
            const auto& over = ground->pawnsOverPlatform;
            if (std::find(over.begin(), over.end(), self) == over.end()) continue;
            if (bb.lastGround.Get() != ground) bb.lastGround = bb.currGround;
            bb.currGround = ground;
            break;
        }
    }
    // Without a match the earlier currGround is kept and still counts as Success, as for a pawn
    // briefly between grounds.
    nodeState = bb.currGround ? ZBBTNodeState::Success : ZBBTNodeState::Failure;
    return nodeState;
}

// --- Next tile -----------------------------------------------------------------------------

bool ZBBTTask_CheckNextTileFree::ShouldSwitchGrounds(const ZBPawnBlackboard* otherBB, const ZBGround* myGround) {
    if (!otherBB || !otherBB->hasPath || PathGroundCount(*otherBB) <= 1) return false;
    // Entry 0 is the start of the path and entry 1 the next ground. If the other pawn's path runs
    // B, A and this pawn is on A, the two want to trade places.
    return otherBB->groundPath[1].Get() == myGround;
}

// Decides whether the pawn may claim the ground: there is room or it already has a slot, an
// occupant wants to swap, or a pawn further behind can be made to give up its claim. Only a swap
// sets shouldStealProperty, which the caller passes on to SetNextGround.
bool ZBBTTask_CheckNextTileFree::CanTargetTile(ZBPawn* pawn, ZBGround* ground, bool& shouldStealProperty) {
    shouldStealProperty = false;
    // A path entry without a ground has no occupants to ask, so nothing refuses it.
    if (!ground) return true;
    if (!pawn || pawn->win || pawn->inFinalGoal || pawn->IsDead()) return false;
    ZBPawnMovement* movement = &*pawn->movement;
    const ZBGround* myGround = movement->currentGroundObject.Get();
    const auto& over = ground->pawnsOverPlatform;
    // The pawn's own presence must not shut it out: on a ground with room for one where it is
    // already registered, the count is 1 of 1, yet the full test is passed over.
    const bool standsThere = std::find(over.begin(), over.end(), static_cast<const iZBBoardPawn*>(movement)) != over.end();

    if (static_cast<int>(over.size()) >= ground->maxPlodletsAvailableOnGround && !standsThere) {
        const bool waitUntilEmpty = pawn->ai2->waitUntilNextTileIsEmptyToMove;
        for (const ZBBoardPawnRef& occupant : over) {
            const ZBPawn* other = OwnerOf(occupant);
            if (!other || NavIgnored(*other)) continue;
            const ZBPawnBlackboard* otherBB = BlackboardOf(other);
            if (!otherBB) continue;
            // An occupant still walking to its centre is normally passed over; with waitUntilEmpty
            // set, it too can decide.
            if (!otherBB->alreadyReachedcurrGroundCenter && !waitUntilEmpty) continue;
            // The first occupant that holds its place decides.
            shouldStealProperty = ShouldSwitchGrounds(otherBB, myGround);
            return shouldStealProperty;
        }
    }

    // Having a slot counts as well as free room, so a pawn that asks again for a ground it holds
    // is not refused by its own claim.
    if (ground->CanReceiveMorePawns() || ground->SlotOf(movement) >= 0) return true;

    // Unlike the search above, this one also hears occupants that have not reached their centre.
    for (const ZBBoardPawnRef& occupant : over) {
        const ZBPawn* other = OwnerOf(occupant);
        if (!other || other == pawn) continue;
        if (ShouldSwitchGrounds(BlackboardOf(other), myGround)) {
            shouldStealProperty = true;
            return true;
        }
    }
    // Pawns sent together from one ground claim the next in registry order; a basic pawn still
    // behind on this ground gives its claim to the one in front, or walks into it for ever.
    if (myGround) {
        const Vector3 at = pawn->physicPosition();
        const Vector3 to = ground->transform()->position();
        const float mine = HorizontalSqrDistance(at, to);
        for (const ZBBoardPawnRef& holder : ground->pawnsTargetting) {
            ZBPawn* other = OwnerOf(holder);
            if (!other || other == pawn || !other->IsBasicPawn()) continue;
            if (other->movement->currentGroundObject.Get() != myGround) continue;
            // Both distances are squared, and so is the margin. With this pawn at 1.0, a holder at
            // 1.44 is over 1.25 and loses its claim, while one at 1.2 keeps it. The gap stops two
            // pawns almost level from taking the claim from each other in turn.
            if (HorizontalSqrDistance(other->physicPosition(), to) > mine + kClaimMargin) {
                // The one behind stays on this ground and claims again once the way is clear.
                other->movement->SetNextGround(nullptr, false);
                other->movement->desiredVelocity = Vector3::zero;
                // Losing the claim ends the holder's step too; otherwise its flag would still say
                // it is walking to a ground it no longer holds.
                if (ZBPawnBlackboard* otherBB = other->ai2->blackboard.get()) EndGridStep(*otherBB);
                return true;
            }
        }
    }
    return false;
}

ZBBTNodeState ZBBTTask_CheckNextTileFree::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    auto& bb = static_cast<ZBPawnBlackboard&>(blackboard);
    ZBBTNodeState& nodeState = NodeState(memory);
    nodeState = ZBBTNodeState::Success;
    // Still walking to the centre of its own ground.
    if (!bb.alreadyReachedcurrGroundCenter) return nodeState;
    ZBPawn* pawn = bb.pawn;
    ZBPawnMovement* movement = pawn ? pawn->movement.Get() : nullptr;
    if (!movement) {
        nodeState = ZBBTNodeState::Failure;
        return nodeState;
    }

    ZBGround* next = nullptr;
    // A path with no second ground skips the claim, finds no blocker and ends below in Failure
    // with the pawn stopped.
    if (PathGroundCount(bb) > 1) {
        next = bb.groundPath[1].Get();
        bool steal = false;
        if (CanTargetTile(pawn, next, steal)) {
            movement->SetNextGround(next, steal);
            // This opens the walk: ZBBTTask_WalkGrid on the nav path gives Failure as long as the
            // flag is set.
            bb.alreadyReachedcurrGroundCenter = false;
            bb.currStepAsidePos = Vector3::positiveInfinity;
            return nodeState;
        }
    }

    // Refused: walk round a special pawn standing there, if one does.
    ZBPawn* blocker = nullptr;
    if (next) {
        for (const ZBBoardPawnRef& occupant : next->pawnsOverPlatform) {
            ZBPawn* other = OwnerOf(occupant);
            if (other && other->pawnType != ZBPawnType::PawnBasic) {
                blocker = other;
                break;
            }
        }
    }
    ZBGround* currGround = bb.currGround.Get();
    ZBTileGroup* tile = currGround ? currGround->TileGroup() : nullptr;
    // Turning claims nothing. The tick still ends in Failure with the pawn standing, and the new
    // heading counts from a later plan.
    if (blocker && tile) {
        const Vector3 right = ZBUtils::Right(pawn->forwardGrid);
        const Vector3 left = -right;
        ZBGround* previous = movement->previousGroundObject.Get();
        ZBTileGroup* lastTile = previous ? previous->TileGroup() : nullptr;
        const bool countSpecial = !NavIgnored(*blocker);

        bool good[2] = {false, false};
        float score[2] = {0.0f, 0.0f};
        const Vector3 sides[2] = {right, left};
        // Index 0 is right and 1 is left in all three arrays.
        for (int s = 0; s < 2; ++s) {
            ZBTileGroup* nextTile = nullptr;
            bool occupied = false;
            bool hitGoal = false;
            const bool found = ZBPawnAI::FindPathInDirection(bb.step ? bb.step->world : nullptr, tile, sides[s],
                                                             nextTile, occupied, hitGoal, countSpecial);
            score[s] = ZBPawnAI::GetPathScore(found, lastTile, tile, nextTile, occupied);
            // A side needs a path, a tile to step onto and a score above zero; if neither side has
            // them, the heading stays as it was.
            good[s] = found && nextTile && score[s] > 0.0f;
        }
        if (good[0] && good[1]) {
            if (score[0] > score[1]) {
                pawn->SetForwardGrid(right);
            } else if (score[1] > score[0]) {
                pawn->SetForwardGrid(left);
            } else if (ZBPawnAI* blockerAI = &*blocker->ai2; blockerAI->blackboard) {
                // Successive pawns split round the same blocker to alternating sides.
                float& split = blockerAI->blackboard->lastDirectionSplitedPawns;
                // On a tie the blocker's own blackboard remembers the last choice. From 1 the
                // first pawn turns right and leaves -1; the next gets right times -1, which is
                // left, and leaves 1.
                const float v = split;
                split = -v;
                pawn->SetForwardGrid(right * v);
            }
        } else if (good[0]) {
            pawn->SetForwardGrid(right);
        } else if (good[1]) {
            pawn->SetForwardGrid(left);
        }
    }

    nodeState = ZBBTNodeState::Failure;
    // The velocity of an earlier tick would otherwise carry the pawn onto the ground it was
    // refused.
    movement->desiredVelocity = Vector3::zero;
    return nodeState;
}

// --- Grid walk -----------------------------------------------------------------------------

ZBBTNodeState ZBBTTask_WalkGrid::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    auto& bb = static_cast<ZBPawnBlackboard&>(blackboard);
    ZBBTNodeState& nodeState = NodeState(memory);
    nodeState = ZBBTNodeState::Success;
    ZBPawn* pawn = bb.pawn;
    ZBPawnMovement* movement = pawn ? pawn->movement.Get() : nullptr;
    if (!movement) return ZBBTNodeState::Failure;
    // A falling pawn is not steered unless it can jump; its velocity is left alone.
    if (movement->falling && !movement->canJump) return ZBBTNodeState::Failure;

    // A path without a second point has nowhere to step: treat it as arrived and plan again.
    if (bb.numPathPoints < 2 || static_cast<int>(bb.pathPoints.size()) < 2 ||
        bb.pathPoints[1].sqrMagnitude() < 1e-10f) {
        ZBPawnAI::logger.Log("Preventing walk node, as there's no further points to go", pawn);
        movement->desiredVelocity = Vector3::zero;
        bb.groundPathDirty = true;
        // Counting as arrived lets ZBBTTask_CheckNextTileFree try a claim once the new path is
        // there; without it both tasks would wait on this step.
        bb.alreadyReachedcurrGroundCenter = true;
        return ZBBTNodeState::Failure;
    }

    const Vector3 position = pawn->physicPosition();
    bool stopped = false;
    Vector3 dir;
    if (useNavMeshPath) {
        if (bb.alreadyReachedcurrGroundCenter) {
            // The next ground must be claimed first.
            bb.currStepAsidePos = Vector3::positiveInfinity;
            return ZBBTNodeState::Failure;
        }
        Vector3 target = bb.pathPoints[1];
        if (ZBGround* nextGround = movement->nextTargetGround.Get()) {
            // The pawn's own place on a shared ground.
            const Vector3 spot = bb.StaySpotOn(*nextGround, bb.pathPoints[1] - position);
            // Only x and z move to the spot; the height stays that of the path point, and the
            // arrival test ignores height anyway.
            target.x = spot.x;
            target.z = spot.z;
        }
        // The radius is stored squared: 0.04 means within 0.2 units. The rest of the tick still
        // runs, so the pawn keeps its speed on this tick, and the flag takes effect on the next
        // one.
        if (HorizontalSqrDistance(position, target) < bb.acceptanceRadiusSq) EndGridStep(bb);
        const bool arrived = bb.SamplePathPosition2(position, dir);
        // Stored as sampled, before it is flattened and made unit length.
        bb.navDirection = dir;
        if (arrived) {
            movement->desiredVelocity = Vector3::zero;
            stopped = true;
        } else {
            dir = NormalizeHorizontal(dir);
        }
    } else {
        const Vector3 flat(bb.targetPosition.x - position.x, 0.0f, bb.targetPosition.z - position.z);
        const float sq = flat.sqrMagnitude();
        // Compared squared, so a radius of 0.02 tests against 0.0004. A positive radius also keeps
        // the division below from a zero length.
        if (sq < acceptanceRadius * acceptanceRadius) {
            movement->desiredVelocity = Vector3::zero;
            stopped = true;
        } else {
            dir = flat / std::sqrt(sq);
        }
    }

    if (!stopped) {
        const Vector3 speed =
            useNextVelocity ? bb.nextVelocity : Vector3(movement->speed, movement->speed, movement->speed);
        // Scaled per axis, so nextVelocity may differ between x and z; the plain speed is the same
        // on each.
        movement->desiredVelocity = Vector3::Scale(dir, speed);
        // The limit is on the squared length, so below about 0.32 units per second the pawn keeps
        // its heading instead of turning to a tiny velocity.
        if (movement->desiredVelocity.sqrMagnitude() > 0.1f) {
            // A place on a shared ground may lie off to a side of the step: the pawn still faces
            // the way of its path, or the next step it plans from there goes sideways.
            const Vector3 step = bb.pathPoints[1] - bb.pathPoints[0];
            const bool toPlace = useNavMeshPath && movement->nextTargetGround && (step.x != 0.0f || step.z != 0.0f);
            // For a step along z to a spot 0.4 to the side, the velocity slants but the heading
            // stays along z.
            pawn->SetForwardGrid(toPlace ? step : movement->desiredVelocity);
        }
    }

    // Forward, right and back; the left side is never tested.
    Vector3 d = pawn->forwardGrid;
    // The check starts from the heading just set and also runs for a pawn that stopped this tick.
    // The first obstacle found is enough.
    for (int i = 0; i < 3; ++i) {
        if (movement->IsObstacleInMoveDirection(d)) {
            movement->mustUpdatePath = true;
            break;
        }
        d = ZBUtils::Right(d);
    }
    // The flag may also have been set before this tick. Clearing it here makes one request cause
    // one new plan.
    if (movement->mustUpdatePath) {
        movement->mustUpdatePath = false;
        EndGridStep(bb);
    }

    // ZBBTTask_GetNeighbors clears this when it runs; the Failure exits above leave it as it is.
    bb.canDodge = true;
    return ZBBTNodeState::Success;
}

void ZBBTTask_WalkGrid::GUIDebug(bool hasRun, const ZBBTMemory& memory) const {
    ZBBTNode::GUIDebug(hasRun, memory);
    debugBoids = engine::DebugGui::Toggle(debugBoids, "Debug Boids");
    if (!debugBoids || NodeState(memory) != ZBBTNodeState::Running || !debugBlackboard) return;
    // The cast relies on the debug blackboard being a pawn's, as in Tick.
    auto* bb = static_cast<ZBPawnBlackboard*>(debugBlackboard);
    const ZBPawnAI* ai = bb->pawn ? bb->pawn->ai2.Get() : nullptr;
    if (ZBAICaveman* preset = ai ? ai->preset.Get() : nullptr)
        (void)preset->GetBoidVelocity(*bb, Vector3::zero, false, true);
}

// --- Straight grid walk --------------------------------------------------------------------

ZBBTNodeState ZBBTTask_WalkGrid2::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    auto& bb = static_cast<ZBPawnBlackboard&>(blackboard);
    ZBBTNodeState& nodeState = NodeState(memory);
    ZBPawn* pawn = bb.pawn;
    ZBPawnMovement* movement = pawn ? pawn->movement.Get() : nullptr;
    if (!movement) {
        nodeState = ZBBTNodeState::Failure;
        return nodeState;
    }
    // The node is const, so what belongs to one walk lives in the memory passed in.
    auto& [targetPos, targetGround] = DataIn(memory);
    // The array lengths decide here, not numPathPoints.
    if (nodeState != ZBBTNodeState::Running) {
        if (bb.pathPoints.size() < 2) {
            nodeState = ZBBTNodeState::Success;
            return nodeState;
        }
        // Copied once at the start: a path planned again during the walk does not bend it, and the
        // new points count when the next walk starts.
        targetPos = bb.pathPoints[1];
        targetGround = bb.groundPath.size() > 1 ? bb.groundPath[1] : engine::Ref<ZBGround>();
    }

    const Vector3 position = pawn->physicPosition();
    const float sq = HorizontalSqrDistance(position, targetPos);
    // A stop request ends the walk as Success wherever the pawn is. A distance of zero also leaves
    // here, given a radius that is not negative, so the division below is sound.
    if (sq <= bb.acceptanceRadiusSq || movement->stopMovementPath) {
        nodeState = ZBBTNodeState::Success;
        if (const ZBBoardHooks* hooks = bb.step ? bb.step->board : nullptr; hooks && hooks->refreshSpawnToGoalPathAfterTime)
            hooks->refreshSpawnToGoalPathAfterTime(0.1f);
        // Two points mean this was the last leg. With more to come the velocity is kept, so the
        // pawn does not halt at each point.
        if (bb.pathPoints.size() == 2 || movement->stopMovementPath) {
            movement->desiredVelocity = Vector3::zero;
            movement->StopMovementCompletly();
            movement->stopMovementPath = false;
        }
        return nodeState;
    }
    const float distance = std::sqrt(sq);
    const Vector3 dir((targetPos.x - position.x) / distance, 0.0f, (targetPos.z - position.z) / distance);
    movement->desiredVelocity = dir * movement->speed;
    nodeState = ZBBTNodeState::Running;
    return nodeState;
}

// --- Walk to next tile ---------------------------------------------------------------------

ZBBTNodeState ZBBTTask_WalkToNextTile::Tick(ZBBTMemory& memory, ZBBlackboard& /*blackboard*/) const {
    return NodeState(memory);
}

// --- Wait on the side ----------------------------------------------------------------------

ZBBTNodeState ZBBTTask_WaitOnTheSide::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    auto& bb = static_cast<ZBPawnBlackboard&>(blackboard);
    ZBBTNodeState& nodeState = NodeState(memory);
    ZBPawn* pawn = bb.pawn;
    ZBPawnMovement* movement = pawn ? pawn->movement.Get() : nullptr;
    // Without a ground or movement the spot is dropped too, so a later wait starts from where the
    // pawn then stands.
    if (!bb.currGround || !movement) {
        bb.currStepAsidePos = Vector3::positiveInfinity;
        nodeState = ZBBTNodeState::Failure;
        return nodeState;
    }
    const Vector3 position = pawn->physicPosition();
    const Vector3& aside = bb.currStepAsidePos;
    const float inf = Vector3::positiveInfinity.x;
    if (aside.x == inf && aside.y == inf && aside.z == inf) {
        // The spot is picked once and kept, since measuring from the pawn on each tick would push
        // it ever further right. A pawn at (2, 0, 3) with right (1, 0, 0) gets (2.5, 0, 3), and
        // starts walking there on the next tick.
        bb.currStepAsidePos = position + pawn->GetRightDirVector() * 0.5f;
    } else if ((position - aside).sqrMagnitude() > bb.acceptanceRadiusGroundCenterSq) {
        // Height counts in this distance and direction, unlike in the grid walks above.
        bb.navDirection = aside - position;
        movement->desiredVelocity = bb.navDirection.normalized() * movement->speed;
    } else {
        movement->StopMovementCompletly();
    }
    // Success covers picking, walking and standing alike, so the wait lasts as long as the tree
    // keeps ticking this task.
    nodeState = ZBBTNodeState::Success;
    return nodeState;
}
