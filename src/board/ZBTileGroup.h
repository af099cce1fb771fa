#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/BoardFwd.h"
#include "board/ZBBoardPawn.h"
#include "board/ZBTileArt.h"
#include "core/ZBTileTypes.h"
#include "core/ZBPawnType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class Collider;
}  // namespace engine

namespace engine {
struct RaycastHit;
}

// A level object a cell lists by handle only.
class ZBPointOfInterestForPawns;

// A size in whole tiles; data writes it as {"x": 2, "y": 1, "z": 2}.
struct ZBVector3Int {
    int x = 1;
    int y = 1;
    int z = 1;
    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, x);
        ZB_FIELD(v, y);
        ZB_FIELD(v, z);
    }
    friend bool operator==(const ZBVector3Int&, const ZBVector3Int&) = default;
};

enum class PlanksDirections : int32_t { Forward = 0, Right = 1 };
enum class ZBPawnTargetFilters : int32_t { AllPawnTypes = 0, AllExceptGivenTypes = 1, OnlyGivenTypes = 2 };

// One flag per ZBTileDir; a stand-in that nothing on the board reads.
struct ZBTileGroupExceptionWallAlert {
    std::array<bool, 6> exceptionsAlertsPerDir{};
};

// One cell of the board: a block of tiles (its descendants) with one walkable ground, a
// kind, a facing and a size in tiles. Answers where the cell's centre and top are, which
// cells neighbour it and whether the way there is clear, whether it is dangerous for a
// pawn, and whether a gap is open or bridged.
class ZBTileGroup : public engine::Script {
    ZB_TYPE(ZBTileGroup, engine::Script)
public:
    enum class TypeZone : int32_t { DEFAULT = 0, DANGEROUS = 1 };
    enum class ZBTileLinkType : int32_t { None = 0, Clear = 1, Blocked = 2 };

    // The board it stands on, handed by its level's registry (or a board fixture): its
    // changes and its navigation go through that board's hooks. Null: a group alone, whose
    // changes tell nobody.
    ZBBoardLevel* board = nullptr;

    // The navigation link toward one axis direction.
    struct ZBTileLink {
        ZBTileDirection direction = ZBTileDirection::X_Positive;
        engine::Ref<ZBTileGroup> tile;
        ZBTileLinkType linkType = ZBTileLinkType::None;
        bool isOccupied = false;  // a pawn stands in the way
    };

    // Casts on the grounds mask meet at most this many colliders per check.
    static constexpr int kGroundHits = 5;
    static constexpr int kObstacleHits = 10;

