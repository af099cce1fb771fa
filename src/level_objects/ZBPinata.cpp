#include "level_objects/ZBPinata.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPinata);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBPinata::Init() {}
