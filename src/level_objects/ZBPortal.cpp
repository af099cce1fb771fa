#include "level_objects/ZBPortal.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPortal);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBPortal::Init() {}

void ZBPortal::FixedTick(float /*deltaTime*/) {}
