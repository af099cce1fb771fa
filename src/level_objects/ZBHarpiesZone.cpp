#include "level_objects/ZBHarpiesZone.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBHarpiesZone);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBHarpiesZone::Init() {
    Restart();
}

void ZBHarpiesZone::Restart() {}

void ZBHarpiesZone::FixedTick(float /*deltaTime*/) {}
