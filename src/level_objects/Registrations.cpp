/*
 * Holds the registrations of the level object components listed below and no other code. Some
 * components of this folder register from their own .cpp instead, as ZBButtonTrap and ZBBuoyancy
 * do, so check there before adding a line here. A new entry needs its type declared by one of the
 * includes above.
 */
#include "engine/serialize/Register.h"
#include "level_objects/ZBApplyForceZone.h"
#include "level_objects/ZBBuilderPOIs.h"
#include "level_objects/ZBCannon2.h"
#include "level_objects/ZBCollectibleInGameCoin.h"
#include "level_objects/ZBCrackedSurface.h"
#include "level_objects/ZBDestructibleObject.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBFireZone.h"
#include "level_objects/ZBFlowerInGame.h"
#include "level_objects/ZBFog.h"
#include "level_objects/ZBForceTrap.h"
#include "level_objects/ZBFragmentBody.h"
#include "level_objects/ZBLightningCloudHazard.h"
#include "level_objects/ZBLinearTrap.h"
#include "level_objects/ZBPinata.h"
#include "level_objects/ZBPlanksRefill.h"
#include "level_objects/ZBPlayerButton.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
#include "level_objects/ZBPropInGame.h"
#include "level_objects/ZBPushableTileObject.h"
#include "level_objects/ZBSnowBall.h"
#include "level_objects/ZBSpecialUnitsShrine.h"
#include "level_objects/ZBSpookController.h"
#include "level_objects/ZBSpookInstant.h"
#include "level_objects/ZBTrapController.h"

// These components are registered in one place rather than from each type's .cpp.

ZB_REGISTER_COMPONENT(ZBApplyForceZone);
ZB_REGISTER_COMPONENT(ZBBuilderPOIs);
// The cannon's registration is split: the component is entered here, while its bindable methods
// and ZBGeneratorDangerAnimsController are entered in ZBCannon2.cpp.
ZB_REGISTER_COMPONENT(ZBCannon2);
ZB_REGISTER_COMPONENT(ZBCollectibleInGameCoin);
ZB_REGISTER_COMPONENT(ZBCrackedSurface);
ZB_REGISTER_COMPONENT(ZBDestructibleObject);
ZB_REGISTER_COMPONENT(ZBDetectionArea);
ZB_REGISTER_COMPONENT(ZBFireZone);
ZB_REGISTER_COMPONENT(ZBFlowerInGame);
ZB_REGISTER_COMPONENT(ZBFog);
ZB_REGISTER_COMPONENT(ZBForceTrap);
ZB_REGISTER_COMPONENT(ZBFragmentBody);
ZB_REGISTER_COMPONENT(ZBLightningCloudHazard);
ZB_REGISTER_COMPONENT(ZBLinearTrap);
ZB_REGISTER_COMPONENT(ZBPinata);
ZB_REGISTER_COMPONENT(ZBPlanksRefill);
ZB_REGISTER_COMPONENT(ZBPlayerButton);
ZB_REGISTER_COMPONENT(ZBPointOfInterestForPawns);
ZB_REGISTER_COMPONENT(ZBPropInGame);
ZB_REGISTER_COMPONENT(ZBPushableTileObject);
ZB_REGISTER_COMPONENT(ZBSnowBall);
ZB_REGISTER_COMPONENT(ZBSpecialUnitsShrine);
ZB_REGISTER_COMPONENT(ZBSpookInstant);
// This type and ZBSpookAnimController have no include named after them; their declarations arrive
// through the other headers, so dropping an include that looks unrelated can break these lines.
ZB_REGISTER_COMPONENT(ZBSpookInstantAnimController);
ZB_REGISTER_COMPONENT(ZBSpookController);
ZB_REGISTER_COMPONENT(ZBSpookAnimController);
ZB_REGISTER_COMPONENT(ZBTrapController);