    int groundId = -1;  // how the registry and scripted systems find this group
    // Size in tiles; from the centre the top is groupSize.y units up and the half-extents
    // along x and z are groupSize.x and groupSize.z units (a tile is 2 units).
    ZBVector3Int groupSize;
    ZBTileDir groupForward = ZBTileDir::Forward;
    ZBTileType tileType = ZBTileType::Cube;
    bool canBeDestroyed = true;
    engine::Ref<engine::GameObject> placeHolderCantBeDestroyed;
    bool gapBlockSolid = false;  // a closed (walkable) gap; write through SetGapBlockSolid
    bool isBuilderGapBlock = false;
    bool startPlanksActive = false;
    engine::Ref<engine::GameObject> planksTransparent;
    engine::Ref<engine::GameObject> planks;
    engine::Ref<engine::GameObject> noPlanksNotice;
    float noPlanksNoticeDuration = 2.0f;  // seconds
    // Lengths of the notice's show and hide clips, seconds (the engine plays no animation).
    float noPlanksShow = 0.0f;
    float noPlanksHide = 0.0f;
    engine::Ref<engine::GameObject> buildPOIs;
    engine::Ref<engine::GameObject> recollectPOIs;
    PlanksDirections directionPlanks = PlanksDirections::Forward;
    bool solidForPushableObjects = false;
    bool isRailBlock = false;
    bool wasDangerousTile = false;
    int proyectedArtTypeIndex = 0;
    int skinTypeIndex = 0;
    std::vector<engine::Ref<ZBTile>> tiles;
    // Offset of the pivot from the centre, along the group's right (x) and forward (z).
    engine::Vector3 pivotOffsetFromCenter;
    engine::Ref<engine::Transform> rotPivot;
    engine::Ref<ZBLevelConstructor> levelConstructor;
    engine::Ref<engine::GameObject> groundTemplate;
    engine::Ref<engine::Transform> groundParent;
    engine::Ref<engine::GameObject> ground;
    engine::Ref<ZBGround> groundComp;  // cache of GetGround
    bool overrideDirectionEnabled = false;
    ZBTileDirection overrideDirection = ZBTileDirection::X_Positive;
    int lastSendedDirForAlternatedPawnMov = -1;
    ZBBoardPawnRef lastPawnChangingPathDirection;
    TypeZone typeZone = TypeZone::DEFAULT;
    ZBPawnTargetFilters pawnTypesFilterType = ZBPawnTargetFilters::AllPawnTypes;
    std::vector<ZBPawnType> pawnTypes;
    std::vector<engine::Ref<engine::GameObject>> objectsUpdateItAsDangerous;
    // The build and take-back points of builders.
    std::vector<engine::Ref<ZBPointOfInterestForPawns>> pointOfInterestForPawns;
    ZBTileOverrideBool overrideAddColliderGround = ZBTileOverrideBool::Disable;
    ZBTileOverrideBool overrideStaticFlag = ZBTileOverrideBool::Disable;
    ZBTileOverrideBool overrideUpdateStaticFlagInSkinTemplate = ZBTileOverrideBool::Disable;
    engine::Ref<engine::GameObject> puzzleStepVfx;
    // Replaces the builder's biome for this group's art.
    engine::Ref<ZBBiomeArtData> overrideBiomeArtData;
    // One face matrix per ZBTileDir: which tiles a face's skin covers.
    std::vector<ZBTileFaceGroupMatrixPerDir> matricesPerFaces;
    bool openDevelopmentStuff = false;
    engine::Vector3 groundNormal;  // of the last ramp HasValidGround found
    engine::RoutineHandle noPlanksNoticeRoutine;
    // Working lists of the neighbour baking; refilled by every bake, not saved.
    std::vector<engine::Ref<ZBTileGroup>> newNeighborsGroupToNofity;
    std::vector<engine::Ref<ZBTile>> newNeighborsToNofity;
    std::vector<engine::Ref<ZBTile>> tileExceptionList;
    // Empty until GetNavNeighbors first runs, then always 4 (ZBTileDirection order).
    std::vector<ZBTileLink> neighborTileGroups;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    // --- Geometry ----------------------------------------------------------------------

    engine::Vector3 GetGlobalCenter() const;
    engine::Vector3 GetTileTop() const;
    engine::Vector3 GetTileBottom() const;
    // Inside the footprint, bounds included; height ignored.
    bool ContainsPoint(const engine::Vector3& point) const;
    ZBTile* GetTileInDirection(const engine::Vector3& direction) const;
    ZBTile* GetClosestTileToPoint(const engine::Vector3& point) const;
    ZBTile* GetClosestNeighborToPoint(const engine::Vector3& pointToAim, const engine::Vector3& comingFromDir,
                                      bool ignoreGapBlocks) const;
    ZBTileGroup* GetClosestNeighborInDir(const engine::Vector3& direction) const;
    ZBTileGroup* GetClosestNeighborInDir(ZBNeighborsDir neighborDir) const;
    ZBTileGroup* GetTopmostTile();
    bool IsFaceVisible(ZBTileDir face) const;
    bool IsExternalTile() const;

    // --- Ground and gaps ---------------------------------------------------------------

