#include "level_objects/ZBCannon2.h"

ZB_REGISTER_COMPONENT(ZBCannon2);

void ZBCannon2::Init() {
    // Its generator, shot timing, capacity and pooled hazards come with the level objects.
}

void ZBCannon2::FixedTick(float /*deltaTime*/) {
    // Firing and the working animation come with the level objects.
}
