#include "level_objects/ZBFreezeZone.h"

#include "engine/serialize/Register.h"

#include "level/ZBWorldManager.h"

ZB_REGISTER_COMPONENT(ZBFreezeZone);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBFreezeZone::FixedTick(float /*deltaTime*/) {}

void ZBFreezeZone::OnEnable() { ZBWorldManager::RegisterNewFreezeZone(this); }

void ZBFreezeZone::OnDisable() { ZBWorldManager::UnRegisterFreezeZone(this); }
