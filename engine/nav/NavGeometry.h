#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

struct ColliderShape;

// Engine-internal: the triangle soup and the links a mesh is built from.
struct NavBuildInput {
    struct Link {
        Vector3 start, end;
        float radius = 0.0f;  // how far off the mesh an end may be and still connect
        bool bidirectional = true;
        int area = 0;
        float costModifier = -1.0f;  // negative: the area's cost
    };
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle
    std::vector<Link> links;
};

// Appends the shape's surface as triangles wound so that the face normal, in the
// (b - a) x (c - a) sense, points out of the solid. Triangle meshes have no inside:
// each triangle is turned to face up, so a floor walks whichever way it was wound.
void AppendShapeTriangles(const ColliderShape& shape, NavBuildInput& input);

// Every non-trigger collider of the physics world in join order whose layer is in the
// mask, and every active and enabled link of the agent type in scene order.
void CollectBuildInput(const NavMeshBuildSettings& settings, NavBuildInput& input);

}  // namespace engine
