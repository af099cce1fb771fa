#include "level_objects/ZBLightningCloudsOwner.h"

ZB_REGISTER_COMPONENT(ZBLightningCloudsOwner);

void ZBLightningCloudsOwner::Init(ZBTarget* owner) {
    thisTarget = owner;
    // Taking its preset clouds and placing them over itself comes with the level objects.
}
