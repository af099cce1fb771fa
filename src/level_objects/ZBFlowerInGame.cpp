#include "level_objects/ZBFlowerInGame.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBFlowerInGame);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBFlowerInGame::Init(bool /*shouldBeRecycled*/) {}

void ZBFlowerInGame::Restart() {}

void ZBFlowerInGame::FixedTick(float /*deltaTime*/) {}
