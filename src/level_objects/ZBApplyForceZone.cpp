#include "level_objects/ZBApplyForceZone.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBApplyForceZone);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBApplyForceZone::FixedTick(float /*deltaTime*/) {}
