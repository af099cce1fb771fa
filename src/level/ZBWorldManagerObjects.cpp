// The registry's lookups of the first half of the level objects, below the cached roots.
#include "engine/nav/NavMeshLink.h"
#include "level/ZBRegistryFind.h"
#include "level_objects/ZBApplyForceZone.h"
#include "level_objects/ZBCollectibleInGameCoin.h"
#include "level_objects/ZBCrackedSurface.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBFlowerInGame.h"
#include "level_objects/ZBFragmentBody.h"
#include "level_objects/ZBGoalWayPoint.h"
#include "level_objects/ZBHarpiesZone.h"
#include "level_objects/ZBLightningCloudHazard.h"
#include "level_objects/ZBPawnCounter.h"
#include "level_objects/ZBPinata.h"
#include "level_objects/ZBPlayerButton.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
#include "level_objects/ZBPropInGame.h"
#include "level_objects/ZBPushableTileObject.h"
#include "level_objects/ZBSnowBall.h"
#include "level_objects/ZBSpecialUnitsShrine.h"
#include "level_objects/ZBTrap.h"
#include "pawns/ZBSpawner.h"

namespace registry {

// Fills these lists by assignment, so a second call replaces what the first one found. The flag
// decides whether inactive objects are listed too: with true a hidden object gets its place now
// and can be shown later, which is why FixedTick tests many of these for being active before it
// ticks them.
void FindLevelObjects(ZBLevelContext& level) {
    level.snowBalls = FindAll<ZBSnowBall>(true);
    level.forceZones = FindAll<ZBApplyForceZone>(true);
    level.spawners = FindAll<ZBSpawner>(false);  // an inactive spawner takes no part in the level
    level.goals = FindAll<ZBPawnCounter>(true);
    level.wayPointGoals = FindAll<ZBGoalWayPoint>(true);
    level.shrines = FindAll<ZBSpecialUnitsShrine>(true);
    // Left out when inactive, like the spawners: a zone hidden at this moment gets no Init,
    // Restart or tick from the registry, even if it is shown later, until the lists are found
    // again.
    level.harpiesZones = FindAll<ZBHarpiesZone>(false);
    level.gems = FindAll<ZBCollectibleInGameCoin>(true);
    level.props = FindAll<ZBPropInGame>(true);
    level.flowers = FindAll<ZBFlowerInGame>(true);
    level.fragmentBodys = FindAll<ZBFragmentBody>(true);
    level.navMeshlinks = FindAll<engine::NavMeshLink>(true);
    level.playerButtons = FindAll<ZBPlayerButton>(true);
    level.camps = FindAll<ZBCampController>(true);
    level.pushableTileObjects = FindAll<ZBPushableTileObject>(true);
    level.pointsOfInterest = FindAll<ZBPointOfInterestForPawns>(true);
    // FixedTick does not walk this list; the surfaces get their Init at each Restart.
    level.crackedGrounds = FindAll<ZBCrackedSurface>(true);
    level.detectionAreas = FindAll<ZBDetectionArea>(true);
    level.lightningClouds = FindAll<ZBLightningCloudHazard>(true);
    level.pinatas = FindAll<ZBPinata>(true);
}

}  // namespace registry
