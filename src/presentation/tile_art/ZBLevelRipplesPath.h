#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/BoardFwd.h"
#include "core/ZBTileTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine
class ZBLevelRipplesPathConstructor;

// One tile of a ripple path and the way the path leaves it.
struct ZBRipplesPathPoint {
    engine::Ref<ZBTile> tile;
    ZBTileDir nextDir = ZBTileDir::Forward;
    int32_t Index = 0;

    engine::Vector3 Position() const;
    bool HasTile(const ZBTile* other) const { return tile.Get() == other; }
    void SetNextDir(ZBTileDir dir) { nextDir = dir; }
};

// A ripple line along the shore: its tile points, drawn through the tile centres or as a
// contour round the tiles' open corners.
class ZBRipplesPathLineRenderer : public engine::Script {
    ZB_TYPE(ZBRipplesPathLineRenderer, engine::Script)
public:
    engine::Ref<engine::LineRenderer> _path;  // unset: the one on this object
    std::vector<ZBRipplesPathPoint> points;

    void Fields(engine::FieldVisitor& v) override;

    void Reset() { points.clear(); }
    // Null, with the error "Trying to add a null point", for a missing tile.
    ZBRipplesPathPoint* AddTilePoint(ZBTile* tile);
    std::vector<ZBTileDir> GetNextDirectionsForTile(const ZBTile* tile, int excludeIndex = -1) const;
    std::vector<ZBTileDir> GetCameFromDirectionsForTile(const ZBTile* tile, int excludeIndex = -1) const;
    bool ArePointsInLoop() const;
    bool HasMoreThanOnePoint() const { return points.size() > 1; }

    void DrawOnePoint();
    void RawDraw(float yPos);
    void SmoothDraw(const ZBLevelRipplesPathConstructor* constructor, float offset, float yPos);

    engine::LineRenderer* Line();
};

// Finds the board's border tiles that float in the water and walks them into ripple paths.
// Editor-time only: the paths are saved with the scene and nothing here runs in play.
class ZBLevelRipplesPathConstructor : public engine::Script {
    ZB_TYPE(ZBLevelRipplesPathConstructor, engine::Script)
public:
    struct ZBNeighborScore {
        ZBTileDir dir = ZBTileDir::Forward;
        int32_t dirScore = 0;
        engine::Ref<ZBTile> tile;
        int32_t tileScore = 0;
        void SetDirection(ZBTileDir d, int32_t score) {
            dir = d;
            dirScore = score;
        }
        void SetTile(ZBTile* t, int32_t score) {
            tile = t;
            tileScore = score;
        }
    };

    static constexpr ZBTileDir VALIDATE_DIR[4] = {ZBTileDir::Forward, ZBTileDir::Right, ZBTileDir::Back,
                                                  ZBTileDir::Left};

    engine::Ref<ZBLevelConstructor> levelConstructor;
    bool useThisTransformAsWater = true;
    float customYWaterPos = 0.0f;
    engine::Ref<engine::Transform> parentPaths;
    engine::Ref<ZBRipplesPathLineRenderer> pathTemplate;
    std::vector<engine::Ref<ZBRipplesPathLineRenderer>> paths;
    bool drawSmoothPath = true;
    float offsetBorder = 1.0f;
    float yOffsetFromWater = 0.2f;
    std::vector<engine::Ref<ZBTile>> externalTiles;

    void Fields(engine::FieldVisitor& v) override;

    float GetYWaterPos() const;
    bool IsTileFloatingInWater(const ZBTile& tile) const;
    bool IsTileFloatingInWater(const engine::Vector3& position, const engine::Vector3& size) const;
    void SetExternalTiles();
    static ZBTile* GetValidFirstPathPointForTiles(const std::vector<engine::Ref<ZBTile>>& tiles);
    static std::vector<ZBTileDir> GetOrderValidateDirections(const ZBRipplesPathPoint* previousPoint);
    static std::vector<ZBTileDir> GetOrderValidateDirections(ZBTileDir nextDirPreviousPoint);
    static int32_t GetScoreForDirection(ZBTileDir dir, const std::vector<ZBTileDir>& cameFromDir,
                                        const ZBRipplesPathPoint* previousPoint);
    static int32_t GetScoreForTileNeighbor(const ZBTile*) { return 0; }
    std::optional<ZBNeighborScore> GetBestNeighborFor(const ZBRipplesPathLineRenderer& path, ZBTile& tile,
                                                      const ZBRipplesPathPoint* previousPoint) const;

    // The editor's chaining: from the first valid border tile, the best next step again and
    // again until the path comes back to its start (or finds no step), into one path per
    // run of border tiles; each drawn smooth or raw at the water height plus the offset.
    // Paths are made from pathTemplate under parentPaths (plain objects when unset).
    void BuildPaths();
};
