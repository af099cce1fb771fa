#include "presentation/ZBTweenRestart.h"

ZB_REGISTER_COMPONENT(ZBTweenRestart);

void ZBTweenRestart::Restart() {
    // Restarting, rewinding and playing its tweens comes with the animation and effects.
}
