/*
 * Steers a pawn one behaviour tree tick at a time: goal bookkeeping, walking, wandering, climbing
 * and jumping off edges. The factories build configured nodes, and each Tick is const, keeping its
 * state and timers in the ZBBTMemory passed in. Tasks read the goal, target and clock from the
 * blackboard and answer through the pawn's movement component, mostly as a desiredVelocity. The
 * stored node state is also input: Walk and Climb treat a state of Running as a continuation and
 * anything else as a fresh start.
 */
#include "ai/ZBBTTasksWalking.h"

#include <cmath>
#include <memory>
#include <string>

#include "ai/ZBAICaveman.h"
#include "ai/ZBAISystem.h"
#include "ai/ZBBT.h"
#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "board/ZBGround.h"
#include "board/ZBGroundDefinition.h"
#include "core/ZBLayer.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/debug/DebugDraw.h"
#include "engine/debug/DebugGui.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPawnRules.h"
#include "profile/ZBSpells.h"

using engine::Vector3;
using ZBBTTaskMath::HorizontalSqrDistance;
using ZBBTTaskMath::NormalizeHorizontal;

namespace {

// Without an AI system the clock stands at zero, so a positive updateAiTime never runs out and a
// walk ends by its other exits.
float AIClock(const ZBPawnBlackboard& bb) { return bb.aiSystem ? bb.aiSystem->time : 0.0f; }

// Null covers both a missing pawn and a missing component, so callers that have tested the
// movement may use bb.pawn without a test of its own.
ZBPawnMovement* MovementOf(const ZBPawnBlackboard& bb) { return bb.pawn ? bb.pawn->movement.Get() : nullptr; }

ZBAICaveman* PresetOf(const ZBPawnBlackboard& bb) {
    const ZBPawnAI* ai = bb.pawn ? bb.pawn->ai2.Get() : nullptr;
    return ai ? ai->preset.Get() : nullptr;
}

// Zero gives zero, not one; the axis locks in Walk depend on that.
float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

}  // namespace

// --- Factory -------------------------------------------------------------------------------

ZBBTNodePtr ZBBT::Walk(bool useBoids, bool useVelocitySaved, bool useNavMeshPath) {
    auto node = std::make_shared<ZBBTTask_Walk>();
    node->useBoids = useBoids;
    node->useNextVelocity = useVelocitySaved;
    node->useNavMeshPath = useNavMeshPath;
    return node;
}

// The node keeps the bare pointer, so the preset must outlive it. With null, Wander fails on each
// tick.
ZBBTNodePtr ZBBT::Wander(ZBAICaveman* boidsInfo) {
    auto node = std::make_shared<ZBBTTask_Wander>();
    node->boidInfo = boidsInfo;
    return node;
}

ZBBTNodePtr ZBBT::Climb() { return std::make_shared<ZBBTTask_Climb>(); }
ZBBTNodePtr ZBBT::Jump() { return std::make_shared<ZBBTask_Jump>(); }
ZBBTNodePtr ZBBT::UpdateGoal() { return std::make_shared<ZBBTTask_UpdateGoal>(); }

// --- Goal ----------------------------------------------------------------------------------

ZBBTNodeState ZBBTTask_UpdateGoal::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    auto& bb = static_cast<ZBPawnBlackboard&>(blackboard);
    ZBBTNodeState& nodeState = NodeState(memory);
    float& timer = DataIn(memory).timer;
    // A reached goal keeps failing here until code outside this task clears goalReached.
    if (bb.goalReached) {
        timer = 0.0f;
        nodeState = ZBBTNodeState::Failure;
        return nodeState;
    }
    nodeState = ZBBTNodeState::Success;
    ZBPawn* pawn = bb.pawn;
    ZBPawnMovement* movement = MovementOf(bb);
    if (!movement) return nodeState;
    const Vector3 position = pawn->physicPosition();

    // Height is ignored. The comparison is strict and between squares, so a radius of 2 is stored
    // as 4.
    if (HorizontalSqrDistance(position, bb.goal) < bb.acceptanceRadiusSq) {
        // A queued goal replaces the reached one without stopping the pawn; its distance is first
        // tested on the next tick. Clearing the flag makes sure it is taken once.
        if (bb.nextGoalDirty) {
            bb.goal = bb.nextGoal;
            bb.goalReached = false;
            bb.nextGoalDirty = false;
        } else {
            movement->StopMovementCompletly();
            // The goal is a point at foot level while the physics position is half a pawn higher,
            // hence the added halfHeightPawn.
            if (bb.step && bb.step->pawns && bb.step->rules->snapPawnsToGoalOnArrive)
                pawn->SetPhysicPosition(bb.goal + Vector3(0.0f, pawn->halfHeightPawn, 0.0f));
            bb.goalReached = true;
        }
        timer = 0.0f;
        return nodeState;
    }

    if (pawn->waitingOnWayPointGoal) {
        timer += 1.0f;
        // Ticks 1 to 100 keep waiting and the 101st gives up, asking for the pawn's own position
        // as its goal.
        if (timer > kWaypointTimeoutTicks) {
            timer = 0.0f;
            ZBPawnAI::logger.Log("Waiting on waypoint timed out", pawn);
            pawn->ai2->SetGoal(position, false);
            movement->StopMovementCompletly();
        } else {
            bb.goalReached = false;
        }
        return nodeState;
    }

    bb.goalReached = false;
    // Any tick that isn't spent waiting restarts the count, so only consecutive waiting ticks add
    // up to the timeout.
    timer = 0.0f;
    return nodeState;
}

