/*
 * Reports points of interest that have no tile close enough beneath them, one error for each, when
 * a scene is checked. The static initialiser at the end hands the check to the engine, so nothing
 * here calls it directly. Inactive points and tiles are included in both searches.
 */
#include <string>
#include <vector>

#include "board/ZBPointOfInterestForPawns.h"
#include "board/ZBTile.h"
#include "board/ZBTileGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/serialize/SceneCheck.h"

namespace {

// The same reach as ZBPointOfInterestForPawns::CheckGroundExist: a tile centre within 2 units of
// a spot 1.5 below the point, open gaps skipped. A point with none could never be offered.
constexpr float kBelow = 1.5f;
constexpr float kReach = 2.0f;

std::string ObjectPath(const engine::GameObject& go) {
    // Parents are put in front, so the path reads from the root down, as in Board/Block/Point.
    std::string path = go.name;
    for (const engine::GameObject* p = go.parentObject(); p; p = p->parentObject()) path = p->name + "/" + path;
    return path;
}

void CheckPointsHaveGround(engine::Scene& scene, const std::string& file, std::vector<std::string>& errors) {
    std::vector<ZBPointOfInterestForPawns*> points;
    scene.FindObjectsOfType(points, true);
    if (points.empty()) return;
    std::vector<ZBTile*> tiles;
    scene.FindObjectsOfType(tiles, true);
    for (const ZBPointOfInterestForPawns* poi : points) {
        const engine::Vector3 spot = poi->transform()->position() - engine::Vector3::up * kBelow;
        bool found = false;
        for (ZBTile* tile : tiles) {
            const ZBTileGroup* group = tile->ParentGroup();
            // A tile without a group still counts as ground.
            if (group && group->IsOpenGap()) continue;
            // Both sides are squared and the bound is strict: a tile 1.5 below the spot gives 2.25
            // and counts, while one also 2 units aside gives 6.25 and does not.
            if ((tile->Position() - spot).sqrMagnitude() < kReach * kReach) {
                found = true;
                break;
            }
        }
        if (!found)
            errors.push_back(file + ": " + ObjectPath(*poi->gameObject()) + ": " +
                             std::string(ZBPointOfInterestForPawns::kTypeName) +
                             ".position: no ground under the point of interest (no tile within 2 units of 1.5 "
                             "below it)");
    }
}

[[maybe_unused]] const bool registered = engine::RegisterSceneCheck(&CheckPointsHaveGround);

}  // namespace
