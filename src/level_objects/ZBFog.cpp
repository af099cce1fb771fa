#include "level_objects/ZBFog.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBFog);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBFog::Init() {}
