#pragma once

#include <vector>

#include "board/BoardFwd.h"
#include "core/ZBTileTypes.h"
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
struct RaycastHit;
}

// Static helpers of the tile board. One tile is `tileSize` = 2 units; a walkable cell is
// a tile group of 2 x 2 tiles (4 units, centres at x, z = 4i + 2). Nothing here rounds
// coordinates: positions map to tiles by the nearest centre.
class ZBTilesUtils {
public:
    // =====================================================================================
    // Directions, vectors and patterns (ZBTilesUtils.cpp)
    // =====================================================================================

    static constexpr int tileSize = 2;
    // One walkable cell, a group of 2 x 2 tiles: the step of pawn path planning.
    static constexpr float cellSize = 2.0f * static_cast<float>(tileSize);

    // Diagonals of the neighbour corners. 0.7, not 0.7071: vectors are compared with them
    // exactly (see VectorsEqual), so any other value would never match.
    static constexpr engine::Vector3 frontRight{0.7f, 0.0f, 0.7f};
    static constexpr engine::Vector3 frontLeft{-0.7f, 0.0f, 0.7f};
    static constexpr engine::Vector3 backRight{0.7f, 0.0f, -0.7f};
    static constexpr engine::Vector3 backLeft{-0.7f, 0.0f, -0.7f};

    // Direction tables. Right exchanges Up and Down, RotateClockwise and Left keep them;
    // values outside 0..5 fall back as each table says (Forward or unchanged).
    static ZBTileDir Right(ZBTileDir dir);
    static ZBTileDir RotateClockwise(ZBTileDir dir);
    static ZBTileDir Left(ZBTileDir dir);
    static ZBTileDir Invert(ZBTileDir dir);
    // Yaw in degrees of an object facing dir.
    static float GetRotationAngle(ZBTileDir dir);

    // A direction in the frame of an object facing objForward, as a board direction.
    static ZBTileDir GetLocalDirFor(ZBTileDir globalDir, ZBTileDir objForward);
    // A board direction, as seen in the frame of an object facing objForward.
    static ZBTileDir GetLocalDirForGlobalDir(ZBTileDir globalDir, ZBTileDir objForward);

    static engine::Vector3 ToVector(ZBTileDir dir);
    // Unknown values log "Invalid Direction" and give zero.
    static engine::Vector3 ToVector(ZBTileDirection dir);
    static engine::Vector3 ToVector(ZBNeighborsDir neighborDir);
    // Only the four horizontal directions match; anything else warns and gives Down.
    static ZBTileDir ToTileDir(const engine::Vector3& v);
    // Anything unmatched warns and gives Front.
    static ZBNeighborsDir ToNeighborsDir(const engine::Vector3& v);
    // Anything unmatched logs "Invalid Direction" and gives COUNT.
    static ZBTileDirection DirFromVector(const engine::Vector3& v);

    static engine::Vector3 MoveToDir(const engine::Vector3& startPosition, ZBTileDir dir, int tileAmounts);
    static engine::Vector3 GetEulerAnglesForRamps(ZBTileDir faceRotation);

    // Direction vectors are equal when the squared length of their difference is below 1e-10.
    static bool VectorsEqual(const engine::Vector3& a, const engine::Vector3& b);

    // Whether a tile's record matches an art pattern on the eight horizontal slots
    // (up, down and forward are not compared).
    static bool CheckMatch(const ZBTileNeighbors& tilePathToCheck, const ZBTileNeighbors& other);
    // state1 is the pattern's: Ignore matches anything, an unknown state nothing.
    static bool CheckMatch(NeigborState state1, NeigborState state2);

    // =====================================================================================
    // Board queries (ZBTilesUtilsQueries.cpp)
    //
    // For the author of the board queries: declare them below this banner, inside the
    // class, and define them in src/board/ZBTilesUtilsQueries.cpp. Everything above this
    // banner belongs to ZBTilesUtils.cpp; please leave it as it is.
    // The neighbour baking (ZBTileBaking.cpp) calls, with these exact signatures:
    //   static bool GetHit(const engine::Vector3& startPoint, ZBTileDir dir, ZBTile*& tileFound,
    //                      ZBLevelConstructor* constructor, ZBTileGroup* owner);
    //   static bool GetTileAtPosition(const engine::Vector3& position, ZBTile*& tileFound,
    //                                 ZBLevelConstructor* constructor, ZBTileGroup* owner);
    // The level builder with its tile lists is src/board/ZBLevelConstructor.h.
    // =====================================================================================

