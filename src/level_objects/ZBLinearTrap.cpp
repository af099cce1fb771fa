#include "level_objects/ZBLinearTrap.h"

ZB_REGISTER_COMPONENT(ZBLinearTrap);

void ZBLinearTrap::Init() {
    // Its life, its state and its start and end positions come with the level objects.
}
