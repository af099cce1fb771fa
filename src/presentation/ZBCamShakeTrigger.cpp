#include "presentation/ZBCamShakeTrigger.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBCamShakeTrigger);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBCamShakeTrigger::Init() {}
