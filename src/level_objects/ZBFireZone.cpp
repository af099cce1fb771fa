#include "level_objects/ZBFireZone.h"

ZB_REGISTER_COMPONENT(ZBFireZone);

void ZBFireZone::Init() {
    // Its overlap buffer comes with the level objects.
}

void ZBFireZone::FixedTick(float /*deltaTime*/) {
    // Heating by distance comes with the level objects.
}
