#include "level_objects/ZBLightningCloudHazard.h"

ZB_REGISTER_COMPONENT(ZBLightningCloudHazard);

void ZBLightningCloudHazard::Init() {
    // Hit particles, start position and dangerous tiles come with the level objects.
}

void ZBLightningCloudHazard::Restart() {
    // Owner, particles and start position come with the level objects.
}

void ZBLightningCloudHazard::FixedTick(float /*deltaTime*/) {
    // Strikes and dangerous tiles come with the level objects.
}
