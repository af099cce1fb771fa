#include "events/ZBDialogPlayer.h"

#include "engine/core/Log.h"

ZB_REGISTER_COMPONENT(ZBDialogPlayer);

void ZBDialogPlayer::PreChangeScene() {
    ZBDialogPlayer* dialog = Instance();
    if (!dialog) return;
    dialog->handVisible = false;
    dialog->pointerVisible = false;
    dialog->dialogText.clear();
    engine::Log::Info("[ZBDialogPlayer] Cleared dialog because of scene changing");
}
