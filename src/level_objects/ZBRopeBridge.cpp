#include "level_objects/ZBRopeBridge.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBRopeBridge);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBRopeBridge::Init() {}

void ZBRopeBridge::Restart() {}

void ZBRopeBridge::FixedTick(float /*deltaTime*/) {}
