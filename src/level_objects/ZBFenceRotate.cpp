#include "level_objects/ZBFenceRotate.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBFenceRotate);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBFenceRotate::Init() {}
