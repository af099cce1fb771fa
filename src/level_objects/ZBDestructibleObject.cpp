#include "level_objects/ZBDestructibleObject.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBDestructibleObject);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBDestructibleObject::Init() {}

void ZBDestructibleObject::Restart() {}

void ZBDestructibleObject::FixedTick(float /*deltaTime*/) {}

void ZBDestructibleObject::ShoudActivatePOIs(bool /*activate*/) {}
