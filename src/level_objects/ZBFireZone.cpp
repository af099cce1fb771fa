#include "level_objects/ZBFireZone.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBFireZone);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBFireZone::Init() {}

void ZBFireZone::FixedTick(float /*deltaTime*/) {}
