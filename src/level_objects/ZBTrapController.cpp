#include "level_objects/ZBTrapController.h"

ZB_REGISTER_COMPONENT(ZBTrapController);

void ZBTrapController::Init() {
    // Progress effects and its dangerous tiles come with the level objects.
}

void ZBTrapController::Restart() {
    // Timers, reset events and the incremental counter come with the level objects.
}

void ZBTrapController::FixedTick(float /*deltaTime*/) {
    // Detection, cooldowns and firing come with the level objects.
}
