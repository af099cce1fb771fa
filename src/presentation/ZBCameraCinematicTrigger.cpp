#include "presentation/ZBCameraCinematicTrigger.h"

ZB_REGISTER_COMPONENT(ZBCameraCinematicTrigger);

void ZBCameraCinematicTrigger::Init() {
    // The preview and the played flag come with the camera's cinematics.
}

void ZBCameraCinematicTrigger::Restart() {
    // The played flag comes with the camera's cinematics.
}
