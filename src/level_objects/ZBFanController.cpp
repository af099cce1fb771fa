#include "level_objects/ZBFanController.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBFanController);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBFanController::Init() {
    Restart();
}

void ZBFanController::Restart() {}

void ZBFanController::FixedTick(float /*deltaTime*/) {}
