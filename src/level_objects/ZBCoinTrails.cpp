#include "level_objects/ZBCoinTrails.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBCoinTrails);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBCoinTrails::Init() { Restart(); }

void ZBCoinTrails::Restart() {}

void ZBCoinTrails::FixedTick(float /*deltaTime*/) {}
