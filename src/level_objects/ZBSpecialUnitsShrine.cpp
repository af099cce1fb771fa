#include "level_objects/ZBSpecialUnitsShrine.h"

ZB_REGISTER_COMPONENT(ZBSpecialUnitsShrine);

void ZBSpecialUnitsShrine::Init() {
    // Preparing its spawner, goal, altar cost and art comes with the level objects.
}
