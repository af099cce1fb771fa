#include "events/ZBDialogPlayer.h"

#include "engine/core/Log.h"

ZB_REGISTER_COMPONENT(ZBDialogPlayer);

void ZBDialogPlayer::PreChangeScene() {
    if (!instance) return;
    instance->handVisible = false;
    instance->pointerVisible = false;
    instance->dialogText.clear();
    engine::Log::Info("[ZBDialogPlayer] Cleared dialog because of scene changing");
}
