#include "events/ZBDialogPlayer.h"

#include "core/ZBDebug.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBDialogPlayer);

void ZBDialogPlayer::PreChangeScene() {
    if (!instance) return;
    instance->handVisible = false;
    instance->pointerVisible = false;
    instance->dialogText.clear();
    ZBDebug::New("ZBDialogPlayer").Log("Cleared dialog because of scene changing");
}
