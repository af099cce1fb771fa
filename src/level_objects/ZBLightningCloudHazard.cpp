#include "level_objects/ZBLightningCloudHazard.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBLightningCloudHazard);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBLightningCloudHazard::Init() {}

void ZBLightningCloudHazard::Restart() {}

void ZBLightningCloudHazard::FixedTick(float /*deltaTime*/) {}