    ZBGround* GetGround();
    bool GapBlockSolid() const { return gapBlockSolid; }
    // Closing a builder gap also makes it carry pushable blocks (never undone here); the
    // ground's collider is a trigger exactly while the gap is open.
    void SetGapBlockSolid(bool value);
    // An open gap: a gap cube that is not closed.
    bool IsOpenGap() const { return tileType == ZBTileType::GapCube && !gapBlockSolid; }
    bool IsRail() const { return isRailBlock; }
    bool HasValidGround(const engine::Vector3& inPos, ZBTileGroup*& groundFounded, bool& isRamp);
    engine::Vector3 GetPlankDirection() const;
    void InitBuilderBlocks();
    void ShowPointsOfInterest(bool status);
    void ShowNoPlanksNotice();

    // --- Danger ------------------------------------------------------------------------

    void RegisterObjectUpdateItAsDangerous(engine::GameObject* obj);
    void RemoveObjectUpdateItAsDangerous(engine::GameObject* obj);
    void CheckStillDangerous();
    // The first listed object, in registration order, carrying a T.
    template <class T> bool GetDangerousObjByType(T*& obj) const {
        for (const auto& ref : objectsUpdateItAsDangerous) {
            if (engine::GameObject* go = ref.Get()) {
                if ((obj = go->GetComponent<T>())) return true;
            }
        }
        obj = nullptr;
        return false;
    }
    bool IsDangerousForPawn(const iZBBoardPawn* pawn) const;

    // --- Navigation --------------------------------------------------------------------

    // The same 4 links every call, rewritten: neighbours are found once, link types and
    // occupancy every call.
    std::vector<ZBTileLink>& GetNavNeighbors(const iZBBoardPawn* forPawn);
    // The same list with only the link toward direction (an axis direction) rewritten, for
    // a walker that looks one way at a time: each link costs a few casts. Without findOccupant
    // the link's isOccupied is left false, one cast fewer, for a walker that does not read it.
    std::vector<ZBTileLink>& GetNavNeighborToward(const engine::Vector3& direction, const iZBBoardPawn* forPawn,
                                                  bool findOccupant = true);
    // The link toward d as a walker would find it now, for a search of the way: its type and
    // group, with isOccupied left false (who stands in it is a cast of its own, and no search
    // reads it). The walk's own links stay as they are.
    ZBTileLink NavLinkToward(ZBTileDirection d, bool isEspecialPawnPath);
    bool IsObstacleInWalkDirection(const engine::Vector3& direction, bool& isOcuppied,
                                   bool countEspecialPawnsAsObstacles, bool isEspecialPawnPath) {
        return ObstacleInWalkDirection(direction, &isOcuppied, countEspecialPawnsAsObstacles, isEspecialPawnPath);
    }
    void SetOverrideDirectionForPawnMov(ZBTileDirection dir);
    void ClearOverrideDirectionForPawnMov();
    engine::Vector3 GetOverrideDirectionVectorForPawnMov() const;
    // A new round starts the alternation afresh, so a restarted round replays the first.
    void ResetPawnAlternation() {
        lastSendedDirForAlternatedPawnMov = -1;
        lastPawnChangingPathDirection = {};
    }
    engine::Vector3 GetCurrAlternatePawnDir(iZBBoardPawn* pawn, const engine::Vector3& pawnFwr,
                                            bool changeAlternation);
    void GetAllNeightbors(std::vector<ZBTileGroup*>& outTileGroups, std::vector<ZBTile*>& outTiles);

    // --- Neighbour baking (forwarded to ZBTileGroupBaking) -------------------------------

    void UpdateNeighbors(bool propagate = false, ZBTileGroup* sender = nullptr, ZBTile* senderTile = nullptr);
    void ValidateHalfWalls();
    void UpdateNeighborsAndVisibleFaces(bool propagate = false, ZBTileGroup* sender = nullptr,
                                        ZBTile* senderTile = nullptr);
    void ResetFacesVisibility();

    // --- Hint and registry ---------------------------------------------------------------

    void PuzzleHighlight();
    void SetLevelConstructor(ZBLevelConstructor* constructor);

    // --- Art building, level editor only (ZBTileArtBuilding.cpp) -------------------------

