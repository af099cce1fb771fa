#include "pawns/ZBPhysicBody.h"

ZB_REGISTER_COMPONENT(ZBPhysicBody);

void ZBPhysicBody::Init() {
    // Body state comes with the pawns' physic bodies.
}

void ZBPhysicBody::Restart() {
    // Body state comes with the pawns' physic bodies.
}

void ZBPhysicBody::FixedTick(float /*deltaTime*/) {
    // Forces, floating and falling come with the pawns' physic bodies.
}
