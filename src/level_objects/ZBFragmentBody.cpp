#include "level_objects/ZBFragmentBody.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBFragmentBody);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBFragmentBody::Init() {}

void ZBFragmentBody::ReStart() {}

void ZBFragmentBody::FixedTick(float /*deltaTime*/) {}
