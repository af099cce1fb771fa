#include "presentation/ZBTweenRestart.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBTweenRestart);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBTweenRestart::Restart() {}
