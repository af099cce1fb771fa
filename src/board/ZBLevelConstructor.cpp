#include "board/ZBLevelConstructor.h"

#include "board/ZBTile.h"
#include "board/ZBTileGroup.h"
#include "engine/core/Scene.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBLevelConstructor);

void ZBLevelConstructor::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, setArtWhileEditing);
    ZB_FIELD(v, highlightMaterial);
    ZB_FIELD(v, normalMaterial);
    ZB_FIELD(v, biomeToBuild);
    ZB_FIELD(v, staticFlag);
    ZB_FIELD(v, updateStaticFlagInSkinTemplate);
}

void ZBLevelConstructor::FindTiles() { FindTiles(engine::SceneManager::ActiveScene()); }

void ZBLevelConstructor::FindTiles(const engine::Scene& scene) {
    std::vector<ZBTile*> tiles;
    std::vector<ZBTileGroup*> groups;
    scene.FindObjectsOfType(tiles, true);
    scene.FindObjectsOfType(groups, true);
    allTiles.assign(tiles.begin(), tiles.end());
    allTileGroups.assign(groups.begin(), groups.end());
}
