#include "level_objects/ZBDestructibleObject.h"

ZB_REGISTER_COMPONENT(ZBDestructibleObject);

void ZBDestructibleObject::Init() {
    // Life, visuals, points of interest and ground come with the level objects.
}

void ZBDestructibleObject::Restart() {
    // Life, visuals, wall, colliders and target come with the level objects.
}

void ZBDestructibleObject::FixedTick(float /*deltaTime*/) {
    // Its target, ground and damage interruption come with the level objects.
}

void ZBDestructibleObject::ShoudActivatePOIs(bool /*activate*/) {
    // Its points of interest come with the level objects.
}
