#include "level_objects/ZBFenceRotate.h"

ZB_REGISTER_COMPONENT(ZBFenceRotate);

void ZBFenceRotate::Init() {
    // Switching its points of interest for its facing comes with the level objects.
}
