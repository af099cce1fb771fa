#include "level_objects/ZBForceTrap.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBForceTrap);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBForceTrap::Init() {}

void ZBForceTrap::FixedTick(float /*deltaTime*/) {}
