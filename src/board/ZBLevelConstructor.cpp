#include "board/ZBLevelConstructor.h"

#include "board/ZBTile.h"
#include "board/ZBTileGroup.h"
#include "engine/core/Scene.h"

ZB_REGISTER_COMPONENT(ZBLevelConstructor);

void ZBLevelConstructor::Fields(engine::FieldVisitor& v) {
    v.Field("setArtWhileEditing", setArtWhileEditing);
    v.Field("highlightMaterial", highlightMaterial);
    v.Field("normalMaterial", normalMaterial);
}

void ZBLevelConstructor::FindTiles() {
    std::vector<ZBTile*> tiles;
    std::vector<ZBTileGroup*> groups;
    engine::SceneManager::ActiveScene().FindObjectsOfType(tiles, true);
    engine::SceneManager::ActiveScene().FindObjectsOfType(groups, true);
    allTiles.assign(tiles.begin(), tiles.end());
    allTileGroups.assign(groups.begin(), groups.end());
}
