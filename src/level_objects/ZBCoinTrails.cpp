#include "level_objects/ZBCoinTrails.h"

ZB_REGISTER_COMPONENT(ZBCoinTrails);

void ZBCoinTrails::Init() { Restart(); }

void ZBCoinTrails::Restart() {
    // Hiding the coins comes with the level objects.
}

void ZBCoinTrails::FixedTick(float /*deltaTime*/) {
    // Showing the next coin comes with the level objects.
}
