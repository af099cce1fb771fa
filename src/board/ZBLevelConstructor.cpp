/*
 * Collects the board's tiles and tile groups into the lists that lookups read, and runs an action
 * over a chosen part of them. FindTiles walks the hierarchy, or reuses its previous walk while the
 * hierarchy version is unchanged, then splits the finds by art type. DoActionOnTiles reads those
 * lists as they stand and does not refill them, so FindTiles must have run first. It resolves the
 * stored references again and skips objects that are gone.
 */
#include "board/ZBLevelConstructor.h"

#include <algorithm>

#include "board/ZBTile.h"
#include "board/ZBTileGrid.h"
#include "board/ZBTileGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBLevelConstructor);

namespace {
// The tiles of any group, sorted for lookups: asking each group per tile made a board's
// refill grow with the square of its cells.
std::vector<const ZBTile*> GroupedTiles(const std::vector<ZBTileGroup*>& groups) {
    std::vector<const ZBTile*> grouped;
    for (const ZBTileGroup* g : groups)
        for (const engine::Ref<ZBTile>& t : g->tiles)
            if (const ZBTile* tile = t.Get()) grouped.push_back(tile);
    // Sorted by address for the binary search in FindTiles; the order means nothing else, and a
    // tile listed twice does no harm.
    std::sort(grouped.begin(), grouped.end());
    return grouped;
}
}  // namespace

void ZBLevelConstructor::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, tilesParents);
    ZB_FIELD(v, setArtWhileEditing);
    ZB_FIELD(v, highlightMaterial);
    ZB_FIELD(v, normalMaterial);
    ZB_FIELD(v, biomeToBuild);
    ZB_FIELD(v, staticFlag);
    ZB_FIELD(v, updateStaticFlagInSkinTemplate);
    ZB_FIELD(v, addGroundCollider);
}

// The builder's own scene: a tool acts on a scene built from a file, which is not the active one.
engine::Scene& ZBLevelConstructor::BoardScene() const {
    if (engine::Scene* own = gameObject() ? gameObject()->scene() : nullptr) return *own;
    return engine::SceneManager::ActiveScene();
}

void ZBLevelConstructor::FindTiles() { FindTiles(BoardScene()); }

void ZBLevelConstructor::FindTiles(const engine::Scene& scene) {
    std::vector<ZBTile*> tiles;
    std::vector<ZBTileGroup*> groups;
    engine::Transform* root = tilesParents.Get();
    // The walk is keyed by the address of the root, or of the scene when there is no root, so
    // setting or clearing tilesParents forces a new walk.
    const void* source = root ? static_cast<const void*>(root) : static_cast<const void*>(&scene);
    // An empty list counts as alive, so a board without groups can still reuse its walk.
    const auto alive = [](const auto& refs) {
        return std::all_of(refs.begin(), refs.end(), [](const auto& r) { return r.Get() != nullptr; });
    };
    if (walked_.source == source && walked_.version == engine::GameObject::HierarchyVersion() &&
        alive(walked_.tiles) && alive(walked_.groups)) {
        for (const engine::Ref<ZBTile>& t : walked_.tiles) tiles.push_back(t.Get());
        for (const engine::Ref<ZBTileGroup>& g : walked_.groups) groups.push_back(g.Get());
    } else {
        if (root) {
            root->GetComponentsInChildren(tiles, false);
            root->GetComponentsInChildren(groups, false);
        } else {
            scene.FindObjectsOfType(tiles, true);
            scene.FindObjectsOfType(groups, true);
        }
        walked_.source = source;
        walked_.version = engine::GameObject::HierarchyVersion();
        walked_.tiles.assign(tiles.begin(), tiles.end());
        walked_.groups.assign(groups.begin(), groups.end());
    }
    allTiles.assign(tiles.begin(), tiles.end());
    ZBTileGrid::TilesChanged();
    allTileGroups.assign(groups.begin(), groups.end());
    // The split is redone even after a reused walk, since a tile's art type comes from its faces'
    // fields and not from the hierarchy.
    skinTiles.clear();
    normalTiles.clear();
    skinTileGroups.clear();
    normalTileGroups.clear();
    for (ZBTileGroup* g : groups) (g->artType() == ZBTileArtType::Skin ? skinTileGroups : normalTileGroups).emplace_back(g);
    const std::vector<const ZBTile*> grouped = GroupedTiles(groups);
    for (ZBTile* t : tiles)
        if (!std::binary_search(grouped.begin(), grouped.end(), static_cast<const ZBTile*>(t))) (t->artType() == ZBTileArtType::Skin ? skinTiles : normalTiles).emplace_back(t);
}

// The action must not call FindTiles: the loops run over the member lists themselves, and a refill
// would invalidate their iterators.
void ZBLevelConstructor::DoActionOnTiles(const TileAction& action, bool includeSkins, bool includeNormals) {
    if (!includeSkins && !includeNormals) return;
    const auto& groups = includeSkins && includeNormals ? allTileGroups : includeSkins ? skinTileGroups : normalTileGroups;
    const auto& tiles = includeSkins && includeNormals ? allTiles : includeSkins ? skinTiles : normalTiles;
    std::vector<const ZBTile*> groupTiles;
    for (const engine::Ref<ZBTileGroup>& ref : groups)
        if (ZBTileGroup* g = ref.Get()) {
            action(g, nullptr);
            // Collected after the action, so these are the tiles the group holds once the action
            // has run. With both flags set, allTiles also contains grouped tiles, and this list
            // keeps them out of the second pass.
            for (const engine::Ref<ZBTile>& t : g->tiles) groupTiles.push_back(t.Get());
        }
    for (const engine::Ref<ZBTile>& ref : tiles)
        if (ZBTile* t = ref.Get(); t && std::find(groupTiles.begin(), groupTiles.end(), t) == groupTiles.end())
            action(nullptr, t);
}