    ZBBiomeArtData* GetBiomeArtData() const;
    // Skin when any tile uses a skin, else Projected.
    ZBTileArtType artType() const;
    ZBPathTileSkinMatrix* GetFaceMatrixForDir(ZBTileDir dir);
    bool IsDirectionUsingSkin(ZBTileDir dir);
    std::vector<ZBTileDir> GetDirectionsUsingSkin();
    bool FaceNeedSkin(ZBTileDir face) const;
    // The checkerboard of 4-unit cells, mirrored about the axes.
    static bool IsDarkCell(const engine::Vector3& position);
    void SetSkin() { SetAllSkins(false, nullptr, nullptr); }
    void SetAllSkins(bool propagate = false, ZBTileGroup* sender = nullptr, ZBTile* senderTile = nullptr);
    void SetupProjected(bool propagate = false, ZBTileGroup* sender = nullptr, ZBTile* senderTile = nullptr);
    void SetSkinForFace(ZBTileDir dir, bool isDark);
    void CleanAllFacesSkins();
    void ForceCleanAllFacesSkins();
    void ResetAndCleanArtAndTrash();
    // Ground colliders are placed by the scenes, so only deleting does anything.
    void SetGroundCollider() {}
    void EditorResetGroundCollider(bool /*addGroundCollider*/) {}
    void ForceDeleteGroundCollider();
    // With the builder's settings (false without a builder).
    void SetArtStaticFlag();
    void ResetArtStaticFlag(bool value, bool updateInSkinTemplate);
    void SetProyectArtMaterial(const std::vector<engine::Ref<engine::Material>>& wallMats,
                               engine::Material* surfaceMat);
    // Tiles under the group, sorted into the Up face matrix.
    void GetAndSortTilesOnMatrix();
    void ApplyUpMatrix();
    // Editor write of the rail flag: switches the top faces between skin and projection.
    void SetIsRail(bool value);
    // Editor validation of the face matrices: six, entry i accepting direction i.
    void ValidateFaceMatrices();
    // Editor rotation: a quarter turn, then the art rebuilt unless the builder says not to.
    void RotateRight();
    void RotateLeft();
    void UpdateRotationAndArt(ZBTileDir newForward);
    // Turns every tile about the pivot the shortest way (-180..180 degrees) to newForward.
    void SetRotation(ZBTileDir newForward);
    // The shortest signed yaw, in degrees, from one facing to another.
    static float ShortestTurn(ZBTileDir from, ZBTileDir to);

    // The hit buffers every group shares; a caller reads a check's hits before the next.
    static std::vector<engine::RaycastHit>& CheckGroundsList();
    static std::vector<engine::RaycastHit>& ObstaclesCheckUtilityList();

private:
    // The last ground cast toward a walk direction, kept while nothing on the grounds layers
    // has joined, left or moved: the walls around a tile are asked for at every path search,
    // and a cast is most of the cost of the answer.
    struct GroundCast {
        uint64_t version = 0;  // 0: nothing kept
        engine::Vector3 origin, direction;
        int count = 0;
        std::array<engine::Collider*, kObstacleHits> colliders{};
    };
    const GroundCast& CastForGrounds(const engine::Vector3& origin, const engine::Vector3& direction);
    std::array<GroundCast, 4> groundCasts_{};
    uint8_t nextGroundCast_ = 0;

    // The 4 links' neighbours, found on first use.
    void FindNavNeighbors();
    // findOccupant: whether isOccupied is wanted.
    void RefreshNavLink(ZBTileLink& link, bool isEspecialPawnPath, bool findOccupant);
    // Null isOcuppied: only whether the way is blocked, and the pawns in it are not looked for
    // unless special ones may block it.
    bool ObstacleInWalkDirection(const engine::Vector3& direction, bool* isOcuppied,
                                 bool countEspecialPawnsAsObstacles, bool isEspecialPawnPath);
    engine::Routine NoPlanksNoticeRoutine();
    void FaceNoticeToCamera();
};
