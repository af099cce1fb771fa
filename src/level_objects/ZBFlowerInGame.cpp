#include "level_objects/ZBFlowerInGame.h"

ZB_REGISTER_COMPONENT(ZBFlowerInGame);

void ZBFlowerInGame::Init(bool /*shouldBeRecycled*/) {
    // Its recorded pose and disable delay come with the level objects.
}

void ZBFlowerInGame::Restart() {
    // Its disable delay comes with the level objects.
}

void ZBFlowerInGame::FixedTick(float /*deltaTime*/) {
    // Bending comes with the level objects.
}
