#include "level_objects/ZBSpecialUnitsShrine.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBSpecialUnitsShrine);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBSpecialUnitsShrine::Init() {}