// --- Free walk -----------------------------------------------------------------------------

ZBBTNodeState ZBBTTask_Walk::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    auto& bb = static_cast<ZBPawnBlackboard&>(blackboard);
    ZBBTNodeState& nodeState = NodeState(memory);
    ZBPawn* pawn = bb.pawn;
    ZBPawnMovement* movement = MovementOf(bb);
    if (!movement) {
        nodeState = ZBBTNodeState::Failure;
        return nodeState;
    }
    float& scheduledAbort = DataIn(memory).scheduledAbort;
    const float now = AIClock(bb);
    // The deadline is set once per walk; renewing it on Running ticks would keep pushing it away.
    if (nodeState != ZBBTNodeState::Running) {
        nodeState = ZBBTNodeState::Running;
        scheduledAbort = now + bb.updateAiTime;
    }
    // Must follow the start block, which would otherwise overwrite the deadline. The request is
    // used up and ends the walk in this same tick, even one that has just started. desiredVelocity
    // isn't touched, so the pawn keeps its last wish while the tree plans.
    if (bb.pendingForceUpdate) {
        bb.pendingForceUpdate = false;
        scheduledAbort = now;
    }
    // The walk ends so that the tree plans again.
    if (now >= scheduledAbort) {
        nodeState = ZBBTNodeState::Success;
        return nodeState;
    }
    // Falling with canJump unset is the state ZBBTask_Jump asks for, so walking gives way here.
    if (movement->falling && !movement->canJump) {
        nodeState = ZBBTNodeState::Failure;
        return nodeState;
    }

    const Vector3 position = pawn->physicPosition();
    Vector3 dir;
    bool arrived = false;
    if (useNavMeshPath) {
        arrived = bb.SamplePathPosition(position, dir);
        // Stored as sampled, before the horizontal normalisation below.
        bb.navDirection = dir;
        if (!arrived) dir = NormalizeHorizontal(dir);
    } else {
        const Vector3 flat(bb.targetPosition.x - position.x, 0.0f, bb.targetPosition.z - position.z);
        const float sq = flat.sqrMagnitude();
        // Testing before the division matters: with a radius above zero, a pawn standing exactly
        // on the target has arrived and never divides by zero.
        arrived = sq < bb.acceptanceRadiusSq;
        if (!arrived) dir = flat / std::sqrt(sq);
    }

    if (arrived) {
        nodeState = ZBBTNodeState::Success;
        // At a target point short of the goal the last wish stands for this tick.
        if (HorizontalSqrDistance(position, bb.goal) < bb.acceptanceRadiusSq) movement->desiredVelocity = Vector3::zero;
        bb.canDodge = true;
        return nodeState;
    }

    // nextVelocity is used as a speed per axis, not as a direction: dir (0.6, 0, 0.8) with (5, 0,
    // 5) gives (3, 0, 4).
    const Vector3 speed =
        useNextVelocity ? bb.nextVelocity : Vector3(movement->speed, movement->speed, movement->speed);
    Vector3 v = Vector3::Scale(dir, speed);
    if (useBoids)
        if (ZBAICaveman* preset = PresetOf(bb)) v = preset->GetBoidVelocity(bb, v, false, false);

    // A locked axis hands its share of the speed to the other one.
    if (movement->lockXMovements) {
        // With X locked, (3, 0, -4) becomes (0, 0, -7): the sizes are added, so the result can
        // exceed the original speed of 5. If v.z is zero its sign is zero too, and the pawn stands
        // still rather than picking a side. With both axes locked the wish ends at zero.
        v.z += Sign(v.z) * std::fabs(v.x);
        v.x = 0.0f;
    }
    if (movement->lockZMovements) {
        v.x += Sign(v.x) * std::fabs(v.z);
        v.z = 0.0f;
    }
    movement->desiredVelocity = v;
    bb.canDodge = true;
    nodeState = ZBBTNodeState::Running;
    return nodeState;
}

