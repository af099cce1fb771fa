#include "level_objects/ZBCollectibleInGameCoin.h"

ZB_REGISTER_COMPONENT(ZBCollectibleInGameCoin);

void ZBCollectibleInGameCoin::Init() {
    // Saved gems, its pose and its graphics come with the level objects.
}

void ZBCollectibleInGameCoin::Restart() {
    // Going back to its pose or staying hidden comes with the level objects.
}

void ZBCollectibleInGameCoin::FixedTick(float /*deltaTime*/) {
    // Claiming comes with the level objects.
}
