#include "events/ZBDialogPlayer.h"

ZB_REGISTER_COMPONENT(ZBDialogPlayer);

void ZBDialogPlayer::PreChangeScene() {
    if (!instance) return;
    instance->handVisible = false;
    instance->pointerVisible = false;
    instance->lineActive = false;
    instance->dialogText.clear();
}
