#include "level_objects/ZBPinata.h"

ZB_REGISTER_COMPONENT(ZBPinata);

void ZBPinata::Init() {
    // Its id and reward data come with the level objects.
}
