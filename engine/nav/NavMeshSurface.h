#pragma once

#include "engine/core/Script.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

// Builds the mesh of its agent type from the level's colliders when its scene starts,
// and again on request. The mesh is the surface's while it lives: disabling or
// destroying the surface removes it (unless another build replaced it since).
class NavMeshSurface final : public Script {
    ZB_TYPE(NavMeshSurface, Script)
public:
    NavMeshBuildSettings settings;
    bool buildOnStart = true;

    // Rebuilds now; a failure is logged with the reason and keeps the previous mesh.
    bool BuildNavMesh();
    void RemoveData();
    // Whether the current mesh of the agent type is the one this surface built.
    bool OwnsMesh() const;

    void Fields(FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    uint64_t builtSerial_ = 0;  // which build of the agent type's mesh is ours; 0 none
};

}  // namespace engine
