#include "level_objects/ZBHarpiesZone.h"

ZB_REGISTER_COMPONENT(ZBHarpiesZone);

void ZBHarpiesZone::Init() {
    // Making the harpies from their template comes with the level objects.
    Restart();
}

void ZBHarpiesZone::Restart() {
    // Placing the harpies at their spawn point comes with the level objects.
}

void ZBHarpiesZone::FixedTick(float /*deltaTime*/) {
    // Harpies hunting and moving come with the level objects.
}
