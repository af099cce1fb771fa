#include "level_objects/ZBFog.h"

ZB_REGISTER_COMPONENT(ZBFog);

void ZBFog::Init() {
    // Its dangerous tiles come with the level objects.
}