void ZBBTTask_Walk::GUIDebug(bool hasRun, const ZBBTMemory& memory) const {
    ZBBTNode::GUIDebug(hasRun, memory);
    debugBoids = engine::DebugGui::Toggle(debugBoids, "Debug Boids");
    // The toggle is static and so shared by all walk nodes, but steering is drawn just for a
    // running one with a debug blackboard.
    if (!debugBoids || NodeState(memory) != ZBBTNodeState::Running || !debugBlackboard) return;
    auto* bb = static_cast<ZBPawnBlackboard*>(debugBlackboard);
    // Called for its debug output; the returned velocity is dropped and the pawn's wish stays as
    // it is.
    if (ZBAICaveman* preset = PresetOf(*bb)) (void)preset->GetBoidVelocity(*bb, Vector3::zero, false, true);
}

// --- Wander --------------------------------------------------------------------------------

ZBBTNodeState ZBBTTask_Wander::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    auto& bb = static_cast<ZBPawnBlackboard&>(blackboard);
    ZBBTNodeState& nodeState = NodeState(memory);
    ZBPawnMovement* movement = MovementOf(bb);
    if (!movement || !boidInfo) {
        nodeState = ZBBTNodeState::Failure;
        return nodeState;
    }
    const Vector3 v = boidInfo->GetBoidVelocity(bb, Vector3::zero, true, false);
    // Written before the state is chosen, so the near-zero wish that counts as Success is also
    // handed to the locomotion.
    movement->desiredVelocity = v;
    // 0.1 squared in single precision.
    nodeState = v.sqrMagnitude() < 0.010000001f ? ZBBTNodeState::Success : ZBBTNodeState::Running;
    return nodeState;
}

// --- Climb ---------------------------------------------------------------------------------

ZBBTNodeState ZBBTTask_Climb::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    auto& bb = static_cast<ZBPawnBlackboard&>(blackboard);
    ZBBTNodeState& nodeState = NodeState(memory);
    ZBPawn* pawn = bb.pawn;
    ZBPawnMovement* movement = MovementOf(bb);
    if (!movement) {
        nodeState = ZBBTNodeState::Failure;
        return nodeState;
    }
    // A climb under way is followed through the movement's flag alone. Success means the climbing
    // ended, not that the top was reached.
    if (nodeState == ZBBTNodeState::Running) {
        nodeState = movement->climbing ? ZBBTNodeState::Running : ZBBTNodeState::Success;
        return nodeState;
    }
    // Failure is preset, so each early return below reports that no climb began.
    nodeState = ZBBTNodeState::Failure;

    const Vector3 position = pawn->physicPosition();
    // Aims at the target point, even when the walk itself follows a path.
    const Vector3 dir = NormalizeHorizontal(bb.targetPosition - position);
    engine::RaycastHit wall;
    // The ray starts at the pawn's middle, so it must cover the radius first: a radius of 0.5
    // looks 0.6 ahead.
    if (!engine::Physics::Raycast(position, dir, wall, pawn->radius + wallCheckEpsilon, ZBLayer::GroundsMask))
        return nodeState;
    const engine::GameObject* go = wall.collider ? wall.collider->gameObject() : nullptr;
    const ZBGround* ground = go ? go->GetComponent<ZBGround>() : nullptr;
    const ZBGroundDefinition* definition = ground ? ground->groundDefinition.Get() : nullptr;
    // A difficulty of zero marks ground that can't be climbed.
    if (!definition || definition->climbDifficulty == 0.0f) return nodeState;

    // The top of the wall, straight down from just behind its face; a miss leaves it at zero.
    engine::RaycastHit down;
    Vector3 top = Vector3::zero;
    // Half a unit into the wall and 10 above the hit: a face at x = 4 with normal (-1, 0, 0) is
    // probed at x = 4.5. The 12 unit ray thus ends 2 below the hit height.
    const Vector3 from = wall.point - 0.5f * wall.normal + Vector3(0.0f, 10.0f, 0.0f);
    if (engine::Physics::Raycast(from, Vector3::down, down, 12.0f, ZBLayer::GroundsMask)) top = down.point;

    // Measured from the feet: a hit at height 3 with a half height of 1 puts them at 2, so a top
    // at 4.5 means a climb of 2.5.
    const float climbHeight = top.y - (wall.point.y - pawn->halfHeightPawn);
    if (climbHeight > movement->maxClimbHeight) return nodeState;
    movement->Climb(wall.point, top, wall.normal, *pawn);
    // Climb may not take hold, so the flag is read back before reporting Running.
    if (!movement->climbing) return nodeState;
    nodeState = ZBBTNodeState::Running;
    return nodeState;
}

