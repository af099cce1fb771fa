#include "presentation/ZBAudioController.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBAudioController);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBAudioController::Init() {}

void ZBAudioController::Restart() { Init(); }
