#include "level_objects/ZBApplyForceZone.h"

ZB_REGISTER_COMPONENT(ZBApplyForceZone);

void ZBApplyForceZone::FixedTick(float /*deltaTime*/) {
    // Applying its force comes with the level objects.
}
