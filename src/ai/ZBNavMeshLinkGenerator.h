#pragma once

#include <array>
#include <vector>

#include "board/BoardFwd.h"
#include "core/ZBTileTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class NavMeshLink;
class Transform;
}  // namespace engine

// Designer tool: finds, from the edge of every surface tile, lower ground one or more tiles
// out where a navigation link could drop a pawn to it. Nothing of the game calls it while
// playing; `zb navlinks` runs it over a scene file.
class ZBNavMeshLinkGenerator : public engine::Script {
    ZB_TYPE(ZBNavMeshLinkGenerator, engine::Script)
public:
    // One border test that found lower ground with no wall in the way: where a link goes.
    struct Drop {
        engine::Ref<ZBTile> tile;
        ZBTileDir dir = ZBTileDir::Forward;
        engine::Vector3 edgePoint;  // the tile's top at its edge towards dir
        engine::Vector3 hitPoint;   // the lower ground
    };

    engine::Ref<engine::NavMeshLink> navLinkTemplate;
    // Found by the last Generate; not saved.
    std::vector<engine::Ref<ZBTile>> borderTiles;
    std::vector<engine::Ref<engine::NavMeshLink>> generatedLinks;
    float maxDownDistance = 10.0f;
    int maxHorizontalOffset = 1;
    std::array<engine::RaycastHit, 1> hitResults{};

    // Filled by the last Generate, in border-tile then direction order; not saved.
    std::vector<Drop> drops;

    void Fields(engine::FieldVisitor& v) override;

    // Border tests over the whole board; their answers land in drops, no link is made.
    void Generate(ZBBoardLevel& board);  // the border tiles of the board's builder
    // Always false: the tests leave the link making to MakeLinks.
    bool ProcessBorderTile(ZBTile& tile);
    bool TileHasValidUnderGround(ZBTile& tile, ZBTileDir dir, engine::Vector3& hitPoint, int offsetAmount);
    bool TileHasWall(ZBTile& tile, ZBTileDir dir);
    // Destroys the objects of the links made earlier that still exist and empties the list.
    void CleanAllGeneratedLinks();
    // One link object per drop, as children of this object, from the template's settings
    // (a one-way link one tile wide without one). The number made.
    int MakeLinks();

    // Turns the link's object to face from its start towards its end (keeping its up), puts
    // it at their midpoint with unit scale and stores both points again in the new frame; the
    // object's other links get the same points.
    static void AlignLinkTransformToEndPoints(engine::NavMeshLink& link);
    static engine::Matrix4x4 UnscaledLocalToWorldMatrix(const engine::Transform& transform);

private:
    // The top of the tile's own ground collider: its group's ground, else the tile's.
    static bool GroundTop(ZBTile& tile, float& top);
};