// --- Jump ----------------------------------------------------------------------------------

ZBBTNodeState ZBBTask_Jump::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    auto& bb = static_cast<ZBPawnBlackboard&>(blackboard);
    ZBBTNodeState& nodeState = NodeState(memory);
    ZBPawn* pawn = bb.pawn;
    ZBPawnMovement* movement = MovementOf(bb);
    if (!movement || !movement->falling || movement->canJump || movement->slipped || movement->blockJump) {
        nodeState = ZBBTNodeState::Failure;
        return nodeState;
    }
    nodeState = ZBBTNodeState::Success;

    // With a probability of 0.8 a roll of 0.9 declines the jump. Declining still returns Success.
    if (bb.rng.NextFloat() > movement->jumpProbability) {
        movement->ActiveJump(true, 0.0f);  // tested once: no launch
        return nodeState;
    }

    Data& d = DataIn(memory);
    float& radius = d.radius;
    int& amountObjects = d.amountObjects;
    const Vector3 position = pawn->physicPosition();
    // Fall speed counts towards the reach as well as the movement velocity.
    const float speed = movement->velocity.magnitude() + std::fabs(movement->fallVelocity);
    // Horizontal reach: speed times the flight time of a full jump (gravity is negative).
    radius = speed * (movement->jumpForce * -2.0f / movement->gravity);
    // At most ten colliders fit, triggers included. Entries past the returned count may be left
    // from another pawn's test, so the loop stops at amountObjects.
    amountObjects = engine::Physics::OverlapSphereNonAlloc(position, radius, targets.data(),
                                                           static_cast<int>(targets.size()), ZBLayer::GroundsMask,
                                                           engine::QueryTriggerInteraction::Collide);
    if (bb.debug) engine::DebugDraw::WireSphere(position, radius, engine::Color::blue);

    const Vector3 f = pawn->GetForwardDirVector().normalized();
    const Vector3 aim = position + f * radius;
    float largest = 0.0f;
    bool any = false;
    for (int i = 0; i < amountObjects; ++i) {
        const engine::Collider* c = targets[static_cast<size_t>(i)];
        if (!c) continue;
        // The point of the collider's bounds nearest to a full-length jump straight ahead.
        const Vector3 q = c->bounds().ClosestPoint(aim);
        const Vector3 w(q.x - position.x, 0.0f, q.z - position.z);
        const float length = w.magnitude();
        const float facing = Vector3::Dot(f, NormalizeHorizontal(w));
        // Facing is a cosine, so 0.7 keeps what lies within about 45 degrees of forward.
        if (facing <= 0.7f) continue;
        // Points off to the side count as farther: 3 units at a facing of 0.8 become 3.75. The
        // largest value sizes the jump.
        const float candidate = length / facing;
        if (bb.debug) engine::DebugDraw::Line(position, q, engine::Color::green);
        if (!any || candidate > largest) largest = candidate;
        any = true;
    }

    // With nothing suitable ahead the pawn jumps at full force.
    if (!any) {
        ZBPawnAI::logger.Error("jumpForce", pawn);
        movement->ActiveJump(true, movement->jumpForce);
        return nodeState;
    }
    // The launch speed that keeps the pawn airborne while it covers that distance.
    float valueJump = movement->gravity * (largest / speed) * -0.5f;
    // With gravity -10, speed 4 and a distance of 3 the launch is 3.75, which gives 0.75 seconds
    // in the air and so 3 units. Dividing by facing can push the distance past the reach, and the
    // cap then holds the launch at jumpForce.
    if (valueJump > movement->jumpForce) valueJump = movement->jumpForce;
    // The round scores pay a Leap pawn for this jump.
    for (const ZBSpells* spell : pawn->getSpellsApplied())
        if (spell && spell->typeSpell == ZBTypeSpells::Leap) movement->inJump = true;
    movement->ActiveJump(true, valueJump);
    return nodeState;
}

// Shows the last test that was made; ticks that fail early or decline the jump leave these numbers
// unchanged.
void ZBBTask_Jump::GUIDebug(bool hasRun, const ZBBTMemory& memory) const {
    ZBBTNode::GUIDebug(hasRun, memory);
    engine::DebugGui::Label("L> Jump Distance:" + std::to_string(DataIn(memory).radius));
    engine::DebugGui::Label("L> Amount Objects:" + std::to_string(DataIn(memory).amountObjects));
}
