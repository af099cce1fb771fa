#include "board/ZBPushableTileObject.h"

ZB_REGISTER_COMPONENT(ZBPushableTileObject);

void ZBPushableTileObject::Init() {
    // Its start tile and visuals come with the board's pushable blocks.
}

void ZBPushableTileObject::ReStart() {
    // Going back to its start tile comes with the board's pushable blocks.
}

void ZBPushableTileObject::FixedTick(float /*deltaTime*/) {
    // Being pushed, falling and respawning come with the board's pushable blocks.
}

void ZBPushableTileObject::CheckActivatePOIsAfterTime() {
    // Its points of interest come with the board's pushable blocks.
}
