#include "level_objects/ZBFanController.h"

ZB_REGISTER_COMPONENT(ZBFanController);

void ZBFanController::Init() {
    // Push direction and exit ground come with the level objects.
    Restart();
}

void ZBFanController::Restart() {
    // Its pushed pawns and dangerous tiles come with the level objects.
}

void ZBFanController::FixedTick(float /*deltaTime*/) {
    // Pushing comes with the level objects.
}
