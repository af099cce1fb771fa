#include "level_objects/ZBPlayerButton.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPlayerButton);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBPlayerButton::Restart() {}
