#include "events/ZBDialogPlayer.h"

#include "core/ZBDebug.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBDialogPlayer);

void ZBDialogPlayer::PreChangeScene() {
    ZBDialogPlayer* dialog = Instance();
    if (!dialog) return;
    dialog->handVisible = false;
    dialog->pointerVisible = false;
    dialog->dialogText.clear();
    ZBDebug::New("ZBDialogPlayer").Log("Cleared dialog because of scene changing");
}
