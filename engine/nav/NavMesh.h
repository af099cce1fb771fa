#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

// The mesh as triangles for a debug view: indices into vertices, three per triangle,
// and the area of each triangle.
struct NavMeshTriangulation {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::vector<int> areas;
};

// The built navigation meshes, one per agent type. Built from the colliders of the
// physics world in join order and the active links in scene order, so the same scene
// gives the same bytes and the same paths. Single-threaded; nothing here moves objects.
//
// Areas are 0 to 15 (the bit of an area mask; bits 16 and up match nothing). The ground
// is area 0. Area costs multiply distance; a link with a cost modifier uses that instead.
class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int kMaxAreas = 16;

    // Builds (or rebuilds) the mesh of settings.agentTypeID. On failure the previous mesh
    // of that type is kept and the result says why.
    static Result<void> Build(const NavMeshBuildSettings& settings);
    static void Remove(int agentTypeID);
    // Removes every mesh and puts the area costs back to 1.
    static void Clear();
    static bool HasMesh(int agentTypeID);
    // The settings the current mesh was built with; null without a mesh.
    static const NavMeshBuildSettings* Settings(int agentTypeID);
    // Counts successful builds of every type; the current mesh's number, 0 without one.
    static uint64_t BuildSerial(int agentTypeID);
    // A hash of the built mesh's bytes (0 without a mesh): equal scenes give equal hashes.
    static uint64_t ContentHash(int agentTypeID);

    // The point of the mesh nearest to source within maxDistance (straight-line distance).
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask,
                               int agentTypeID = 0);

    // Plans from `from` to `to`. Returns false (status invalid, no corners) when there is
    // no mesh or `from` is not near it. When `to` cannot be reached the path ends at the
    // point nearest to it on the last polygon reached and is partial.
    static bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path,
                              int agentTypeID = 0);

    static void Triangulate(NavMeshTriangulation& out, int agentTypeID = 0);

    // Cost per metre of walking an area (at least 1; 1 by default). Kept across builds.
    static void SetAreaCost(int area, float cost);
    static float GetAreaCost(int area);
};

}  // namespace engine
