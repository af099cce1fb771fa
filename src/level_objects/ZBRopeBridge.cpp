#include "level_objects/ZBRopeBridge.h"

ZB_REGISTER_COMPONENT(ZBRopeBridge);

void ZBRopeBridge::Init() {
    // Building the planks comes with the level objects.
}

void ZBRopeBridge::Restart() {
    // Showing and rebuilding the bridge come with the level objects.
}

void ZBRopeBridge::FixedTick(float /*deltaTime*/) {
    // Weighing and breaking come with the level objects.
}
