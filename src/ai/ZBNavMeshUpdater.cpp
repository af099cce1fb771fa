/*
 * Rebuilds the referenced navigation surface on request and leaves the scene as it is when none is
 * set; validation fills only an empty reference, so a surface picked by hand stays.
 */
#include "ai/ZBNavMeshUpdater.h"

#include "core/ZBDebug.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBNavMeshUpdater);

void ZBNavMeshUpdater::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, navMesh);
    ZB_FIELD(v, navType);
}

void ZBNavMeshUpdater::UpdateNavMesh() {
    ZBDebug(this).Warn("TODO: Fix navmesh to be runtime generated here");
    if (engine::NavMeshSurface* surface = navMesh.Get()) surface->BuildNavMesh();
}

void ZBNavMeshUpdater::OnValidate() {
    if (!navMesh) navMesh = GetComponent<engine::NavMeshSurface>();
}
