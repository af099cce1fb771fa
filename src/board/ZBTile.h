#pragma once

#include <string>
#include <vector>

#include "board/BoardFwd.h"
#include "board/ZBTileArt.h"
#include "core/ZBTileTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"

// One unit tile of the board: a cube, ramp or gap cube of 2 units with six faces and a
// baked record of its ten neighbours. Its position is its transform's world position,
// the tile's centre. During play tiles are only read, apart from the caches and a ghost
// group's re-baking.
class ZBTile : public engine::Script {
    ZB_TYPE(ZBTile, engine::Script)
public:
    ZBTileType tileType = ZBTileType::Cube;
    // Index into the biome's wall materials for projected faces.
    int proyectedArtMaterial = 0;
    // The biome's skin library used when the tile stands alone.
    int skinTypeIndex = 0;
    ZBTileDir forward = ZBTileDir::Forward;
    // Size in tiles, given to the skin library when the tile stands alone.
    engine::Vector3 size{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::GameObject> previewFacesParent;
    engine::Ref<engine::GameObject> artFacesParent;
    // Indexed by ZBTileDir in the tile's own frame: front, back, left, right, top, bottom.
    std::vector<engine::Ref<ZBTileFace>> faces = std::vector<engine::Ref<ZBTileFace>>(6);
    engine::Ref<ZBTileNeighborsController> neighborsC;
    // Child turned to the tile's facing; carries the faces.
    engine::Ref<engine::Transform> rotTransform;
    engine::Ref<ZBLevelConstructor> levelConstructor;
    // The tile's own walkable ground, used only by a tile that belongs to no group.
    engine::Ref<engine::GameObject> groundTemplate;
    engine::Ref<engine::Transform> groundParent;
    engine::Ref<engine::GameObject> ground;
    ZBTileOverrideBool overrideAddColliderGround = ZBTileOverrideBool::Disable;
    ZBTileOverrideBool overrideStaticFlag = ZBTileOverrideBool::Disable;
    ZBTileOverrideBool overrideUpdateStaticFlagInSkinTemplate = ZBTileOverrideBool::Disable;
    // Replaces the builder's biome for this tile's art.
    engine::Ref<ZBBiomeArtData> overrideBiomeArtData;

    // Working lists of the neighbour baking, refilled by every bake; not saved.
    std::vector<engine::Ref<ZBTileGroup>> newNeighborsGroupsToNotify;
    std::vector<engine::Ref<ZBTile>> newNeighborsToNotify;
    std::vector<engine::Ref<ZBTile>> exceptionTiles;

    // Caches of ParentGroup and GetGround; found again after a load, so not saved.
    engine::Ref<ZBTileGroup> parentGroup;
    engine::Ref<ZBGround> actualGround;

    void Fields(engine::FieldVisitor& v) override;

    // --- Queries (ZBTile.cpp, ZBTileBoard.cpp) ---------------------------------------

    engine::Vector3 Position() const { return transform()->position(); }
    // The nearest tile group on this object or its ancestors; cached once found.
    ZBTileGroup* ParentGroup();
    // The neighbour record (null without a controller).
    ZBTileNeighbors* Neighbors() const;

    // Forward: Front, Back: Back, ... Null outside 0..5 or past the end of the array
    // (a never-baked record has no Up and Down slots).
    ZBTile* GetNeighborAtDir(ZBTileDir dir) const;
    // The neighbour in the board direction of the vector, from this tile or, when it has
    // none there, from the first tile down its column that has one.
    ZBTile* GetClosestNeighborInDir(const engine::Vector3& direction) const;
    ZBTile* GetClosestNeighborInDir(ZBNeighborsDir neighborDir) const;
    // The neighbour that brings a tile path nearest to pointToAim, or null when none is nearer than this tile.
    ZBTile* GetClosestNeighborToPoint(const engine::Vector3& pointToAim, const engine::Vector3& comingFromDir,
                                      bool ignoreGapBlocks);
    // The group's ground, or the tile's own when it stands alone; cached once found.
    ZBGround* GetGround();
    ZBTileDir ClosestTileFaceDirToPoint(const engine::Vector3& point) const;
    // Skin when any face uses a skin, else Projected.
    ZBTileArtType artType() const;
    std::vector<ZBTileDir> GetDirectionsUsingSkin() const;
    bool IsFaceVisible(ZBTileDir face) const;
    bool FaceUsesProyection(ZBTileDir face) const;
    // Not enclosed on its sides, corners, above and below (ramps always false).
    bool IsExternalTile() const;
    // Not enclosed on its sides and corners (ramps always false).
    bool IsTileInBorders() const;
    ZBTileFace* Face(ZBTileDir dir) const;

    // --- Editing ---------------------------------------------------------------------

    void SetRotation(ZBTileDir newDir);
    void RotateRight();
    void RotateLeft();
    void SetLevelConstructor(ZBLevelConstructor* constructor);
    // Editor validation: neighbour controller, six face slots filled from the child faces.
    void Validate();

    // --- Neighbour baking (ZBTileBaking.cpp) -------------------------------------------

    // Bakes this tile's record; with propagate, neighbours that are new rebuild their art.
    void UpdateNeighbors(bool propagate, ZBTileGroup* sender, ZBTile* senderTile);
    void UpdateNeighbors(std::vector<engine::Ref<ZBTileGroup>>& neighborsGroup,
                         std::vector<engine::Ref<ZBTile>>& neighborsTiles,
                         std::vector<engine::Ref<ZBTile>>& outExceptionTiles, bool propagate, ZBTileGroup* sender,
                         ZBTile* senderTile);
    // A tile hit one step away that this tile accepts as a neighbour; missMatchAlert when
    // a tile was hit but refused.
    bool GetValidHit(const engine::Vector3& hitPos, ZBTileDir dir, ZBTile*& tileFound, bool& missMatchAlert);
    bool ValidNeighborForDir(const ZBTile* tile, ZBTileDir refDir) const;
    void SaveNewNeighbor(ZBTile* newNeighbor, ZBNeighborsDir dir);
    void SaveNewNeighbor(ZBTile* newNeighbor, ZBTileDir dir);
    // Clears the side and corner slots holding the tile (up and down are kept).
    void DeleteNeighborReferenceEveryWhere(const ZBTile* neighborToDelete);
    void UpdateNeighborsAsSingleTile(bool propagate, ZBTileGroup* sender, ZBTile* senderTile);
    void GetAllNeighborsAsSingleTile(std::vector<ZBTileGroup*>& tileGroups, std::vector<ZBTile*>& tiles) const;
    // Hides the faces that a neighbour covers.
    void SetFacesVisibility();
    void ResetFacesVisibility();

    // --- Art building, level editor only (ZBTileArtBuilding.cpp) -------------------------

    // overrideBiomeArtData, else the builder's biome; null without either.
    ZBBiomeArtData* GetBiomeArtData() const;
    // Visible and not projected.
    bool FaceNeedSkin(ZBTileDir face) const;
    // Through the group when the tile has one.
    void SetSkin();
    void SetSkinAsSingleTile(bool propagate = false, ZBTileGroup* sender = nullptr, ZBTile* senderTile = nullptr);
    void SetupProjectedAsSingleTile(bool propagate = false, ZBTileGroup* sender = nullptr,
                                    ZBTile* senderTile = nullptr);
    void SetSkinForFaceAsSingleTile(ZBTileDir dir);
    // A 1 x 1 matrix facing dir holding this tile's record.
    ZBPathTileSkinMatrix GetFaceMatrixForDir(ZBTileDir dir);
    // Makes the art of a matched skin entry on the face: the template (or its dark twin),
    // placed by the cube or ramp rules. Without a template nothing is made.
    void BuildArtFace(ZBTileDir face, const ZBTileArtFace& artFace, const ZBTileArtSkinInfo& skinInfo,
                      bool darkTile);
    void PlaceArtForCube(engine::Transform& newFace, ZBTileDir faceForward, const ZBTileArtSkinInfo& skinInfo);
    void PlaceArtForRamp(engine::Transform& newFace, ZBTileDir faceForward, const ZBTileArtSkinInfo& skinInfo);
    void CleanArtForFace(ZBTileDir face, bool destroyCachedArt);
    void CleanArt();
    void ForceCleanArt();
    // Destroys the made art faces and ground at once; every face forgets its art and shows.
    void ResetAndCleanArtAndTrash();
    // A tile in a group leaves its ground and static flag to the group (these log and stop).
    void SetGroundCollider();
    void ResetGroundCollider(bool addGroundCollider);
    void ForceDeleteGroundCollider();
    void SetArtStaticFlag();
    // The tile's overrides win over value and updateInSkinTemplate; used by groups too.
    void ResetArtStaticFlag(bool value, bool updateInSkinTemplate);
    void DestroyCachedArtForFace(ZBTileDir face);
    void SetProyectedArtMaterial(const std::vector<engine::Ref<engine::Material>>& wallMats,
                                 engine::Material* surfaceMat);
    void SetProyectedArtMaterial(engine::Material* wallMat, engine::Material* surfaceMat);
    // "<scene file>: <tile or group path>", for art errors.
    std::string ArtContext() const;
};
