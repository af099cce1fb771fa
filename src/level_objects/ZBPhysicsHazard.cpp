#include "level_objects/ZBPhysicsHazard.h"

ZB_REGISTER_COMPONENT(ZBPhysicsHazard);

void ZBPhysicsHazard::Init(bool /*ignoreInactiveState*/) {
    // State, life and visual resets come with the level objects.
}

void ZBPhysicsHazard::FixedTick(float /*deltaTime*/) {
    // Movement, hits between hazards, damage and falling out come with the level objects.
}
