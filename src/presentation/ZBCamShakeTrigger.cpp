#include "presentation/ZBCamShakeTrigger.h"

ZB_REGISTER_COMPONENT(ZBCamShakeTrigger);

void ZBCamShakeTrigger::Init() {
    // Taking the level camera comes with the camera's shakes.
}
