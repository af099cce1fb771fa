#pragma once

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

// The level builder as far as the board needs it: the registry of every tile and tile
// group of the loaded level, and the few editing settings tiles read. A stand-in
// (docs/STAND-INS.md): it holds only what the board's lookups and baking read.
class ZBLevelConstructor : public engine::Script {
    ZB_TYPE(ZBLevelConstructor, engine::Script)
public:
    // Art is rebuilt after each edit (rotating a tile) unless this is off.
    bool setArtWhileEditing = true;
    engine::Ref<engine::Material> highlightMaterial;
    engine::Ref<engine::Material> normalMaterial;
    // The level's biome: the art every tile and group is built with unless it overrides it.
    engine::Ref<ZBBiomeArtData> biomeToBuild;
    // Static-render flag given to built art, and whether skin templates get it too.
    bool staticFlag = false;
    bool updateStaticFlagInSkinTemplate = false;

    // Filled by FindTiles, in scene order (inactive objects included); not saved.
    std::vector<engine::Ref<ZBTile>> allTiles;
    std::vector<engine::Ref<ZBTileGroup>> allTileGroups;
    // The same split by art: skinned groups, and the loose tiles (in no group) by their own art.
    std::vector<engine::Ref<ZBTile>> skinTiles, normalTiles;
    std::vector<engine::Ref<ZBTileGroup>> skinTileGroups, normalTileGroups;

    void Fields(engine::FieldVisitor& v) override;

    // Refills allTiles and allTileGroups from the active scene, or from the one given.
    void FindTiles();
    void FindTiles(const engine::Scene& scene);

    // action(group, null) for each group of the chosen lists in order, then action(null, tile)
    // for each loose tile of the paired list: a group's tiles are never passed as loose tiles.
    // Both flags: every group and tile; neither: nothing.
    using TileAction = std::function<void(ZBTileGroup*, ZBTile*)>;
    void DoActionOnTiles(const TileAction& action, bool includeSkins, bool includeNormals);

    // Batch art commands over the active scene (ZBTileArtBuilding.cpp); each refills the
    // lists and bakes the neighbours the first time.
    void ForceCleanPathPainting();
    void PaintAllPathTiles();
    void PushNewProyectedMaterials();
    // Refills the lists and bakes the neighbours of the active scene, the first time or when forced.
    void EnsureData(bool forceUpdate);

private:
    void PrepareBatch();
    bool neighborsBaked_ = false;
};
