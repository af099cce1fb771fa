#include "level_objects/ZBPortal.h"

ZB_REGISTER_COMPONENT(ZBPortal);

void ZBPortal::Init() {
    // Entered targets and the lid come with the level objects.
}

void ZBPortal::FixedTick(float /*deltaTime*/) {
    // Teleporting comes with the level objects.
}
