#include "board/ZBPointOfInterestForPawns.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPointOfInterestForPawns);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBPointOfInterestForPawns::Init() {}

void ZBPointOfInterestForPawns::Restart() {}

void ZBPointOfInterestForPawns::FixedTick(float /*deltaTime*/) {}

void ZBPointOfInterestForPawns::CheckGroundExist() {}
