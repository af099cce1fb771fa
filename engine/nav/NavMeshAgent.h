#pragma once

#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

// A pawn's place on the mesh of its agent type, and the path it follows. The agent
// plans and keeps the path; the pawn steers itself along the corners, so the agent
// moves nothing except on Warp. Its position is the transform's, lowered by baseOffset.
//
// Queries answer only while the agent is active and enabled: a disabled agent is off
// the mesh, plans nothing and takes no path.
class NavMeshAgent final : public Script {
    ZB_TYPE(NavMeshAgent, Script)
public:
    int agentTypeID = 0;
    float speed = 3.5f;  // metres per second, for the pawn that steers
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;  // the transform's height above the mesh point
    bool updatePosition = true;  // Warp moves the transform
    bool updateRotation = true;  // for the pawn: turn to face the next corner
    int areaMask = -1;

    // Snaps position onto the mesh within PlacementDistance and, with updatePosition,
    // moves the transform there. False (nothing changes) when no mesh point is that close.
    bool Warp(const Vector3& position);
    bool isOnNavMesh() const;
    // How far off the mesh the agent may be and still count as on it.
    float PlacementDistance() const;

    // Plans from the agent's position into path; false when the agent is off the mesh.
    bool CalculatePath(const Vector3& target, NavMeshPath& path);
    // Plans and keeps the path; false (and no path) when not even a partial path exists.
    bool SetDestination(const Vector3& target);
    // Takes a planned path; false for an invalid or empty one, or while off the mesh.
    bool SetPath(const NavMeshPath& path);
    const NavMeshPath& path() const { return path_; }
    bool hasPath() const { return hasPath_; }
    void ResetPath();

    // The agent's point on the mesh, as of the last Warp or plan.
    Vector3 nextPosition() const { return nextPosition_; }

    void Fields(FieldVisitor& v) override;

protected:
    void OnDisable() override;

private:
    bool Place(Vector3& onMesh) const;
    NavMeshPath path_;
    bool hasPath_ = false;
    Vector3 nextPosition_;
};

}  // namespace engine
