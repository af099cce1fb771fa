#include "level_objects/ZBForceTrap.h"

ZB_REGISTER_COMPONENT(ZBForceTrap);

void ZBForceTrap::Init() {
    // Its state, start delay and positions come with the level objects.
}

void ZBForceTrap::FixedTick(float /*deltaTime*/) {
    // Moving, waiting and pushing come with the level objects.
}
