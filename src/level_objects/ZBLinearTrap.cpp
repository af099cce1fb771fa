#include "level_objects/ZBLinearTrap.h"

ZB_REGISTER_COMPONENT(ZBLinearTrap);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBLinearTrap::Init() {}
