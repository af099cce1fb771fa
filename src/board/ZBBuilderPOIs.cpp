#include "board/ZBBuilderPOIs.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBBuilderPOIs);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBBuilderPOIs::FixedTick() {}
