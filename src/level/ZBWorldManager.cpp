// The registry's lookups: every list of a level found from its scene, and the editor's ids.
// Its round start is in ZBWorldManagerRound.cpp, its step in ZBWorldManagerStep.cpp, the finds of
// hazards and of the first level objects in ZBWorldManagerHazards.cpp and ZBWorldManagerObjects.cpp.
#include "level/ZBWorldManager.h"
#include "level/ZBRegistryFind.h"
#include "level/ZBRegistryLooks.h"

#include <string>

#include "board/ZBGround.h"
#include "board/ZBTile.h"
#include "board/ZBTileGrid.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/serialize/Register.h"
#include "level/ZBDeathCounterItem.h"
#include "level/ZBGameEvents.h"
#include "level/ZBRegistryLists.h"
#include "level_objects/ZBBuilderPOIs.h"
#include "level_objects/ZBCoinTrails.h"
#include "level_objects/ZBDangerousEnemy.h"
#include "level_objects/ZBDestructibleObject.h"
#include "level_objects/ZBFanController.h"
#include "level_objects/ZBFog.h"
#include "level_objects/ZBCollectibleInGameCoin.h"
#include "level_objects/ZBInGameConditionalEventSystem.h"
#include "level_objects/ZBLightningCloudsOwner.h"
#include "level_objects/ZBPlanksRefill.h"
#include "level_objects/ZBPortal.h"
#include "level_objects/ZBPushableTileObject.h"
#include "level_objects/ZBRopeBridge.h"
#include "level_objects/ZBSharkHazzard.h"
#include "level_objects/ZBTrap.h"
#include "level_objects/ZBTrapController.h"
#include "level_objects/ZBWakeUpRigidBody.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBTarget.h"

ZB_REGISTER_COMPONENT(ZBWorldManager);
namespace {

using registry::AddUnique;
using registry::Each;
using registry::FindAll;
using registry::Found;

}  // namespace

// --- Finding -------------------------------------------------------------------------------

void ZBWorldManager::GetAllReferences(ZBLevelContext& level) {
    // Also run by ReAssignAllNeededIds, so a level may be scanned more than once; each list here
    // is replaced or cleared before it is filled, never appended to.
    ZBUtils::RefreshRootObjects();
    registry::FindHazards(level);
    registry::FindLevelObjects(level);
    level.ropesBridge = FindAll<ZBRopeBridge>(true);
    level.sharks = FindAll<ZBSharkHazzard>(true);
    level.physicBodies = FindAll<ZBPhysicBody>(true);
    level.wakeUpRigidBodies = FindAll<ZBWakeUpRigidBody>(true);
    level.conditionalEvents = FindAll<ZBInGameConditionalEventSystem>(true);
    level.dangerousEnemies = FindAll<ZBDangerousEnemy>(true);
    level.gameEvents = FindAll<ZBGameEvents>(true);
    // This scan feeds three later passes: the held set just below, the rotating fences and the
    // lightning cloud owners. It has to stay ahead of them.
    level.allZBTargets = FindAll<ZBTarget>(true);
    // Cleared first, or targets from an earlier scan would stay in the set after leaving the list.
    level.allZBTargetsHeld.Clear();
    Each(level.allZBTargets, [&level](ZBTarget& t) { level.allZBTargetsHeld.Insert(t); });
    level.portals = FindAll<ZBPortal>(true);
    level.planksRefills = FindAll<ZBPlanksRefill>(true);
    level.timedTraps = FindAll<ZBTrap>(true);
    level.builderPOIs = FindAll<ZBBuilderPOIs>(true);
    level.gridFogs = FindAll<ZBFog>(true);
    level.fanControllers = FindAll<ZBFanController>(true);
    level.deathCounterItems = FindAll<ZBDeathCounterItem>(true);
    level.coinTrails = FindAll<ZBCoinTrails>(true);
    level.destructibleObjects = FindAll<ZBDestructibleObject>(true);
    // The installed look gets the level with the object lists above filled, but before the gap,
    // surface, fence and cloud owner lists are rebuilt, so at this point those still hold what an
    // earlier scan left.
    ZBRegistryLooks::Call(ZBRegistryLooks::Installed().find, level);

    // The board is handed over ahead of the tile and group queries. The two group queries take no
    // level, so they cannot get the board from an argument.
    ZBTilesUtils::HandBoard(level);
    std::vector<ZBTile*> tiles;
    ZBTilesUtils::GetAllGapBlockTiles(level, tiles);
    level.gapBlocksTiles = Found(std::move(tiles));
    std::vector<ZBTileGroup*> groups;
    ZBTilesUtils::GetAllGapBlocks(groups);
    level.gapBlocks = Found(std::move(groups));
    // The vector was moved from, which leaves its content unspecified; clearing makes it surely
    // empty before the builder gaps are gathered, so no plain gap block can slip into their list.
    groups.clear();
    ZBTilesUtils::GetAllGapBuilderBlocks(groups);
    level.gapBuilderBlocks = Found(std::move(groups));
    FindSurfaceTiles(level);

    // These two lists are picked out of allZBTargets by target type instead of being searched for
    // in the scene. They grow by appending, so without the clears a second scan would list every
    // fence twice.
    level.rotatingFences.clear();
    level.lightningCloudOwner.clear();
    Each(level.allZBTargets, [&level](ZBTarget& t) {
        if (t.targetType == ZBTargetType::RotatingFence) level.rotatingFences.emplace_back(&t);
    });
    Each(level.allZBTargets, [&level](ZBTarget& t) {
        if (t.targetType == ZBTargetType::LightningSocket)
            level.lightningCloudOwner.emplace_back(t.lightningOwner.Get());
    });
}

