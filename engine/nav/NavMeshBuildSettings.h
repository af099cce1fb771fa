#pragma once

#include <cstdint>
#include <string>

#include "engine/math/LayerMask.h"

namespace engine {

// How one agent type's mesh is built. Lengths in metres, the slope in degrees.
struct NavMeshBuildSettings {
    int agentTypeID = 0;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;  // the highest step walked up or down
    float agentSlope = 45.0f;
    // The voxel grid: horizontal cell size and vertical cell height. Smaller is finer and slower.
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
    // Walkable islands smaller than this (square metres) are dropped.
    float minRegionArea = 2.0f;
    LayerMask layerMask = -1;  // object layers whose colliders are walked on or block

    // Empty when usable, otherwise what is wrong with which field.
    std::string Validate() const;
};

}  // namespace engine
