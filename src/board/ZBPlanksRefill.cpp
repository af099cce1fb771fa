#include "board/ZBPlanksRefill.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPlanksRefill);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBPlanksRefill::Init() {}

void ZBPlanksRefill::Restart() {}

void ZBPlanksRefill::FixedTick(float /*deltaTime*/) {}
