#include "level_objects/ZBPropInGame.h"

ZB_REGISTER_COMPONENT(ZBPropInGame);

void ZBPropInGame::Init(bool /*shouldBeRecycled*/) {
    // Its recorded pose comes with the level objects.
}

void ZBPropInGame::FixedTick(float /*deltaTime*/) {
    // Bending, leaves and sound come with the level objects.
}
