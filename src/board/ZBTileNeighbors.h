#pragma once

#include <memory>
#include <vector>

#include "board/BoardFwd.h"
#include "core/ZBTileTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// The baked record of a tile's ten neighbours, and the pattern type of tile art.
// In a tile's record front is the board's +z side and right its +x side whatever the
// tile faces; patterns use `forward` and the Ignore state.
class ZBTileNeighbors {
public:
    ZBTileNeighbors() = default;
    // Copies the states, facing and tiles; never the scratch copy.
    ZBTileNeighbors(const ZBTileNeighbors& other);
    ZBTileNeighbors& operator=(const ZBTileNeighbors& other);

    // Scratch for turned, mirrored and matched views; overwritten by every view, so use a
    // returned view before asking the same record for another.
    std::unique_ptr<ZBTileNeighbors> bakedPathForMatches;
    ZBTileDir forward = ZBTileDir::Forward;
    NeigborState front = NeigborState::Empty;
    NeigborState frontRight = NeigborState::Empty;
    NeigborState frontLeft = NeigborState::Empty;
    NeigborState Left = NeigborState::Empty;
    NeigborState right = NeigborState::Empty;
    NeigborState back = NeigborState::Empty;
    NeigborState backRight = NeigborState::Empty;
    NeigborState backLeft = NeigborState::Empty;
    NeigborState up = NeigborState::Empty;
    NeigborState down = NeigborState::Empty;
    // Indexed by ZBNeighborsDir; 8 entries until the first bake makes it 10.
    std::vector<engine::Ref<ZBTile>> neighbornTiles = std::vector<engine::Ref<ZBTile>>(8);

    void Fields(engine::FieldVisitor& v);

    // The state of a slot by ZBNeighborsDir (an unknown slot reads Empty and writes nowhere).
    NeigborState State(ZBNeighborsDir slot) const;
    void SetState(ZBNeighborsDir slot, NeigborState state);
    // The neighbour slot of a board direction: Forward Front, ... Down Down.
    static ZBNeighborsDir SlotOf(ZBTileDir dir);

    NeigborState GetNeighborStateForTileDir(ZBTileDir dir) const;
    NeigborState GetNeighborStateForCornerDir(ZBTileDir dir1, ZBTileDir dir2) const;
    ZBTile* GetNeighborTileForDir(ZBTileDir dir) const;
    ZBTile* GetNeighborTileForDir(ZBNeighborsDir dir) const;

    // Cycles a pattern slot: Empty, Ocuppied, Ignore.
    static NeigborState SwitchState(NeigborState oldState);

    // Quarter turns; up, down and the tiles stay.
    void RotateClockWise();
    void RotateCounterClockWise();
    // Counter-clockwise until facing newForward, at most four quarter turns.
    void RotateTo(ZBTileDir newForward);
    // Mirrors front and back.
    void FlipVertical();
    // The facing and the ten states (not the tiles, not the scratch).
    void CopyFrom(const ZBTileNeighbors& configToCopy);
    bool AreNeighborsStateEqual(const ZBTileNeighbors* other) const;
    void ResetForward(ZBTileDir newForward);

    bool HasNeighborsInAllSides(bool includeUp, bool includeDown, bool includeCorners, bool ignoreRamps) const;
    bool HasNeighborsInAllArcSide(ZBTileDir dir, bool includeCorners, bool ignoreRamps) const;

    // The scratch copy turned to the first of 0, 90, 180, 270 degrees counter-clockwise at
    // which it matches the pattern; null when none does.
    ZBTileNeighbors* CheckMatchOnAnyRotations(const ZBTileNeighbors& tilePathToCheck);
    // Normalises this record to Forward, then returns the scratch copy turned to dir.
    ZBTileNeighbors* GetRotatedNeighbors(ZBTileDir dir);
    ZBTileNeighbors* GetFlippedNeighbors();
    ZBTileNeighbors* CheckMatchForRotation(const ZBTileNeighbors& tilePathToCheck, ZBTileDir dir);

    void PrintAllNeighbors() const;
    void PrintForward() const;

    // The scratch copy, created on first use.
    ZBTileNeighbors& Scratch();

private:
    bool SideIsRamp(ZBNeighborsDir slot) const;
};

// Holds a tile's neighbour record on the tile's object.
class ZBTileNeighborsController : public engine::Script {
    ZB_TYPE(ZBTileNeighborsController, engine::Script)
public:
    ZBTileNeighbors neighbors;
    // Cache of Tile(); not saved.
    engine::Ref<ZBTile> tile;

    void Fields(engine::FieldVisitor& v) override;

    ZBTile* Tile();
    void PrintNeighborsAndBakedNeighbors();
    void PrintForwards();
    void ResetForwards();
};

// Neighbour baking of a whole tile group. ZBTileGroup's own UpdateNeighbors,
// ValidateHalfWalls, UpdateNeighborsAndVisibleFaces and ResetFacesVisibility forward here.
// Reads the group's `tiles`, `tileType` and fills its working lists
// `newNeighborsGroupToNofity`, `newNeighborsToNofity` and `tileExceptionList`.
class ZBTileGroupBaking {
public:
    static void UpdateNeighbors(ZBTileGroup& group, bool propagate, ZBTileGroup* sender, ZBTile* senderTile);
    static void ValidateHalfWalls(ZBTileGroup& group);
    static void UpdateNeighborsAndVisibleFaces(ZBTileGroup& group, bool propagate, ZBTileGroup* sender,
                                               ZBTile* senderTile);
    static void ResetFacesVisibility(ZBTileGroup& group);
};

// What a bake with propagation does to a neighbour that is new: rebuild its art. Unset, a
// skinned group or lone tile rebuilds its skins (ZBTileArtBuilding.cpp); any other is
// re-baked (propagation passed on) and its faces refreshed, which is all its art needs.
struct ZBTileArtRebuild {
    using GroupRebuild = void (*)(ZBTileGroup& group, bool propagate, ZBTileGroup* sender, ZBTile* senderTile);
    using TileRebuild = void (*)(ZBTile& tile, bool propagate, ZBTileGroup* sender, ZBTile* senderTile);
    static inline GroupRebuild rebuildGroup = nullptr;
    static inline TileRebuild rebuildTile = nullptr;

    // The hook when set, else the re-bake described above.
    static void RebuildGroup(ZBTileGroup& group, bool propagate, ZBTileGroup* sender, ZBTile* senderTile);
    static void RebuildTile(ZBTile& tile, bool propagate, ZBTileGroup* sender, ZBTile* senderTile);
};
