#include "level_objects/ZBSnowBall.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBSnowBall);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBSnowBall::Restart() {}

void ZBSnowBall::FixedTick(float /*deltaTime*/) {}