// Rebuilds the surface tiles and the grounds under them as a pair, separate from the full scan, so
// they can be renewed without searching for the level's objects again.
void ZBWorldManager::FindSurfaceTiles(ZBLevelContext& level) {
    // Solid gap blocks count neither for pawns nor for pushable blocks here.
    std::vector<ZBTile*> tiles;
    ZBTilesUtils::GetAllSurfaceTiles(level, tiles, false, false);
    level.surfaceTiles = Found(std::move(tiles));
    // Told only after the new list is in place, so whatever the grid reads from the level in
    // response is already current.
    ZBTileGrid::TilesChanged();
    level.surfaceGroundTile.clear();
    // Several tiles can share one ground, so the grounds are gathered without repeats: four tiles
    // over the same ground give one entry.
    Each(level.surfaceTiles, [&level](ZBTile& tile) { AddUnique(level.surfaceGroundTile, tile.GetGround()); });
}
// --- Editor tool ----------------------------------------------------------------------------------

void ZBWorldManager::ReAssignAllNeededIds(ZBLevelContext& level, bool onlyUnasigned) {
    // Scans first, so ids go to the objects in the scene now and not to those of an older scan. An
    // id of -1 means unassigned; with onlyUnasigned set, any other id is kept, otherwise every
    // listed object is numbered anew.
    GetAllReferences(level);
    int count = 0;
    int current = onlyUnasigned ? level.GetFirstGroundIDAvailable(0) : 0;
    // Both kinds of gap group draw from one run of ground ids, plain gap blocks first.
    for (const List<ZBTileGroup>* list : {&level.gapBlocks, &level.gapBuilderBlocks})
        for (const auto& ref : *list) {
            ZBTileGroup* g = ref.Get();
            if (!g || (onlyUnasigned && g->groundId != -1)) continue;
            // The new id is also where the next lookup starts. After a group gets 4, the next call
            // is given 4, not 5, so passing over the taken number is left to the lookup, and the
            // id has to be written to the group before that call.
            g->groundId = current = level.GetFirstGroundIDAvailable(current);
            ++count;
        }
    engine::Log::Info("Reassigned " + std::to_string(count) + " ground idxs");

    // Targets are numbered apart from grounds, so both the count and the starting point are reset;
    // a ground and a target may carry the same number.
    count = 0;
    current = onlyUnasigned ? level.GetFirstTargetIDAvailable(0) : 0;
    // Shared by all the target lists below. It skips an object with no target, and the captured
    // count and current carry on from one list to the next.
    auto assign = [&](ZBTarget* target) {
        if (!target || (onlyUnasigned && target->targetId != -1)) return;
        target->targetId = current = level.GetFirstTargetIDAvailable(current);
        ++count;
    };
    // The order of these calls decides who gets which number: when everything is renumbered, traps
    // come first and gems last, so reordering them would change the ids handed out.
    Each(level.traps, [&](ZBTrapController& t) { assign(t.thisTarget.Get()); });
    Each(level.rotatingFences, [&](ZBTarget& t) { assign(&t); });
    Each(level.pushableTileObjects, [&](ZBPushableTileObject& p) { assign(p.thisTarget.Get()); });
    Each(level.planksRefills, [&](ZBPlanksRefill& p) { assign(p.targetComp.Get()); });
    Each(level.lightningCloudOwner, [&](ZBLightningCloudsOwner& o) {
        ZBTarget* t = o.thisTarget.Get();
        // A cloud owner whose target holds a pawn keeps the id it has, even when everything is
        // renumbered. The null test comes first because HoldsPawn is called on the target.
        if (t && !t->HoldsPawn()) assign(t);
    });
    Each(level.destructibleObjects, [&](ZBDestructibleObject& d) { assign(d.thisTarget.Get()); });
    Each(level.gems, [&](ZBCollectibleInGameCoin& g) { assign(g.targetComp.Get()); });
    engine::Log::Info("Reassigned " + std::to_string(count) + " target ids");
}
