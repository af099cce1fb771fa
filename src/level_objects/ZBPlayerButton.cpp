#include "level_objects/ZBPlayerButton.h"

ZB_REGISTER_COMPONENT(ZBPlayerButton);

void ZBPlayerButton::Restart() {
    // Its clients and restart events come with the level objects.
}
