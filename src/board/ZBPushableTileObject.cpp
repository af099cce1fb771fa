#include "board/ZBPushableTileObject.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPushableTileObject);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBPushableTileObject::Init() {}

void ZBPushableTileObject::ReStart() {}

void ZBPushableTileObject::FixedTick(float /*deltaTime*/) {}

void ZBPushableTileObject::CheckActivatePOIsAfterTime() {}
