#include "level_objects/ZBSnowBall.h"

ZB_REGISTER_COMPONENT(ZBSnowBall);

void ZBSnowBall::Restart() {
    // Size and rolled distance come with the level objects.
}

void ZBSnowBall::FixedTick(float /*deltaTime*/) {
    // Growing, melting, damage and knockback come with the level objects.
}
