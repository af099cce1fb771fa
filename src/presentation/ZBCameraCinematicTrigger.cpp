#include "presentation/ZBCameraCinematicTrigger.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBCameraCinematicTrigger);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBCameraCinematicTrigger::Init() {}

void ZBCameraCinematicTrigger::Restart() {}
