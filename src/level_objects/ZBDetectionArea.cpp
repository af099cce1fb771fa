#include "level_objects/ZBDetectionArea.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBDetectionArea);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBDetectionArea::Init() {}

void ZBDetectionArea::Restart() {}

void ZBDetectionArea::FixedTick(float /*deltaTime*/) {}
