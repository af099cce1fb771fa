#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "board/BoardFwd.h"
#include "board/ZBTileArt.h"
#include "engine/render/Renderer.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class Scene;
}

// The level builder: the registry of every tile and tile group of the loaded level that the
// board's lookups read, the editing settings tiles read, and the batch art commands of the
// editor and `zb board`.
class ZBLevelConstructor : public engine::Script {
    ZB_TYPE(ZBLevelConstructor, engine::Script)
public:
    // Art is rebuilt after each edit (rotating a tile) unless this is off.
    bool setArtWhileEditing = true;
    // Root of the board's tiles and groups. Unset, the whole scene is searched: the bundled
    // levels leave it unset and their board queries rely on that.
    engine::Ref<engine::Transform> tilesParents;
    bool addGroundCollider = false;
    // Set by edits that change the walls; cleared by UpdateNeightborsAndWallsVisibility.
    bool isArtDirty = false;
    engine::Ref<engine::Material> highlightMaterial;
    engine::Ref<engine::Material> normalMaterial;
    // The level's biome: the art every tile and group is built with unless it overrides it.
    engine::Ref<ZBBiomeArtData> biomeToBuild;
    // Static-render flag given to built art, and whether skin templates get it too.
    bool staticFlag = false;
    bool updateStaticFlagInSkinTemplate = false;

    // Filled by FindTiles, in scene order; not saved. Under tilesParents inactive objects are
    // left out; a scene-wide search includes them.
    std::vector<engine::Ref<ZBTile>> allTiles;
    std::vector<engine::Ref<ZBTileGroup>> allTileGroups;
    // The same split by art: skinned groups, and the loose tiles (in no group) by their own art.
    std::vector<engine::Ref<ZBTile>> skinTiles, normalTiles;
    std::vector<engine::Ref<ZBTileGroup>> skinTileGroups, normalTileGroups;

    void Fields(engine::FieldVisitor& v) override;

    // Refills allTiles and allTileGroups from tilesParents when set, else from the builder's
    // scene (BoardScene) or the one given.
    void FindTiles();
    void FindTiles(const engine::Scene& scene);

    // action(group, null) for each group of the chosen lists in order, then action(null, tile)
    // for each loose tile of the paired list: a group's tiles are never passed as loose tiles.
    // Both flags: every group and tile; neither: nothing.
    using TileAction = std::function<void(ZBTileGroup*, ZBTile*)>;
    void DoActionOnTiles(const TileAction& action, bool includeSkins, bool includeNormals);

    // Batch art commands over the builder's scene (ZBTileArtBuilding.cpp); each refills the
    // lists and bakes the neighbours the first time.
    void ForceCleanPathPainting();
    void PaintAllPathTiles();
    void PushNewProyectedMaterials();
    void DeleteGroundColliders();
    void ResetAndCleanArtAndTrash();
    void ResetArtStaticFlag();
    void ResetGroundColliders();
    void UpdateNeightborsAndWallsVisibility(bool propagate = false);
    // Destroys every child of tilesParents at once; logs and stops without one.
    void DeleteAllTiles();
    // A new biome: the projected materials are pushed again.
    void OnBiomeToBuildChanged();
    // Refills the lists and bakes the neighbours of the builder's scene, the first time or when forced.
    void EnsureData(bool forceUpdate);
    // The scene the builder is in, else the active one.
    engine::Scene& BoardScene() const;

private:
    void PrepareBatch();
    bool neighborsBaked_ = false;
    // The last walk's finds and what it walked, good while the hierarchy stands still: a level's
    // start asks for the tiles several times in a row, and the walks were most of each ask.
    struct Walked {
        const void* source = nullptr;
        uint32_t version = 0;
        std::vector<engine::Ref<ZBTile>> tiles;
        std::vector<engine::Ref<ZBTileGroup>> groups;
    };
    Walked walked_;
};
