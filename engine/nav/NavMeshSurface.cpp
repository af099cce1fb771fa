/*
 * Ties one built mesh to the life of a surface: Start or a later OnEnable builds it, OnDisable and
 * OnDestroy remove it. The serial noted after a successful build tells this surface's mesh from
 * one built since for the same agent type.
 */
#include "engine/nav/NavMeshSurface.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/serialize/FieldVisitor.h"

namespace engine {
bool NavMeshSurface::BuildNavMesh() {
    if (Result<void> built = NavMesh::Build(settings); !built) {
        // builtSerial_ stays as it is, so a mesh this surface built earlier still counts as its
        // own.
        Log::Error("NavMeshSurface: " + built.error(), this);
        return false;
    }
    builtSerial_ = NavMesh::BuildSerial(settings.agentTypeID);
    return true;
}

void NavMeshSurface::RemoveData() {
    if (OwnsMesh()) NavMesh::Remove(settings.agentTypeID);
    // With the serial at 0 a second call removes nothing, as when OnDestroy follows OnDisable.
    builtSerial_ = 0;
}

bool NavMeshSurface::OwnsMesh() const {
    // The test for 0 is needed because BuildSerial also answers 0 when there is no mesh.
    return builtSerial_ != 0 && NavMesh::BuildSerial(settings.agentTypeID) == builtSerial_;
}

void NavMeshSurface::Fields(FieldVisitor& v) {
    v.Field("agentTypeID", settings.agentTypeID);
    v.Field("agentRadius", settings.agentRadius);
    v.Field("agentHeight", settings.agentHeight);
    v.Field("agentClimb", settings.agentClimb);
    v.Field("agentSlope", settings.agentSlope);
    v.Field("cellSize", settings.cellSize);
    v.Field("cellHeight", settings.cellHeight);
    v.Field("minRegionArea", settings.minRegionArea);
    v.Field("layerMask", settings.layerMask);
    ZB_FIELD(v, buildOnStart);
}

void NavMeshSurface::Start() {
    if (buildOnStart) BuildNavMesh();
}

void NavMeshSurface::OnEnable() {
    // Coming back after a disable removed the mesh; the first enable leaves it to Start.
    if (HasStarted() && buildOnStart && !OwnsMesh()) BuildNavMesh();
}

void NavMeshSurface::OnDisable() { RemoveData(); }
void NavMeshSurface::OnDestroy() { RemoveData(); }

ZB_REGISTER_COMPONENT(NavMeshSurface);

}  // namespace engine
