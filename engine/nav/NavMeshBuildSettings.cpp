/*
 * Checks build settings field by field and returns the message of the first check that fails, so a
 * caller learns of one problem at a time. Order matters: the cell sizes are proved positive before
 * the ratios divide by them.
 */
#include "engine/nav/NavMeshBuildSettings.h"

#include <cmath>

namespace engine {
namespace {

// NaN and infinity fail here as well as zero and negatives.
bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }

}  // namespace

std::string NavMeshBuildSettings::Validate() const {
    if (!Positive(agentRadius)) return "agentRadius: must be a positive number";
    if (!Positive(agentHeight)) return "agentHeight: must be a positive number";
    if (!std::isfinite(agentClimb) || agentClimb < 0.0f) return "agentClimb: must be zero or more";
    if (agentClimb >= agentHeight) return "agentClimb: must be lower than agentHeight";
    if (!std::isfinite(agentSlope) || agentSlope < 0.0f || agentSlope >= 90.0f)
        return "agentSlope: must be at least 0 and below 90 degrees";
    if (!Positive(cellSize)) return "cellSize: must be a positive number";
    if (!Positive(cellHeight)) return "cellHeight: must be a positive number";
    // Recast keeps radius, height and climb as cell counts in small integers.
    if (agentRadius / cellSize > 255.0f) return "cellSize: too small for agentRadius (over 255 cells)";
    // At the default cellHeight of 0.05 the limit is an agent about 12.75 metres tall.
    if (agentHeight / cellHeight > 255.0f) return "cellHeight: too small for agentHeight (over 255 cells)";
    if (!std::isfinite(minRegionArea) || minRegionArea < 0.0f) return "minRegionArea: must be zero or more";
    return {};
}

}  // namespace engine
