// The registry's lookups of hazards, read afresh from the active scene.
#include "board/ZBGroundDynamic.h"
#include "level/ZBRegistryFind.h"
#include "level_objects/ZBCannon2.h"
#include "level_objects/ZBFireZone.h"
#include "level_objects/ZBForceTrap.h"
#include "level_objects/ZBFreezeZone.h"
#include "level_objects/ZBLinearTrap.h"
#include "level_objects/ZBMovementHazard.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_objects/ZBReactiveZone.h"
#include "level_objects/ZBTrapController.h"
#include "pawns/ZBTargetVolume.h"

namespace registry {

// Fills the hazard lists of the level it is given. Assigning whole lists instead of appending
// means a second call leaves neither duplicates nor leftovers, and the order of these lines is not
// the order of ticking, which FixedTick sets.
void FindHazards(ZBLevelContext& level) {
    level.linearTraps = FindInScene<ZBLinearTrap>();
    level.movementHazards = FindInScene<ZBMovementHazard>();
    level.forceTraps = FindInScene<ZBForceTrap>();
    level.freezeZones = FindInScene<ZBFreezeZone>();
    level.reactiveZones = FindInScene<ZBReactiveZone>();
    level.fireZones = FindInScene<ZBFireZone>();
    level.traps = FindInScene<ZBTrapController>();
    level.dynamicGrounds = FindInScene<ZBGroundDynamic>();
    level.targetVolumes = FindInScene<ZBTargetVolume>();
    level.physicsHazards = FindInScene<ZBPhysicsHazard>();
    // Cannons are kept under the name generators. The registry's Init hands them their level and
    // board, and their own Init waits for Restart.
    level.generators = FindInScene<ZBCannon2>();
}

}  // namespace registry
