/*
 * Names classes without defining them, so that a header can declare pointers, references and
 * engine::Ref members without pulling in the full headers; code that calls into one of these types
 * or reads its fields still has to include its definition.
 */
#pragma once

// Forward declarations of the types in src/level_objects/, for headers that only name them.

class ZBApplyForceZone;
class ZBButtonTrap;
class ZBCannon2;
class ZBCoinTrails;
class ZBCollectibleInGameCoin;
class ZBDangerousEnemy;
class ZBDestructibleObject;
class ZBDetectionArea;
class ZBExplosionBehaviour;
class ZBEventsOverTimeMananger;
class ZBFanController;
class ZBFenceRotate;
class ZBFireZone;
class ZBFlowerInGame;
class ZBFog;
class ZBForceTrap;
class ZBFragmentBody;
class ZBFreezeZone;
class ZBHarpiesZone;
class ZBLightningCloudHazard;
class ZBLightningCloudsOwner;
class ZBLinearTrap;
class ZBPhysicsHazard;
class ZBPinata;
class ZBPlayerButton;
class ZBPortal;
class ZBPropInGame;
class ZBRopeBridge;
class ZBSnowBall;
class ZBSpecialUnitsShrine;
class ZBTrapController;
class ZBWakeUpRigidBody;
class ZBWater;
