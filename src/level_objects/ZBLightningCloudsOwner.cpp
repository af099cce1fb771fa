#include "level_objects/ZBLightningCloudsOwner.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBLightningCloudsOwner);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBLightningCloudsOwner::Init(ZBTarget* owner) {
    thisTarget = owner;
}
