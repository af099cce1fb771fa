#include "level_objects/ZBTrapController.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBTrapController);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBTrapController::Init() {}

void ZBTrapController::Restart() {}

void ZBTrapController::FixedTick(float /*deltaTime*/) {}
