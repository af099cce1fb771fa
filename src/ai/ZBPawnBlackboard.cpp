#include "ai/ZBPawnBlackboard.h"

#include <algorithm>
#include <string>

#include "ai/ZBAISystem.h"
#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBArray.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/debug/DebugDraw.h"
#include "engine/debug/DebugGui.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPawnRules.h"
#include "pawns/ZBTarget.h"

using engine::Vector3;

void ZBPawnBlackboard::GrabPath(const engine::NavMeshPath& path) {
    numPathPoints = static_cast<int>(path.corners.size());
    ZBArray::Grow(pathPoints, numPathPoints);
    std::copy(path.corners.begin(), path.corners.end(), pathPoints.begin());
    // Pawns spawned one after another walk in a line, so their corners are pulled onto the
    // tile centres; the last one is the goal itself and stays put.
    if (!step || !step->level || !step->boardLevel || step->rules->spawnType != SpawnTypes::PerSecond) return;
    for (int i = 0; i < numPathPoints - 1; ++i) {
        Vector3& point = pathPoints[static_cast<size_t>(i)];
        point = ZBTilesUtils::SnapPointToClosestTileIfPosible(*step->boardLevel, point, 2.0f, true, nullptr, true);
    }
}

void ZBPawnBlackboard::CopyPath(std::span<const Vector3> fromPoints,
                                std::span<const engine::Ref<ZBGround>> fromGrounds) {
    numPathPoints = static_cast<int>(fromPoints.size());
    ZBArray::Grow(pathPoints, numPathPoints);
    std::copy(fromPoints.begin(), fromPoints.end(), pathPoints.begin());
    ZBArray::Grow(groundPath, numPathPoints);
    for (size_t i = 0; i < fromPoints.size(); ++i)
        groundPath[i] = i < fromGrounds.size() ? fromGrounds[i] : engine::Ref<ZBGround>();
}

void ZBPawnBlackboard::NearestSegmentDirection(const Vector3& position, int segmentCount, bool towardsEnd,
                                               Vector3& desiredDirection) const {
    float best = 999999.0f;
    for (int i = 0; i < segmentCount; ++i) {
        const Vector3& a = pathPoints[static_cast<size_t>(i)];
        const Vector3& b = pathPoints[static_cast<size_t>(i) + 1];
        const Vector3 ab = b - a;
        const float lengthSq = ab.sqrMagnitude();
        // A zero-length segment is its own nearest point.
        float t = lengthSq > 0.0f ? Vector3::Dot(position - a, ab) / lengthSq : 0.0f;
        if (t < 0.0f) t = 0.0f;  // not capped at 1: beyond b the offset keeps growing along the line
        // A lone segment is no guide once the pawn is past its end.
        if (segmentCount == 1 && t > 1.0f) continue;
        const float r = (position - (a + t * ab)).sqrMagnitude();
        if (r < best) {
            desiredDirection = towardsEnd ? b - position : ab;
            best = r;
        }
    }
}

bool ZBPawnBlackboard::SamplePathPosition(const Vector3& position, Vector3& desiredDirection) const {
    desiredDirection = Vector3::zero;
    if (!hasPath || numPathPoints <= 0) return false;
    const Vector3& last = pathPoints[static_cast<size_t>(numPathPoints) - 1];
    if ((position - last).sqrMagnitude() < acceptanceRadiusSq) return true;
    NearestSegmentDirection(position, numPathPoints - 1, false, desiredDirection);
    return false;
}

bool ZBPawnBlackboard::SamplePathPosition2(const Vector3& position, Vector3& desiredDirection) {
    desiredDirection = Vector3::zero;
    if (!hasPath || numPathPoints <= 0) return false;
    const Vector3& last = pathPoints[static_cast<size_t>(numPathPoints) - 1];
    const float dx = last.x - position.x;
    const float dz = last.z - position.z;
    if (dx * dx + dz * dz < acceptanceRadiusSq) return true;

    ZBPawnMovement* movement = pawn ? pawn->movement.Get() : nullptr;
    ZBGround* nextGround = movement ? movement->nextTargetGround.Get() : nullptr;
    if (!alreadyReachedcurrGroundCenter && nextGround) {
        // The walking direction needs the second point; without it there is nothing to aim at.
        if (numPathPoints < 2) {
            groundPathDirty = true;
            return true;
        }
        // The slot on the ground is held by the movement (ZBPawnMovement::SetNextGround).
        const Vector3 walkingDir = pathPoints[1] - pawn->physicPosition();
        desiredDirection = StaySpotOn(*nextGround, walkingDir) - position;
        return false;
    }
    NearestSegmentDirection(position, std::min(numPathPoints - 1, 3), true, desiredDirection);
    return false;
}

Vector3 ZBPawnBlackboard::StaySpotOn(ZBGround& ground, const Vector3& walkingDir) {
    ZBPawnMovement* movement = pawn ? pawn->movement.Get() : nullptr;
    if (!movement) return ground.transform()->position();
    if (ground.SlotOf(movement) >= 0) {
        askedWithoutSlot_ = nullptr;
    } else {
        // A full ground refused the pawn's claim (pawns queue so): it waits where it stands.
        if (!ground.CanReceiveMorePawns()) return movement->BoardPhysicPosition();
        // What the ground answers without a slot, without its warning again.
        if (askedWithoutSlot_.Get() == &ground) return movement->BoardPhysicPosition();
        askedWithoutSlot_ = &ground;
    }
    return ground.GetStayPositionForPawn(movement, walkingDir);
}

void ZBPawnBlackboard::GUIDebug() {
    using engine::DebugGui;
    if (aiSystem && pawn) aiSystem->GUIDebugTeam(pawn->teamIdx);
    DebugGui::Label("Blackboard");
    debug = DebugGui::Toggle(debug, "debug");
    debugBoid = DebugGui::Toggle(debugBoid, "debug boids");
    debugPath = DebugGui::Toggle(debugPath, "Debug Path");
    goalReached = DebugGui::Toggle(goalReached, "Goal Reached");
    neighbors2 = DebugGui::Toggle(neighbors2, "show neighbors");
    if (neighbors2) {
        const ZBTarget* self = pawn ? pawn->thisTarget.Get() : nullptr;
        const int count = std::clamp(numNeighbors, 0, static_cast<int>(neighbors.size()));
        for (int i = 0; i < count; ++i) {
            const ZBTarget* neighbor = neighbors[static_cast<size_t>(i)].Get();
            if (!neighbor || neighbor == self) continue;
            const engine::GameObject* go = neighbor->gameObject();
            DebugGui::Label(go ? go->name : std::string("target"));
        }
    }
    if (debugPath && pawn) {
        engine::DebugDraw::Line(pawn->physicPosition(), targetPosition, engine::Color::white);
        // The navigation agent is handed this same path by the path task.
        for (size_t i = 1; i < navmeshPath.corners.size(); ++i)
            engine::DebugDraw::Line(navmeshPath.corners[i - 1], navmeshPath.corners[i], engine::Color::yellow);
    }
}
