/*
 * Turns the agent's transform into a point on the mesh and keeps the path last planned or handed
 * in. SetDestination plans into a local path through CalculatePath and passes it to SetPath, which
 * stores it; Place does the snapping for both planning and isOnNavMesh. Nothing here advances
 * along the corners, and nextPosition_ changes only when a warp or a plan has found a mesh point.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMesh.h"
#include "engine/serialize/FieldVisitor.h"

namespace engine {

// With the default radius 0.5 and height 2 both terms come to 1 metre.
float NavMeshAgent::PlacementDistance() const {
    // A pawn against a wall stands a radius off the eroded mesh; on a step, up to half its height.
    return Mathf::Max(2.0f * Mathf::Abs(radius), 0.5f * Mathf::Abs(height));
}

// Leaves onMesh untouched on failure, so the result has to be tested before the point is read.
bool NavMeshAgent::Place(Vector3& onMesh) const {
    if (!IsActiveAndEnabled()) return false;
    const Vector3 feet = transform()->position() - Vector3::up * baseOffset;
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(feet, hit, PlacementDistance(), areaMask, agentTypeID)) return false;
    onMesh = hit.position;
    return true;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!IsActiveAndEnabled()) return false;
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(position, hit, PlacementDistance(), areaMask, agentTypeID)) return false;
    nextPosition_ = hit.position;
    if (updatePosition) transform()->SetPosition(hit.position + Vector3::up * baseOffset);
    // The corners held were planned from the old place.
    ResetPath();
    return true;
}

bool NavMeshAgent::isOnNavMesh() const {
    Vector3 unused;
    return Place(unused);
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) {
    path.ClearCorners();
    Vector3 from;
    if (!Place(from)) return false;
    nextPosition_ = from;
    return NavMesh::CalculatePath(from, target, areaMask, path, agentTypeID);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    NavMeshPath planned;
    if (!CalculatePath(target, planned)) {
        ResetPath();
        return false;
    }
    return SetPath(planned);
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    // A partial path is accepted. A refusal leaves the path already held as it was.
    if (path.status == NavMeshPathStatus::PathInvalid || path.corners.empty() || !isOnNavMesh()) return false;
    path_.status = path.status;
    path_.corners.assign(path.corners.begin(), path.corners.end());  // keeps our capacity
    hasPath_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    path_.ClearCorners();
    hasPath_ = false;
}

void NavMeshAgent::OnDisable() { ResetPath(); }

void NavMeshAgent::Fields(FieldVisitor& v) {
    ZB_FIELD(v, agentTypeID);
    ZB_FIELD(v, speed);
    ZB_FIELD(v, radius);
    ZB_FIELD(v, height);
    ZB_FIELD(v, baseOffset);
    ZB_FIELD(v, updatePosition);
    ZB_FIELD(v, updateRotation);
    ZB_FIELD(v, areaMask);
}

ZB_REGISTER_COMPONENT(NavMeshAgent);

}  // namespace engine
