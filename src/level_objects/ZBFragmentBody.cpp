#include "level_objects/ZBFragmentBody.h"

ZB_REGISTER_COMPONENT(ZBFragmentBody);

void ZBFragmentBody::Init() {
    // The whole mesh and its fragments come with the level objects.
}

void ZBFragmentBody::ReStart() {
    // Putting the fragments back comes with the level objects.
}

void ZBFragmentBody::FixedTick(float /*deltaTime*/) {
    // Shattering comes with the level objects.
}