    // Path status of GetTilesPathFromPointToPoint (this code sets MadeItToGoal and Interrupted).
    enum class ZBPathStatus : int { MadeItToGoal = 0, InterruptedByGapBlock = 1, Interrupted = 2, Running = 3 };

    // The level's builder, found on first use and kept while it lives. Every board-wide
    // query takes the board it reads: code inside the step passes the one it was handed.
    static ZBLevelConstructor* LevelConstructor(ZBBoardLevel& board);

    // Tile at a position: a tile centre nearer than tileSize / 2 = 1 unit.
    static bool IsTileAtPosition(const ZBTile* tile, const engine::Vector3& position);
    // The first of the builder's tiles at the position. A gap cube with ignoreGap still
    // sets tileFound but returns false.
    static bool GetTileAtPositionInLevel(const engine::Vector3& position, ZBTile*& tileFound,
                                         ZBLevelConstructor* constructor, bool ignoreGap);
    static bool GetTileAtPositionInOwner(const ZBTileGroup* owner, const engine::Vector3& position,
                                         ZBTile*& tileFound, bool ignoreGapBlocks);
    // Through the builder when there is one, else (with a warning) the owner's own tiles.
    static bool GetTileAtPosition(const engine::Vector3& position, ZBTile*& tileFound,
                                  ZBLevelConstructor* constructor, ZBTileGroup* owner);
    // The tile one tileSize away from startPoint.
    static bool GetHitInLevel(const engine::Vector3& startPoint, ZBTileDir dir, ZBTile*& tileFound,
                              ZBLevelConstructor* constructor);
    static bool GetHitInLevel(const engine::Vector3& startPoint, const engine::Vector3& dir, ZBTile*& tileFound,
                              ZBLevelConstructor* constructor);
    static bool GetHitInOwner(const ZBTileGroup* owner, const engine::Vector3& startPoint,
                              const engine::Vector3& dir, ZBTile*& tileFound);
    static bool GetHit(const engine::Vector3& startPoint, ZBTileDir dir, ZBTile*& tileFound,
                       ZBLevelConstructor* constructor, ZBTileGroup* owner);

    // Nothing stands on the tile: its Up slot is not occupied, or what is above is an
    // open gap, or a closed one the flags let pawns or pushed blocks into.
    static bool CheckIfTileIsSurface(ZBTile* tile, bool countSolidGapblocksForPawns,
                                     bool countSolidGapblocksForPushObj);
    // The surface test of the group's top tile, with both flags off whatever is passed.
    static bool CheckIfTileGroupIsSurface(ZBTileGroup* tileGroup, bool countSolidGapblocksForPawns,
                                          bool countSolidGapblocksForPushObj);
    static bool CheckIfGroundIsSurfaceTile(ZBGround* foundGround, const engine::Vector3& pointHitted);
    // Climbs one tileSize at a time until a surface tile; originTile when the column ends.
    // Without a board the column is the origin's own group's.
    static ZBTile* GetSurfaceTileForUndergroundTile(ZBBoardLevel* board, ZBTile* originTile,
                                                    bool countSolidGapBlocksForPawns,
                                                    bool countSolidGapblocksForPushableObjects);
    static ZBTileGroup* GetSurfaceTileForUndergroundTile(ZBBoardLevel* board, ZBTileGroup* originTile,
                                                         bool countSolidGapBlocksForPawns,
                                                         bool countSolidGapblocksForPushableObjects);
    // These refresh the builder's lists first (level load and editor work, not per step).
    static void GetAllSurfaceTiles(ZBBoardLevel& board, std::vector<ZBTile*>& tilesFound,
                                   bool countSolidGapblocksForPawns, bool countSolidGapblocksForPushObj);
    // The flags have no effect: a group under any gap cube counts as surface.
    static void GetAllSurfaceTiles(ZBBoardLevel& board, std::vector<ZBTileGroup*>& tilesFound,
                                   bool countSolidGapblocksForPawns, bool countSolidGapblocksForPushObj);
    static void GetAllSurfaceBorderTiles(ZBBoardLevel& board, std::vector<ZBTile*>& borderTiles);
    static void GetAllGapBlockTiles(ZBBoardLevel& board, std::vector<ZBTile*>& gapBlocks);
    static void GetAllGapBuilderBlocks(std::vector<ZBTileGroup*>& gapBuilderBlocks);
    static void GetAllGapBlocks(std::vector<ZBTileGroup*>& gapBlocks);
    // Exact x and z (columnPosition.y is the z).
    static void GetAllTilesOnColumn(ZBBoardLevel& board, const engine::Vector2& columnPosition,
                                    std::vector<ZBTile*>& tilesFound);

