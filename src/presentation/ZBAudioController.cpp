#include "presentation/ZBAudioController.h"

ZB_REGISTER_COMPONENT(ZBAudioController);

void ZBAudioController::Init() {
    // Its source and clips come with the audio.
}

void ZBAudioController::Restart() { Init(); }
