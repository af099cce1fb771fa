#include "pawns/ZBTarget.h"

#include "level/ZBWorldManager.h"
#include "level_objects/ZBFenceRotate.h"
#include "level_objects/ZBLightningCloudsOwner.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPhysicBody.h"

ZB_REGISTER_COMPONENT(ZBTarget);

void ZBTarget::Fields(engine::FieldVisitor& v) {
    v.Field("targetId", targetId);
    v.Field("targetType", targetType);
    v.Field("physicObject", physicObject);
    v.Field("fanceRotate", fanceRotate);
    v.Field("lightningOwner", lightningOwner);
    v.Field("lifeController", lifeController);
}

void ZBTarget::Awake() { ZBWorldManager::RegisterNewZBTarget(this); }

bool ZBTarget::HoldsPawn() const {
    // No pawn can be held before the pawns exist.
    return false;
}
