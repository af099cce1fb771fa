#include "board/ZBCrackedSurface.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBCrackedSurface);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBCrackedSurface::Init() {}
