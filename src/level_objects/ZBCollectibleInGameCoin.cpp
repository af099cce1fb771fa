#include "level_objects/ZBCollectibleInGameCoin.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBCollectibleInGameCoin);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBCollectibleInGameCoin::Init() {}

void ZBCollectibleInGameCoin::Restart() {}

void ZBCollectibleInGameCoin::FixedTick(float /*deltaTime*/) {}
