#include "level_objects/ZBDetectionArea.h"

ZB_REGISTER_COMPONENT(ZBDetectionArea);

void ZBDetectionArea::Init() {
    // Gathering its tiles and markers comes with the level objects.
}

void ZBDetectionArea::Restart() {
    // Its target, rules, volumes and markers come with the level objects.
}

void ZBDetectionArea::FixedTick(float /*deltaTime*/) {
    // Gathering the targets inside and running its rules comes with the level objects.
}
