#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ZBUtils.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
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

// Tile centres bucketed in cubes of the reach, so a point looks at the 27 cubes around its spot
// instead of every tile: a scene of many points and tiles is checked in n log n, not n squared.
class TileCubes {
public:
    explicit TileCubes(const std::vector<ZBTile*>& tiles) {
        cubes_.reserve(tiles.size());
        for (ZBTile* tile : tiles) {
            const ZBTileGroup* group = tile->ParentGroup();
            if (group && group->IsOpenGap()) continue;
            const engine::Vector3 p = tile->Position();
            cubes_.push_back({CubeOf(p), p});
        }
        std::sort(cubes_.begin(), cubes_.end(), [](const Entry& a, const Entry& b) { return a.cube < b.cube; });
    }

    bool AnyWithinReach(const engine::Vector3& spot) const {
        const Cube at = CubeOf(spot);
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy)
                for (int64_t dz = -1; dz <= 1; ++dz) {
                    const Cube cube{at[0] + dx, at[1] + dy, at[2] + dz};
                    auto it = std::lower_bound(cubes_.begin(), cubes_.end(), cube,
                                               [](const Entry& e, const Cube& c) { return e.cube < c; });
                    for (; it != cubes_.end() && it->cube == cube; ++it)
                        if ((it->position - spot).sqrMagnitude() < kReach * kReach) return true;
                }
        return false;
    }

private:
    using Cube = std::array<int64_t, 3>;
    struct Entry {
        Cube cube;
        engine::Vector3 position;
    };
    static Cube CubeOf(const engine::Vector3& p) {
        // Clamped: a coordinate beyond any board must not overflow the cube's index.
        auto index = [](float v) {
            if (std::isnan(v)) return int64_t{0};  // never within reach: NaN compares false
            return static_cast<int64_t>(std::floor(std::clamp(static_cast<double>(v), -1e15, 1e15) / kReach));
        };
        return {index(p.x), index(p.y), index(p.z)};
    }
    std::vector<Entry> cubes_;
};

void CheckPointsHaveGround(engine::Scene& scene, const std::string& file, std::vector<std::string>& errors) {
    std::vector<ZBPointOfInterestForPawns*> points;
    scene.FindObjectsOfType(points, true);
    if (points.empty()) return;
    std::vector<ZBTile*> tiles;
    scene.FindObjectsOfType(tiles, true);
    const TileCubes cubes(tiles);
    for (const ZBPointOfInterestForPawns* poi : points) {
        const engine::Vector3 spot = poi->transform()->position() - engine::Vector3::up * kBelow;
        if (!cubes.AnyWithinReach(spot))
            errors.push_back(file + ": " + ZBUtils::GetObjectPath(poi->gameObject()) + ": " +
                             std::string(ZBPointOfInterestForPawns::kTypeName) +
                             ".position: no ground under the point of interest (no tile within 2 units of 1.5 "
                             "below it)");
    }
}

[[maybe_unused]] const bool registered = engine::RegisterSceneCheck(&CheckPointsHaveGround);

}  // namespace
