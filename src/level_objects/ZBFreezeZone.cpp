#include "level_objects/ZBFreezeZone.h"

#include "level/ZBWorldManager.h"

ZB_REGISTER_COMPONENT(ZBFreezeZone);

void ZBFreezeZone::FixedTick(float /*deltaTime*/) {
    // Its lifetime and leaving a deactivated parent come with the level objects.
}

void ZBFreezeZone::OnEnable() { ZBWorldManager::RegisterNewFreezeZone(this); }

void ZBFreezeZone::OnDisable() { ZBWorldManager::UnRegisterFreezeZone(this); }
