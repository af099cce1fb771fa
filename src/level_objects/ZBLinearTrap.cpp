#include "level_objects/ZBLinearTrap.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBLinearTrap);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBLinearTrap::Init() {}