    // onlySurfaceTiles lookups read the registry's surface tiles (ZBWorldManager); before
    // the registry has a live list (tests, tools) they read the board's own
    // (ZBBoardLevel::boardSurfaceTiles), refilled on demand.
    static void RefreshSurfaceTiles(ZBBoardLevel& board);
    // Hands the board to every tile group of the loaded scene (ZBTileGroup::board).
    static void HandBoard(ZBBoardLevel& board);

    // Nearest tile centre strictly within maxCheckDist (the first wins a tie), on the board's
    // builder unless another is given.
    static bool GetClosestTileToPosition(ZBBoardLevel& board, const engine::Vector3& position, float maxCheckDist,
                                         ZBTile*& tileFound, ZBLevelConstructor* constructor, bool ignoreGapBlocks,
                                         bool onlySurfaceTiles);
    static ZBTileGroup* GetClosestTileToPosition2(ZBBoardLevel& board, const engine::Vector3& position,
                                                  float maxCheckDist, bool ignoreGapblocks, bool onlySufaceTiles);
    // The point moved onto the nearest surface tile's group (x, z and, unless ignoreY, y);
    // unchanged when none lies within maxCheckDist.
    static engine::Vector3 SnapPointToClosestTileIfPosible(ZBBoardLevel& board, const engine::Vector3& originalPoint,
                                                           float maxCheckDist, bool ignoreY,
                                                           ZBLevelConstructor* constructor, bool ignoreGapblocks);

    // Groups whose centre lies in the box of half-extents tileSize x 1.8 x radius around
    // the origin group's centre, written from index 0 (grown by 10 when full). Returns the
    // count; entries past it keep older contents.
    static inline engine::Bounds boundsForRadiusCheck;
    static int GetTilesOnRadius(ZBBoardLevel& board, ZBTileGroup* originTile, int radiusInTileUnits,
                                std::vector<ZBTileGroup*>& foundTiles, bool ignoreY);
    // The first ground hit (grounds mask, triggers included) that has a tile group; with
    // onlySurfaceTiles, one the board's tap rule takes (ZBBoardServices::WasValidGroundHit).
    static ZBTileGroup* RayCastHitTile(const ZBBoardLevel& board, const engine::Vector3& originPos,
                                       const engine::Vector3& checkDir, float maxDistance,
                                       std::vector<engine::RaycastHit>& hitInfos, bool onlySurfaceTiles);

    // A greedy walk of groups from start toward end, at most 100 steps. The list is shared
    // by every call: copy it to keep it.
    static inline std::vector<ZBTileGroup*> tilesFromStartToEnd;
    static std::vector<ZBTileGroup*>& GetTilesPathFromPointToPoint(ZBBoardLevel& board, const engine::Vector3& start,
                                                                   const engine::Vector3& end,
                                                                   ZBPathStatus& pathStatus);
    // A path's points are its groups' tops raised by `raise`; both lists end up exactly tiles long.
    static int ConvertTilesToPoints(const std::vector<ZBTileGroup*>& tiles, std::vector<engine::Vector3>& points,
                                    std::vector<engine::Ref<ZBGround>>& grounds, float raise);
};
