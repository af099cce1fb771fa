#include "level_objects/ZBPropInGame.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPropInGame);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBPropInGame::Init(bool /*shouldBeRecycled*/) {}

void ZBPropInGame::FixedTick(float /*deltaTime*/) {}
