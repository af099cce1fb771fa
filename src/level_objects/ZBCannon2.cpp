#include "level_objects/ZBCannon2.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBCannon2);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBCannon2::Init() {}

void ZBCannon2::FixedTick(float /*deltaTime*/) {}
